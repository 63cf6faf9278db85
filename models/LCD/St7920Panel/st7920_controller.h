// ST7920-class controller of a 128 x 64 graphic LCD with a built-in Chinese
// font: the basic and extended instruction sets, 64 words of display data
// RAM (DDRAM) whose 16-bit words are two half-width characters, one GB2312
// character or one of four user glyphs, 4 user glyphs of 16 x 16 dots in
// CGRAM, and a graphic RAM (GDRAM) of 64 rows of 16 words. Data bytes pair
// into 16-bit words, the high byte first. It takes one record at a time,
// renders a DDRAM cell into 16 rows of 16 dots when a word is written to it,
// composes one log line per record and builds the register, memory and
// instruction tables of the panes.
//
// Glyphs of characters come from two files in the program's font folder,
// "ASC16" (8 x 16, 16 bytes at code * 16) and "HZK16" (16 x 16 GB2312, 32
// bytes at ((hi - 0xA1) * 94 + (lo - 0xA1)) * 32). Each is read once, when
// the model opens them; a glyph the files do not hold is blank.
//
// Texts (the log line and the table rows) are 8-bit GBK, the code page of the
// model libraries.
//
// Not modelled: execution time (BF always reads 0); the read instructions
// (busy flag and address, RAM data), which have no read path; the 4-bit and
// serial interfaces (DL is kept and shown, every byte arrives whole); the
// IRAM and the vertical scroll of the character screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "models/LCD/St7920Panel/glyph_file.h"
#include "models/common/lcd_mode_flags.h"
#include "models/common/model_table.h"

class CSt7920Controller : public models::LcdModeFlags {
 public:
  static constexpr int kCellCount = 64;
  static constexpr int kCellRows = 16;
  static constexpr int kGdramRows = 64;
  static constexpr int kGdramWords = 16;  // horizontal word addresses of a row
  static constexpr int kCgramWords = 64;
  static constexpr int kInstructionCount = 17;

  // Values of ram_select.
  static constexpr int32_t kSelectDdram = 0;
  static constexpr int32_t kSelectCgram = 1;
  static constexpr int32_t kSelectGdram = 2;

  struct InstructionText {
    const char* chinese_name;
    const char* mnemonic;
    const char* description;
  };
  // Display Clear, Return Home, Entry Mode Set, Display Control, Cursor
  // Display Control, Function Set, Set CGRAM Address, Set DDRAM Address, Read
  // Busy Flag and Address Counter, Write RAM, Read RAM, Standby, Scroll/RAM
  // Address Select, Reverse by Line, Extended Function Set, Set Scroll
  // Address, Set GDRAM Address.
  static const InstructionText kInstructionTexts[kInstructionCount];

  // Starts in the reset state.
  CSt7920Controller();

  void Reset();
  // Reads the glyph files "font/ASC16" and "font/HZK16" under `folder` (UTF-8,
  // ending with a separator); files that cannot be read give blank glyphs.
  void OpenFonts(const std::string& folder);
  // Processes one record: `type` 1 is data, any other value an instruction;
  // the byte is the low 8 bits of `lldata`. Leaves the record's line in
  // log_line.
  void ProcessRecord(int32_t type, int64_t lldata);
  void WriteData(uint32_t byte);
  void ClearDisplay();
  // Copies the cell's kept rows into its shown rows: removes cursor and blink.
  void RefreshCell(int32_t cell);
  void AdvanceAddress();
  void ReadAsciiGlyph(uint8_t glyph[16], uint32_t code) const;
  void ReadHanziGlyph(uint8_t glyph[32], uint32_t hi, uint32_t lo) const;
  // One toggle of the cursor blink, driven by the model's timer.
  void BlinkStep();

  void BuildRegisterTable(models::ModelTable& table) const;
  void BuildMemoryTable(models::ModelTable& table) const;
  void BuildInstructionTable(models::ModelTable& table) const;

  // Where GDRAM keeps the word of row y (0..63), horizontal address x
  // (0..15): four bands of 16 rows, each band word by word.
  static int GdramIndex(int y, int x) { return ((y / 16) * 16 + x) * 16 + y % 16; }
  uint32_t GdramWord(int y, int x) const { return gdram[GdramIndex(y, x)]; }

  // The component's reference designator (GBK), set by the model's
  // Initialize: the head of every log line.
  std::string reference;
  int32_t blink_phase;
  // AC: a DDRAM word 0..63 while DDRAM is selected, a CGRAM address 0..63
  // while CGRAM is selected.
  int32_t address_counter;
  int32_t display_shift;   // 0..127
  // The mode flags S, I/D, B, C, D, S/C, R/L and DL are models::LcdModeFlags.
  uint8_t extended;        // RE: the extended instruction set
  uint8_t busy;            // BF
  uint8_t standby;
  uint8_t scroll_select;  // SR: the 0x40 instructions set the scroll address
  int32_t reverse_line;   // R1R0
  uint8_t reverse;        // REV
  uint8_t graphic_on;     // G
  int32_t scroll_start;   // Z: the GDRAM row shown at the top
  // 0: the next data byte is the high byte of a word, 1: the low byte.
  int32_t pair_phase;
  // 0: the next Set GDRAM Address byte is the vertical address, 1: the
  // horizontal one.
  uint8_t gdram_address_phase;
  int32_t pending_word;
  int32_t gdram_x;
  int32_t gdram_y;
  // What the panel shows of each DDRAM cell, cursor and blink included, and
  // the cell's glyph alone: 16 rows of 16 dots, bit 15 leftmost.
  std::array<std::array<uint32_t, kCellRows>, kCellCount> shown_rows;
  std::array<std::array<uint32_t, kCellRows>, kCellCount> kept_rows;
  // Four bands of 16 rows: see GdramIndex.
  std::array<uint32_t, kGdramRows * kGdramWords> gdram;
  std::array<uint32_t, kCellCount> ddram;
  // Glyph g (0..3) is words 16 g .. 16 g + 15, one row each.
  std::array<uint32_t, kCgramWords> cgram;
  int32_t record_is_data;
  int32_t ram_select;
  std::string log_line;

 private:
  // The instruction (1..17, 0 invalid) that a byte is in the current set.
  int Classify(uint32_t byte) const;
  void ExecuteInstruction(int instruction, uint32_t byte);
  void WriteDdramWord(uint32_t word);
  // The glyph rows of a DDRAM word; false for a word that shows no glyph.
  bool RenderWord(uint32_t word, std::array<uint32_t, kCellRows>& rows) const;
  void ShowCursorRow(int32_t cell);
  void MoveDisplayShift(int32_t direction);
  void MoveAddress(bool up);

  CGlyphFile ascii_font_;
  CGlyphFile hanzi_font_;
};
