// PT6312-class VFD driver: display mode (4 to 11 grids of 16 to 11
// segments), data setting (test mode, address increment, write and read
// modes), address setting and display control, the 22-byte display RAM and
// the LED port. It takes one byte at a time, a command or a data byte,
// composes its log line and builds the register and memory tables. Texts
// are 8-bit GBK.
//
// Not modelled: key and switch reading (data bytes in the read modes are
// written to the display RAM; the key and switch registers only appear in
// the table), the pulse width's brightness.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "models/common/model_table.h"

class CPt6312Controller {
 public:
  static constexpr int kRamBytes = 22;
  static constexpr int32_t kLastAddress = kRamBytes - 1;
  // Values of write_mode.
  static constexpr int32_t kWriteRam = 0;
  static constexpr int32_t kWriteLedPort = 1;

  struct CommandText {
    const char* chinese_name;
    const char* english_description;
  };
  // By bits 7..6 of a command byte: display mode setting, data setting,
  // display control, address setting.
  static const CommandText kCommandTexts[4];

  // A record of `type` 1 is a data byte, any other type a command; the byte
  // is the low 8 bits of `lldata`.
  void ProcessRecord(int32_t type, int64_t lldata);

  void BuildRegisterTable(models::ModelTable& table) const;
  void BuildMemoryTable(models::ModelTable& table) const;

  // The component's reference designator (GBK), set by the model's
  // Initialize: the head of every log line.
  std::string reference;
  int32_t address_counter = 0;  // AC, 0 to 21
  int32_t display_mode = 7;     // DM
  int32_t digits = 11;
  int32_t segments = 11;
  int32_t test_mode = 0;        // MODE
  int32_t fixed_address = 0;    // AIM
  int32_t write_mode = kWriteRam;  // WRM: 0 RAM, 1 LED port, 2 keys, 3 switches
  int32_t display_on = 0;       // DISPLAY
  int32_t pulse_width = 0;      // PWM
  std::array<uint32_t, kRamBytes> ram{};
  uint32_t led = 0xFF;
  uint32_t switches = 0;
  std::array<uint32_t, 3> keys{};
  std::string log_line;

 private:
  void WriteData(uint32_t byte);
  void ExecuteCommand(uint32_t byte);
};
