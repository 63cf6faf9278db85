// SSD1306-class OLED controller: 8 pages of 128 column bytes of display RAM
// (GDDRAM; bit n of page p is dot row 8p + n, bit 0 uppermost), the column
// and page address counters with page, horizontal and vertical addressing,
// and every display, scroll and hardware setting of the command set. Command
// parameters arrive as command-path bytes; a data byte while parameters are
// still awaited is dropped. It takes one record at a time (type 1 a data
// byte, any other type a command-path byte), composes its log line and
// builds the register, memory and instruction tables of the panes; the model
// draws from DISPLAY, PUMP, ALLON, INVERSE, DSLINE and GDDRAM.
//
// Registers only (listed, no effect on GDDRAM or the picture): scrolling,
// segment remap, COM direction and configuration, multiplex ratio, display
// offset, contrast, clock and pre-charge. Texts are 8-bit GBK.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "models/common/model_table.h"
#include "sdk/records.h"

class CSsd1306Controller {
 public:
  static constexpr int kColumns = 128;
  static constexpr int kPages = 8;
  static constexpr int kRows = kPages * 8;
  static constexpr int32_t kNoCommand = -1;

  void ProcessByte(const PRODATA& record);

  void BuildRegisterTable(models::ModelTable& table) const;
  void BuildMemoryTable(models::ModelTable& table) const;
  void BuildInstructionTable(models::ModelTable& table) const;

  // The component's reference designator (GBK), set by the model's
  // Initialize: the head of every log line.
  std::string reference;
  std::string log_line;

  int32_t CONTRAST = 127;
  int32_t ALLON = 0;
  int32_t DISPLAY = 0;
  int32_t INVERSE = 0;
  int32_t HSCROLL = 1;  // 0 right, 1 left
  int32_t SPAGE = 0;
  int32_t INTERVAL = 0;
  int32_t EPAGE = 0;
  int32_t VSCROLL = 0;
  int32_t VOFFSET = 0;
  int32_t ACTIVE = 0;
  int32_t TOPROW = 0;
  int32_t NUMROW = 64;
  int32_t page_start_column = 0;  // SC of page addressing
  int32_t page_start_page = 0;    // SP of page addressing
  int32_t PAM = 1;
  int32_t VHADDR = 0;
  int32_t HADDR = 1;  // within VHADDR: 1 horizontal, 0 vertical
  int32_t window_start_column = 0;
  int32_t window_end_column = 127;
  int32_t window_start_page = 0;
  int32_t window_end_page = 7;
  int32_t DSLINE = 0;
  int32_t SEGMAP = 0;
  int32_t MUX = 64;
  int32_t COMDIR = 1;
  int32_t DOFFSET = 0;
  int32_t ALTER = 0;
  int32_t COMMAP = 0;
  int32_t DCLK = 0;
  int32_t OSC = 8;
  int32_t PHASE1 = 2;
  int32_t PHASE2 = 2;
  int32_t VCOMH = 2;
  int32_t PUMP = 0;
  int32_t parameters_expected = 0;
  int32_t parameter_count = 0;
  int32_t current_command = kNoCommand;
  int32_t CC = 0;  // current column
  int32_t CP = 0;  // current page
  std::array<std::array<uint8_t, kColumns>, kPages> gddram{};

 private:
  void WriteData(uint32_t byte);
  void StepAddress();
  void DecodeCommand(uint32_t byte);
  void WriteParameter(uint32_t byte);
  void FormatCommandLog(uint32_t byte);
  void FormatParameterLog(uint32_t byte, int32_t command);
};
