// T6963C-class controller of a 240 x 128 graphic LCD: 64 K of display RAM
// holding a text area, a graphic area and the user glyphs of the CGRAM, the
// registers of the three areas, the address pointer with auto write, and the
// mode, display and bit set/reset commands. Data bytes shift through two
// parameter registers; a command takes the last one or two of them. It takes
// one record at a time, composes its log line and builds the register,
// memory and instruction tables of the panes; the model draws from its
// registers, its RAM and its character generator ROM.
//
// Every RAM access is bounded: the address pointer may run to -1 or 0x10000,
// and a write there is skipped, a read gives 0.
//
// Texts (the log line and the table rows) are 8-bit GBK, the code page of the
// model libraries.
//
// Not modelled: the read path (data read, auto read, screen peek and screen
// copy only change registers or are logged), the status byte, the cursor and
// its blink (kept in the registers, not drawn by the model).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "models/common/instruction_table.h"
#include "models/common/model_table.h"

class CT6963Controller {
 public:
  static constexpr int32_t kRamSize = 0x10000;
  static constexpr int kCgromGlyphs = 128;
  static constexpr int kGlyphRows = 8;
  static constexpr int kCommandCount = 19;

  using CommandText = models::CommandText;
  // By row: 1 Set Cursor Pointer .. 19 Bit Set/Reset (index row - 1).
  static const CommandText kCommandTexts[kCommandCount];

  // The character generator ROM: glyph c (the text layer's code c; codes
  // 0x00-0x5E are ASCII 0x20-0x7E) is rows 8 c .. 8 c + 7, the five dots of
  // a row in bits 4..0, bit 4 leftmost; row 7 is blank.
  static const std::array<uint32_t, kCgromGlyphs * kGlyphRows> Cgrom;

  // A part of display RAM that the memory table lists: addresses start ..
  // end - 1, end = start + length.
  struct Window {
    int32_t start;
    int32_t end;
    int32_t length;
  };

  // Starts with the defaults of a new model.
  CT6963Controller();

  // The path of a data record: logs it, shifts the byte into the parameters
  // and, in auto-write mode, writes it at AC.
  void AcceptData(uint32_t byte);
  // The path of every other record: executes the command byte and logs it.
  void DecodeCommand(uint32_t byte);

  void BuildRegisterTable(models::ModelTable& table) const;
  void BuildMemoryTable(models::ModelTable& table) const;
  void BuildInstructionTable(models::ModelTable& table) const;

  // The RAM cell at `address`; 0 outside 0 .. 0xFFFF.
  uint32_t ReadRam(int64_t address) const;
  // Writes the cell at `address`; nothing outside 0 .. 0xFFFF.
  void WriteRam(int64_t address, uint32_t value);

  // The component's reference designator (GBK), set by the model's
  // Initialize: the head of every log line.
  std::string reference;
  // The two most recent data bytes, Param1 the older.
  int32_t Param1 = 0;
  int32_t Param2 = 0;
  std::string log_line;
  int32_t AC = 0;      // the address pointer, valid 0 .. 0xFFFF
  int32_t OFFSET = 3;  // CGRAM lies at OFFSET * 2048
  int32_t CURSORX = 0;
  int32_t CURSORY = 0;
  int32_t THOME = 0;
  int32_t TAREA = 32;  // character columns of a text line
  int32_t GHOME = 0x200;
  int32_t GAREA = 32;  // bytes of a graphic row
  int32_t DMODE = 0;   // 0 OR, 1 XOR, 3 AND, 4 text attribute
  int32_t CG = 0;      // 0: codes below 0x80 from Cgrom, 1: every code from CGRAM
  int32_t CURSOR = 0;
  int32_t BLINK = 0;
  int32_t TXTON = 0;
  int32_t GRPON = 0;
  int32_t CPAT = 0;  // cursor pattern, 1 to 8 lines
  int32_t WAUTO = 0;
  int32_t RAUTO = 0;
  int32_t DataDirection = 0;  // of the last data command: 1 write, 0 read
  int32_t ADP = 0;            // AC step of data writes: 0 +1, 1 -1, 2 none
  int32_t SET = 0;            // the last bit command: 1 set, 0 reset
  int32_t BIT = 0;            // and its bit
  Window TextWindow = {0, 128, 128};
  Window GraphicWindow = {512, 640, 128};
  Window CgramWindow = {7168, 7296, 128};
  // The command executed last, for its log line; -1 between records.
  int32_t LastCommand = -1;
  std::array<uint8_t, kRamSize> ram{};

 private:
  void Execute(uint32_t command);
  void FormatCommandLog(uint32_t command);
  // Moves AC by `step` while it lies in RAM.
  void StepAddress(int32_t step);
};
