// SED1565-class graphic LCD controller: 9 pages of 132 columns of display
// RAM (bit 0 of a cell is the top line of its page), the page and column
// address counters, the display start line, the column and common mapping,
// reverse and all-points display, the power circuits and the electronic
// volume. It takes one record at a time (type 1 a display data byte, any
// other type a command byte), composes its log line and builds the
// register, memory and instruction tables of the panes; the model draws
// from the display switch, the power control, the start line, ADC, DAP,
// REV and the RAM.
//
// Two commands take a parameter (the electronic volume 0x81 and the static
// indicator on 0xAD): the next command record is their parameter, while data
// records in between are written as usual.
//
// Registers only (listed in the tables, no effect on the drawing or the
// addressing): COM, BIAS, V5, EVOL, SI, SIRS and RMW.
//
// Not modelled: the status and display data reads (logged as unimplemented
// in the instruction table). Texts are 8-bit GBK, the code page of the model
// libraries.
#pragma once

#include <cstdint>
#include <string>

#include "models/common/instruction_table.h"
#include "models/common/model_table.h"
#include "models/common/page_lcd_table.h"
#include "sdk/records.h"

class CSed1565Controller {
 public:
  static constexpr int kPages = 9;
  static constexpr int kColumns = 132;
  static constexpr int kCommandCount = 21;
  static constexpr int32_t kNoCommand = -1;
  // Values of PendingParameter.
  static constexpr int32_t kNoParameter = 0;
  static constexpr int32_t kVolumeParameter = 1;
  static constexpr int32_t kIndicatorParameter = 2;

  using CommandText = models::CommandText;
  // By row: 1 Display On/Off .. 21 Test (index row - 1).
  static const CommandText kCommandTexts[kCommandCount];

  void ProcessRecord(const PRODATA& record);

  void BuildRegisterTable(models::ModelTable& table) const;
  void BuildMemoryTable(models::ModelTable& table) const;
  void BuildInstructionTable(models::ModelTable& table) const;

  // The component's reference designator (GBK), set by the model's
  // Initialize: the head of every log line.
  std::string reference;
  std::string log_line;
  int32_t Z = 0;  // display start line 0 .. 63
  int32_t PAGE = 0;
  int32_t HCOL = 0;  // column = HCOL * 16 + LCOL
  int32_t LCOL = 0;
  int32_t DC = 0;
  int32_t ADC = 0;  // 1: RAM column 131 at the first segment
  int32_t COM = 0;
  int32_t DAP = 0;  // every dot lit
  int32_t REV = 0;  // dots lit where their bit is 0
  int32_t BIAS = 0;
  int32_t RMW = 0;
  int32_t PWR = 0;  // bit 2 booster, bit 1 regulator, bit 0 follower
  int32_t V5 = 0;
  int32_t EVOL = 32;
  int32_t SI = 0;
  int32_t SIRS = 0;
  int32_t PendingParameter = kNoParameter;
  int32_t PendingCount = 0;
  // The command classified last, which names its log line; kNoCommand for
  // an invalid one.
  int32_t LastCommand = kNoCommand;
  models::PageRam<kPages, kColumns> ram{};

 private:
  void WriteData(uint32_t byte);
  void TakeParameter(uint32_t byte);
  // Classifies the command byte into LastCommand and executes it.
  void Execute(uint32_t byte);
  void FormatCommandLog(uint32_t value);
};
