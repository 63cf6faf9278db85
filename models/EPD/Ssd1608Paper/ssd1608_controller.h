// SSD1608-class e-paper controller for a 240 x 320 dot panel at one bit a
// dot: a GRAM written through Write RAM and a display memory of the same
// shape, which is what the panel shows and which only Master Activation
// fills from the GRAM. A cell holds eight horizontally adjacent dots, bit 7
// the leftmost; cell index = Y x 30 + X. The address counters step inside
// their window in the order of the data entry mode (bit 2 the address
// counter direction, Y first when set; bit 1 Y increments; bit 0 X
// increments). Master Activation copies when the clock, the charge pump and
// the pattern display are enabled and a waveform table is there (written by
// Write LUT or loaded, the LLUT bit). A command record goes to DecodeCommand
// (and FormatCommandLog), a data record to WriteData (and FormatDataLog).
// Texts are 8-bit GBK.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "models/common/model_table.h"
#include "sdk/records.h"

class CSsd1608Controller {
 public:
  static constexpr int kCells = 30;  // a row's cells of 8 dots
  static constexpr int kRows = 320;
  static constexpr int32_t kNoCommand = -1;
  using Memory = std::array<std::array<uint8_t, kCells>, kRows>;

  CSsd1608Controller() { Reset(); }

  // The reset values of the settings; SLEEP, the current command, the
  // parameter counters, both memories and the memory-table window are kept.
  void Reset();
  // A data record (type 1) to WriteData, any other to DecodeCommand; then the
  // record's log line.
  void ProcessRecord(const PRODATA& record);
  void DecodeCommand(uint32_t byte);
  void WriteData(uint32_t byte);
  void FormatCommandLog(int64_t value);
  void FormatDataLog(int64_t value);

  void BuildRegisterTable(models::ModelTable& table) const;
  void BuildMemoryTable(models::ModelTable& table) const;
  void BuildInstructionTable(models::ModelTable& table) const;

  // The component's reference designator (GBK), set by the model's
  // Initialize: the head of every log line.
  std::string reference;
  std::string log_line;

  int32_t CX, CY, SX, EX, SY, EY;
  int32_t MY, MX, MV;  // MY, MX: 1 counts up; MV: 1 moves in Y first
  int32_t SLEEP = 0;
  int32_t VGH, VGL, source_voltage, VCOM;
  int32_t GD, SM, TB, MUX, OVERLAP, SCN, DUMMY, TGATE, VGATE;
  int32_t FS, GSFIX, FIX, GS;
  int32_t PHASE1, PHASE2, PHASE3;
  int32_t TEMP, PTR, PARAM1, PTR2;
  int32_t BYPASS, VALUE, SC;
  int32_t CLKEN, CPEN, LTEMP, LLUT, INITIAL, PATTERN;
  int32_t DURATION;
  std::array<int32_t, 30> LUT;
  int32_t SEL;
  // Write LUT has filled the waveform table since the model was created.
  int32_t lut_written = 0;
  int32_t current_command = kNoCommand;
  int32_t parameter_count = 0;
  int32_t parameters_remaining = 0;
  int32_t memory_first_row = 0, memory_row_count = 32, memory_end_row = 32;
  Memory gram{};
  Memory display{};

 private:
  void ApplyParameter(int32_t n, uint32_t b);
  void MasterActivation();
  void AdvanceAddress();
};
