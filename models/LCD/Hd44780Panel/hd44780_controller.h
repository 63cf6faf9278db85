// HD44780-class character LCD controller: 80 cells of display data RAM
// (DDRAM), 8 user glyphs in character-generator RAM (CGRAM), the A00
// (Japanese standard) character generator ROM, the address counter with
// cursor and blink, entry mode, and display and cursor shift. It takes one
// record at a time (a data byte or an instruction byte), keeps every cell
// pre-rendered as dot rows for the panel's drawing, composes one log line per
// record and builds the register, memory and instruction tables of the panes.
//
// A cell is rendered when a character is written to it: a later change of
// CGRAM leaves cells already written as they are.
//
// Texts (the log line and the table rows) are 8-bit GBK, the code page of the
// model libraries: the sources are compiled with -fexec-charset=GBK, and the
// model turns each text into a wide string (models/common/model_text.h) when
// it hands it over.
//
// Not modelled: execution time (BF always reads 0); the read instructions
// (busy flag and address, data read), which have no read path and appear only
// in the instruction table; the 4-bit interface (DL is kept and shown, every
// byte arrives whole); the 5x10 font (F is kept and shown, cells always take
// ten glyph rows).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "models/common/lcd_mode_flags.h"
#include "models/common/model_table.h"

inline constexpr int kHd44780CgromGlyphs = 256;
inline constexpr int kHd44780GlyphRows = 10;

// The character generator ROM: glyph g is rows 10*g .. 10*g+9; the five dots
// of a row are bits 4..0, bit 4 leftmost.
extern const std::array<uint32_t, kHd44780CgromGlyphs * kHd44780GlyphRows> kHd44780Cgrom;

class CHd44780Controller : public models::LcdModeFlags {
 public:
  static constexpr int kCellCount = 80;  // two lines of 40 cells
  static constexpr int kLineCells = 40;
  static constexpr int kCellRows = kHd44780GlyphRows;
  static constexpr int kCursorRow = 8;
  static constexpr int kCgramSlots = 16;
  static constexpr int kInstructionCount = 10;

  // Values of next_record_kind and of a record's kind.
  static constexpr int32_t kInstructionRecord = 0;
  static constexpr int32_t kDataRecord = 1;
  // Values of ram_select.
  static constexpr int32_t kSelectDdram = 0;
  static constexpr int32_t kSelectCgram = 1;

  // Why the address counter moves: a cursor-shift instruction holds it at the
  // ends of DDRAM, a data write wraps it within its line.
  enum class AddressMove { kCursorShift, kAfterWrite };

  struct InstructionText {
    const char* chinese_name;
    const char* mnemonic;
    const char* description;
  };
  // Clear Display, Return Home, Entry Mode Set, Display On/Off Control,
  // Cursor or Display Shift, Function Set, Set CGRAM Address, Set DDRAM
  // Address, Read Busy flag and Address, Read data.
  static const InstructionText kInstructionTexts[kInstructionCount];

  // Starts in the reset state.
  CHd44780Controller();

  void Reset();
  // Processes one record: `type` 1 is data, any other value an instruction
  // (in ID mode the 0xFE prefix decides instead); the byte is the low 8 bits
  // of `lldata`. Leaves the record's line in log_line. Returns 1.
  int ProcessRecord(int32_t type, int64_t lldata, int32_t id_mode_setting);
  void WriteData(uint32_t byte);
  void FormatDataLog(uint32_t byte);
  void AdvanceAddress(AddressMove move);
  void RetreatAddress(AddressMove move);
  void SetCursorCell(int32_t cell);
  void RestoreCell(int32_t cell);
  // One toggle of the cursor blink, driven by the model's timer.
  void BlinkStep();

  void BuildRegisterTable(models::ModelTable& table) const;
  void BuildMemoryTable(models::ModelTable& table) const;
  void BuildInstructionTable(models::ModelTable& table) const;

  // The component's reference designator (GBK), set by the model's
  // Initialize: the head of every log line.
  std::string reference;
  int32_t blink_phase;
  // AC: a DDRAM cell 0..79 while DDRAM is selected, a CGRAM address 0..63
  // while CGRAM is selected.
  int32_t address_counter;
  // The cell whose rows 0..7 are held in saved_rows.
  int32_t cursor_cell;
  // The DDRAM column shown at the left edge of every line.
  int32_t display_shift;
  // The mode flags S, I/D, B, C, D, S/C, R/L and DL are models::LcdModeFlags.
  int32_t two_lines;         // N
  int32_t font_5x10;         // F
  int32_t busy;              // BF
  // The highest set bit of the last instruction byte, -1 for a zero byte.
  int32_t last_instruction_class;
  std::array<uint32_t, kCellRows> saved_rows;
  // Cell c is line c / 40, column c % 40. Row 8 is the cursor row: 0xFF
  // where the cursor is shown, else 0.
  std::array<std::array<uint32_t, kCellRows>, kCellCount> cell_rows;
  std::array<uint32_t, kCellCount> ddram;
  std::array<std::array<uint32_t, kCellRows>, kCgramSlots> cgram;
  // Kind of the next record in ID mode.
  int32_t next_record_kind;
  int32_t ram_select;
  // The model's ID-mode setting, stored with each record.
  int32_t id_mode;
  std::string log_line;

 private:
  void ExecuteInstruction(uint32_t byte, int32_t instruction_class);
  void FormatInstructionLog(uint32_t byte, int32_t instruction_class);
  void SetCursorRow(int32_t cell, int32_t shown);
  void RenderGlyph(int32_t cell, uint32_t code);
  void MoveDisplayShift(int32_t direction);
};
