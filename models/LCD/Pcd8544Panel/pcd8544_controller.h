// PCD8544-class graphic LCD controller: 6 banks of 84 columns of display RAM
// (504 cells, cell = bank x 84 + column; bit 0 of a cell is the top line of
// its bank), the X and Y address counters with horizontal or vertical
// addressing, power-down, the basic and extended instruction sets and the
// display configuration. It takes one record at a time (type 1 a display
// data byte, any other type a command byte), composes its log line and
// builds the register, memory and instruction tables of the panes; the
// model draws from PD, D, E and the RAM.
//
// Registers only (listed, no effect on the drawing): TC, BS and VOP. Texts
// are 8-bit GBK, the code page of the model libraries.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "models/common/instruction_table.h"
#include "models/common/model_table.h"
#include "sdk/records.h"

class CPcd8544Controller {
 public:
  static constexpr int kColumns = 84;
  static constexpr int kBanks = 6;
  static constexpr int kCells = kColumns * kBanks;
  static constexpr int kCommandCount = 8;
  static constexpr int32_t kNoCommand = -1;

  using CommandText = models::CommandText;
  // By row: 1 NOP .. 8 Set VOP (index row - 1).
  static const CommandText kCommandTexts[kCommandCount];

  void ProcessRecord(const PRODATA& record);

  void BuildRegisterTable(models::ModelTable& table) const;
  void BuildMemoryTable(models::ModelTable& table) const;
  void BuildInstructionTable(models::ModelTable& table) const;

  // The component's reference designator (GBK), set by the model's
  // Initialize: the head of every log line.
  std::string reference;
  std::string log_line;
  int32_t X = 0;  // column 0 .. 83
  int32_t Y = 0;  // bank 0 .. 5
  int32_t PD = 1;
  int32_t V = 0;  // 1: vertical addressing
  int32_t H = 0;  // 1: extended instruction set
  int32_t D = 0;
  int32_t E = 0;
  int32_t TC = 0;
  int32_t BS = 0;
  int32_t VOP = 0;
  int32_t LastCommand = kNoCommand;
  std::array<uint8_t, kCells> ram{};

  // The RAM address of the X and Y counters.
  int32_t Address() const { return Y * kColumns + X; }

 private:
  void WriteData(uint32_t byte);
  // Classifies the command byte into LastCommand (by the instruction set in
  // force) and executes it.
  void Execute(uint32_t byte);
  void FormatCommandLog(uint32_t byte);
};
