// HT1632C-class LED matrix driver: the 96-nibble display RAM, the system
// and LED switches, blinking, master or slave mode, the clock source, the
// common option and the PWM duty. It decodes one received frame at a time
// (a command, a display-RAM write or a read request; a frame is judged by
// its last 14 bits), composes its log line and builds the register, memory
// and instruction tables of the panes. Texts are 8-bit GBK.
//
// The clock commands 0x18-0x1B (RC master mode) and 0x1C-0x1F (external
// clock master mode) also make the driver the master, as the datasheet's
// initialisation expects; 0x10 and 0x14 set slave and master mode.
//
// Not modelled: reading the RAM (a read frame is logged and changes nothing,
// nothing is sent back), successive-address writes within one frame, the duty
// (stored and listed, never drawn).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "models/common/model_table.h"

class CHt1632Controller {
 public:
  static constexpr int kRamNibbles = 96;
  static constexpr int kCommandCount = 12;
  // Values of frame_kind.
  static constexpr int32_t kCommandFrame = 4;
  static constexpr int32_t kWriteFrame = 5;
  static constexpr int32_t kReadFrame = 6;
  static constexpr int32_t kInvalidFrame = -1;
  // command_type before the first command and after a write.
  static constexpr int32_t kNoCommand = -1;

  struct CommandText {
    int32_t type;
    const char* chinese_name;
    const char* english_description;
    const char* mnemonic;
  };
  // In the order of the instruction table: SYS DIS, SYS EN, LED OFF, LED ON,
  // BLINK OFF, BLINK ON, SLAVE MODE, MASTER MODE, RC, EXT CLK, COMMONS
  // OPTION, PWM Duty.
  static const CommandText kCommandTexts[kCommandCount];

  // Reset, nibble reversal on.
  CHt1632Controller();

  // The fields' reset values; the nibble reversal setting stays.
  void Reset();
  // Decodes the low 32 bits of a record's value and composes the log line.
  void ProcessWord(int64_t lldata);

  void BuildRegisterTable(models::ModelTable& table) const;
  void BuildMemoryTable(models::ModelTable& table) const;
  void BuildInstructionTable(models::ModelTable& table) const;

  // The component's reference designator (GBK), set by the model's
  // Initialize: the head of every log line.
  std::string reference;
  // The address of the last accepted RAM write.
  int32_t address_counter;
  int32_t system_on;       // SYS
  int32_t led_on;          // LED
  int32_t blink;           // BLINK
  // 1 in the visible half of a blink period; the model's timer drives it.
  int32_t blink_phase;
  int32_t master;          // M/S
  int32_t external_clock;  // EXTCLK
  // 0 8 NMOS, 1 16 NMOS, 2 8 PMOS, 3 16 PMOS.
  int32_t com;
  int32_t duty;            // 0 to 15: 1/16 to 16/16
  int32_t command_type;
  int32_t frame_kind;
  std::array<uint32_t, kRamNibbles> ram;
  // 1: a written nibble is stored with its bits reversed, so that the first
  // data bit sent (D0, bit 3 of the frame) becomes bit 0.
  int32_t nibble_reversal = 1;
  std::string log_line;

 private:
  // Stores the nibble of a write frame; false for an address beyond the RAM.
  bool WriteRam(uint32_t word);
  void ExecuteCommand(uint32_t code);
};
