// SSD1773-class colour STN controller: a 104-column by 80-page colour GRAM
// (a page is one pixel row) kept as the raw pixel values written and their
// colours, the column and page window with the scan order of the data output
// scan direction command, the colour mode (RGB565, RGB332 or RGB444 in
// pairs of pixels), and every setting of the command set. A command record
// goes to DecodeCommand (and FormatCommandLog), a data record to WriteData
// (and FormatDataLog). A command clears the pixel accumulator, so a pixel
// left unfinished never runs into the next write. The model draws from the
// GRAM colours, DISPAY, SLEEP, OSC, VREF, REGF, INVERSE, PARTIAL, SR, ER and
// DUTY.
//
// Registers only (stored or logged, no effect on GRAM): the drawing
// commands, status read, OTP, scroll, temperature, bias, frame, driving,
// COM and contrast settings. Texts are 8-bit GBK.
#pragma once

#include <array>
#include <initializer_list>
#include <cstdint>
#include <string>

#include "models/common/model_table.h"
#include "sdk/records.h"

class CSsd1773Controller {
 public:
  static constexpr int kColumns = 104;
  static constexpr int kPages = 80;
  static constexpr int32_t kNoCommand = -1;

  // A data record (type 1) to WriteData, a command record (type 0) to
  // DecodeCommand, then the record's log line; a record of any other type
  // changes nothing and leaves the previous line.
  void ProcessRecord(const PRODATA& record);
  void DecodeCommand(uint32_t byte);
  void WriteData(uint32_t byte);
  // Log lines of a command record (after DecodeCommand) and of a data record
  // (after WriteData); `value` is the record's lldata.
  void FormatCommandLog(int64_t value);
  void FormatDataLog(int64_t value);

  void BuildRegisterTable(models::ModelTable& table) const;
  void BuildMemoryTable(models::ModelTable& table) const;
  void BuildInstructionTable(models::ModelTable& table) const;

  // Stores a raw pixel value and its colour at (page, column) of GRAM.
  void StorePixel(int32_t page, int32_t column, uint32_t raw, uint32_t colour);

  // The component's reference designator (GBK), set by the model's
  // Initialize: the head of every log line.
  std::string reference;
  std::string log_line;

  uint32_t accumulator = 0;
  int32_t SC = 0, EC = 103, SP = 0, EP = 79;
  int32_t COMDIR = 0;
  int32_t MY = 0, MX = 0, MV = 0;
  int32_t RGB = 0;
  int32_t GSS = 2;  // 0 RGB565, 1 RGB332, 2 RGB444, 3 none
  int32_t ML = 0, MH = 0;
  int32_t DUTY = 19;
  int32_t TBA = 0, BBA = 0, NSB = 0, MODE = 3, SSBA = 0;
  int32_t VREF = 0, REGF = 0;
  int32_t booster_level = 0;  // the power group's row "ER"
  int32_t CONTRAST = 0, GAIN = 0, INC = 0;
  int32_t INVERSE = 0, PARTIAL = 0, SR = 0, ER = 0;
  int32_t DISPAY = 0, SLEEP = 0, OSC = 0;
  int32_t TCC = 2, FIRST = 0, BIAS = 4, FRAME = 8, NLINE = 6, DS = 0, COMSEQ = 0;
  int32_t otp_setting = 0;      // the OTP group's row "CONTRAST"
  int32_t otp_programming = 0;  // the OTP group's row "LCD"
  int32_t parameters_expected = 0;
  int32_t parameter_count = 0;
  int32_t current_command = kNoCommand;
  int32_t CC = 0, CP = 0;
  int32_t memory_first_page = 0, memory_page_count = 32, memory_end_page = 32;
  std::array<std::array<uint32_t, kColumns>, kPages> gram{};
  std::array<std::array<uint32_t, kColumns>, kPages> gram_colour{};

 private:
  int32_t PixelBytes() const;
  void ApplySwitch(uint32_t b);
  void WritePixelByte(uint32_t byte, int32_t k);
  void StoreAndStep(uint32_t raw, uint32_t colour);
};
