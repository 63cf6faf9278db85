// HT1621-class segment LCD driver: 32 addresses of 4-bit display RAM (bit k
// of a cell drives common k), the system oscillator and bias switches, the
// time base, watchdog, tone, interrupt and clock settings, and the bias and
// common count. It takes one serial frame at a time, as the panel shifted
// it in (first bit highest): a 12-bit command frame (ID 100, the command
// byte, a don't-care bit), a 13-bit write frame (ID 101, a 6-bit address,
// four data bits in the order sent) or a 13-bit read frame (ID 110). It
// composes the frame's log line and builds the register, memory and
// instruction tables of the panes; the panel shows the RAM through the
// common count.
//
// A write stores its four data bits reversed while the nibble reversal
// setting is on (the first bit sent, D0, is the cell's bit 0), as sent
// otherwise. The frames are told apart by value alone.
//
// Registers only: every setting but the common count (COM). Not modelled:
// the read frame (logged as an invalid command: nothing is sent back),
// successive-address writes within one frame. Texts are 8-bit GBK, the code
// page of the model libraries.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "models/common/keyed_command_text.h"
#include "models/common/model_table.h"
#include "sdk/records.h"

class CHt1621Controller {
 public:
  static constexpr int kRamCells = 32;
  static constexpr int kCommandCount = 31;
  static constexpr int32_t kNoCommand = -1;
  // Values of frame_kind.
  static constexpr int32_t kCommandFrame = 4;
  static constexpr int32_t kWriteFrame = 5;
  static constexpr int32_t kReadFrame = 6;
  static constexpr int32_t kInvalidFrame = -1;
  // Values of COM: the number of commons is COM + 2; kNoCommons shows none.
  static constexpr int32_t kNoCommons = 3;

  // The English name of a row is the command's mnemonic. In key order, as
  // the instruction table lists them by group.
  using CommandText = models::KeyedCommandText;
  static const CommandText kCommandTexts[kCommandCount];

  void ProcessRecord(const PRODATA& record);

  void BuildRegisterTable(models::ModelTable& table) const;
  void BuildMemoryTable(models::ModelTable& table) const;
  void BuildInstructionTable(models::ModelTable& table) const;

  // The component's reference designator (GBK), set by the model's
  // Initialize: the head of every log line.
  std::string reference;
  std::string log_line;
  int32_t AC = 0;  // the address of the last write
  int32_t SYS = 0;
  int32_t LCD = 0;
  int32_t TMR = 0;
  int32_t WDT = 0;
  int32_t TONE = 0;
  int32_t CLK = 2;  // 1 crystal 32K, 2 internal RC 256K, 3 external 256K
  int32_t BIAS = 1;  // 0: 1/2, 1: 1/3
  int32_t COM = kNoCommons;
  int32_t TONE_2K = 1;  // the 4_2K flag: 0 4 kHz, 1 2 kHz
  int32_t IRQ = 0;
  int32_t FOUT = 7;
  int32_t NORMAL = 1;
  int32_t LastCommand = kNoCommand;
  int32_t frame_kind = kInvalidFrame;
  int32_t nibble_reversal = 1;
  std::array<uint8_t, kRamCells> ram{};

 private:
  void Write(uint32_t frame);
  // Decodes the command byte into LastCommand and executes it.
  void ApplyCommand(uint32_t frame);
  void FormatCommandLog(uint32_t frame);
};
