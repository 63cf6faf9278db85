/*
 * Drives the display controller core directly, one record at a time, and checks its state after
 * each sequence: registers, text, glyph and graphics memory, and the rendered rows of the cells.
 * The fixture's helpers wrap ProcessRecord and send each word as two bytes. The selected memory
 * and address last between calls, so a test sets an address first and then writes words that move
 * it on. Expected glyphs are worked out by the synthetic font functions, and the closing tests
 * check the pane tables by row index.
 */
#include "models/LCD/St7920Panel/st7920_controller.h"

#include <gtest/gtest.h>

#include <array>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/text_convert.h"
#include "tests/models/synthetic_fonts.h"

namespace {

using Rows = std::array<uint32_t, 16>;
using testfonts::AsciiPairRow;
using testfonts::HanziRow;

Rows RowsOf(uint32_t (*row_of)(uint32_t, int), uint32_t word) {
  Rows rows{};
  for (int row = 0; row < 16; ++row) rows[row] = row_of(word, row);
  return rows;
}

class St7920 : public ::testing::Test {
 protected:
  St7920() {
    core.reference = "LCD2";
    core.OpenFonts(fonts.folder());
  }

  // The first argument of ProcessRecord gives the kind of byte: 0 is an instruction, 1 is display
  // data.
  void Instruction(uint32_t byte) { core.ProcessRecord(0, byte); }
  void Instructions(std::initializer_list<uint32_t> bytes) {
    for (uint32_t byte : bytes) Instruction(byte);
  }
  void Data(uint32_t byte) { core.ProcessRecord(1, byte); }
  // Sends the high byte first, because the controller stores a word only when its second byte
  // arrives: 0x4142 goes out as 0x41, then 0x42.
  void Word(uint32_t word) {
    Data(word >> 8);
    Data(word & 0xFF);
  }
  std::wstring Log() const { return platform::GbkToWide(core.log_line); }
  // A full block of CGRAM glyph 1 and a letter-like pattern in glyph 3.
  void FillCgram() {
    // 0x40 selects CGRAM at address 0, and word n then gets n * 0x0101, so its value tells its
    // address. After 64 words CGRAM is still selected and the counter is back at 0, so a caller
    // must send a DDRAM address before it writes text.
    Instruction(0x40);
    for (int word = 0; word < 64; ++word) Word(0x0100 * word + word);
  }

  // Declared before core, so the font folder is there when the constructor opens it and outlives
  // core on destruction.
  testfonts::SyntheticFonts fonts;
  CSt7920Controller core;
};

TEST_F(St7920, ResetStartsInStandbyWithEveryGdramDotSet) {
  EXPECT_EQ(core.standby, 1);
  EXPECT_EQ(core.display_on, 0);
  EXPECT_EQ(core.increment, 1);
  EXPECT_EQ(core.data_length_8, 1);
  EXPECT_EQ(core.extended, 0);
  EXPECT_EQ(core.ram_select, CSt7920Controller::kSelectDdram);
  for (uint32_t word : core.gdram) EXPECT_EQ(word, 0xFFFFu);
  for (uint32_t word : core.ddram) EXPECT_EQ(word, 0x2020u);
  for (const auto& rows : core.shown_rows) EXPECT_EQ(rows, Rows{});
}

// The 8-bit initialisation of the controller's datasheet (function set
// twice, display on, clear, entry mode increment), then a line of text of
// half-width and GB2312 characters at the start of the first line (0x80) and
// of the second line (0x90).
TEST_F(St7920, DatasheetInitialisationThenAsciiAndChineseText) {
  Instructions({0x30, 0x30, 0x0C, 0x01, 0x06});
  EXPECT_EQ(core.standby, 0);
  EXPECT_EQ(core.display_on, 1);
  EXPECT_EQ(core.cursor_on, 0);
  Instruction(0x80);
  for (uint32_t word : {0x4142u, 0xB0A1u, 0xD6D0u}) Word(word);
  Instruction(0x90);
  Word(0x3132);

  EXPECT_EQ(core.ddram[0], 0x4142u);
  EXPECT_EQ(core.ddram[1], 0xB0A1u);
  EXPECT_EQ(core.ddram[2], 0xD6D0u);
  EXPECT_EQ(core.ddram[16], 0x3132u);
  EXPECT_EQ(core.shown_rows[0], RowsOf(AsciiPairRow, 0x4142));
  EXPECT_EQ(core.shown_rows[1], RowsOf(HanziRow, 0xB0A1));
  EXPECT_EQ(core.shown_rows[2], RowsOf(HanziRow, 0xD6D0));
  EXPECT_EQ(core.shown_rows[16], RowsOf(AsciiPairRow, 0x3132));
  EXPECT_EQ(core.kept_rows[1], core.shown_rows[1]);
  EXPECT_EQ(core.address_counter, 17);
  EXPECT_EQ(Log(), L"【LCD2】【0x32】往DDRAM写入数据（Write DDRAM data）");
}

TEST_F(St7920, DataBytesPairIntoWordsAcrossRecords) {
  Instructions({0x0C, 0x83});
  Data(0x41);
  EXPECT_EQ(core.address_counter, 3) << "the high byte alone moves nothing";
  EXPECT_EQ(core.ddram[3], 0x2020u);
  EXPECT_EQ(core.pending_word, 0x4100);
  Data(0x42);
  EXPECT_EQ(core.ddram[3], 0x4142u);
  EXPECT_EQ(core.address_counter, 4);

  Data(0x43);
  Instruction(0x85);  // drops the pending high byte
  Word(0x4445);
  EXPECT_EQ(core.ddram[5], 0x4445u);
  EXPECT_EQ(core.ddram[4], 0x2020u);
}

struct GlyphCase {
  uint32_t word;
  enum { kCgram, kAscii, kHanzi, kBlank, kIgnored } source;
  int cgram_glyph;
};

TEST_F(St7920, TheWordChoosesTheGlyph) {
  FillCgram();
  // The cases sit close to the range limits. The CGRAM words are even and select glyph word / 2,
  // so 0x0006 gives glyph 3, while 0x0001 counts as a character pair. A Chinese word has the file
  // index (high - 0xA1) * 94 + (low - 0xA1): 0xA1A0 gives -1, 0xF7FE gives 86 * 94 + 93 = 8177,
  // the last glyph, and 0xF7FF gives 8178.
  const GlyphCase cases[] = {
      {0x0000, GlyphCase::kCgram, 0},
      {0x0002, GlyphCase::kCgram, 1},
      {0x0004, GlyphCase::kCgram, 2},
      {0x0006, GlyphCase::kCgram, 3},
      {0x0001, GlyphCase::kAscii, 0},
      {0x2041, GlyphCase::kAscii, 0},
      {0x7F7F, GlyphCase::kAscii, 0},
      {0x7F80, GlyphCase::kIgnored, 0},
      {0xA19F, GlyphCase::kIgnored, 0},
      // One glyph before the start of the file: blank, never read.
      {0xA1A0, GlyphCase::kBlank, 0},
      {0xA1A1, GlyphCase::kHanzi, 0},
      {0xB0A1, GlyphCase::kHanzi, 0},
      {0xF7FE, GlyphCase::kHanzi, 0},
      // Glyph 87 * 94: just past the end of the file.
      {0xF7FF, GlyphCase::kBlank, 0},
      {0xF800, GlyphCase::kIgnored, 0},
      {0xFFFF, GlyphCase::kIgnored, 0},
  };
  for (const GlyphCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.word));
    // The write below moves the address to 11, so each pass must set it back to 10; the first pass
    // also needs this to leave CGRAM.
    Instruction(0x8A);
    core.ddram[10] = 0x1234;  // what an ignored word leaves
    // Both row arrays get a marker pattern, so that a cell left alone can be told from one drawn
    // blank.
    core.kept_rows[10].fill(0x5A5A);
    core.shown_rows[10] = core.kept_rows[10];
    Word(c.word);
    Rows expected = {};
    switch (c.source) {
      case GlyphCase::kCgram:
        for (int row = 0; row < 16; ++row) expected[row] = core.cgram[16 * c.cgram_glyph + row];
        break;
      case GlyphCase::kAscii:
        expected = RowsOf(AsciiPairRow, c.word);
        break;
      case GlyphCase::kHanzi:
        expected = RowsOf(HanziRow, c.word);
        break;
      case GlyphCase::kBlank:
        break;
      case GlyphCase::kIgnored:
        expected.fill(0x5A5A);
        break;
    }
    EXPECT_EQ(core.shown_rows[10], expected);
    // An ignored word is not stored, so the marker 0x1234 stays; a blank one such as 0xA1A0 is
    // stored although it draws no dots.
    EXPECT_EQ(core.ddram[10], c.source == GlyphCase::kIgnored ? 0x1234u : c.word);
    EXPECT_EQ(core.address_counter, 11) << "AC moves for every word";
  }
}

TEST_F(St7920, CgramWordsAreGlyphRowsAndCellsKeepWhatWasWritten) {
  FillCgram();
  EXPECT_EQ(core.cgram[17], 0x1111u);
  EXPECT_EQ(core.address_counter, 0) << "64 words wrap round to 0";
  Instruction(0x80);
  Word(0x0002);
  Instruction(0x50);  // CGRAM word 16, the first row of glyph 1
  Word(0xFFFF);
  // 0x1010 is what FillCgram put in word 16. The later 0xFFFF changes CGRAM but not the cell
  // already drawn from it.
  EXPECT_EQ(core.shown_rows[0][0], 0x1010u) << "a cell is rendered when it is written";
}

TEST_F(St7920, MissingAndShortGlyphFilesGiveBlankRows) {
  // A file that ends half-way through glyph 1: its first 8 bytes are there.
  testfonts::SyntheticFonts short_fonts(32 + 8);
  core.OpenFonts(short_fonts.folder());
  Instruction(0x80);
  Word(0xA1A1);
  Word(0xA1A2);
  Word(0xA1A3);
  EXPECT_EQ(core.shown_rows[0], RowsOf(HanziRow, 0xA1A1));
  Rows partial{};
  // A glyph is 32 bytes, two a row, so the 8 bytes present give rows 0 to 3 and the other 12 rows
  // stay blank.
  for (int row = 0; row < 4; ++row) partial[row] = HanziRow(0xA1A2, row);
  EXPECT_EQ(core.shown_rows[1], partial);
  EXPECT_EQ(core.shown_rows[2], Rows{});

  // The glyphs of the previous folder must not live on: both kinds of character now come out
  // blank, yet their words still reach DDRAM.
  core.OpenFonts("/nonexistent-folder/");
  Instruction(0x80);
  Word(0x4142);
  Word(0xB0A1);
  EXPECT_EQ(core.shown_rows[0], Rows{});
  EXPECT_EQ(core.shown_rows[1], Rows{});
  EXPECT_EQ(core.ddram[1], 0xB0A1u);
}

TEST_F(St7920, GlyphFilesAreReadOnceWhenOpened) {
  std::filesystem::remove_all(std::filesystem::path(fonts.folder()) / "font");
  Instruction(0x80);
  Word(0x4142);
  Word(0xB0A1);
  EXPECT_EQ(core.shown_rows[0], RowsOf(AsciiPairRow, 0x4142));
  EXPECT_EQ(core.shown_rows[1], RowsOf(HanziRow, 0xB0A1));
}

// GDRAM: the extended set, a vertical then a horizontal address byte, then
// words along the row; the lower half of the panel is words 8-15.
TEST_F(St7920, GdramTakesTheVerticalThenTheHorizontalAddress) {
  Instructions({0x34, 0x36});
  EXPECT_EQ(core.extended, 1);
  EXPECT_EQ(core.graphic_on, 1);
  Instructions({0x80 | 37, 0x80 | 9});
  EXPECT_EQ(core.ram_select, CSt7920Controller::kSelectGdram);
  EXPECT_EQ(Log(), L"【LCD2】【0x89】设置图形显示RAM地址（Set Graphic Display RAM Address）");
  const int address_counter = core.address_counter;
  Word(0x1234);
  Word(0x5678);
  EXPECT_EQ(Log(), L"【LCD2】【0x78】往GDRAM中写入数据（Write GDRAM data）");
  EXPECT_EQ(core.GdramWord(37, 9), 0x1234u);
  EXPECT_EQ(core.GdramWord(37, 10), 0x5678u);
  // Storage runs in bands of 16 rows, and within a band word by word. Row 37 is 2 * 16 + 5, so the
  // index is (2 * 16 + 9) * 16 + 5 = 661.
  EXPECT_EQ(core.gdram[((2 * 16) + 9) * 16 + 5], 0x1234u) << "band 2, word 9, row 5";
  EXPECT_EQ(core.gdram_x, 11);
  EXPECT_EQ(core.gdram_y, 37) << "Y stays";
  EXPECT_EQ(core.address_counter, address_counter);

  Instructions({0x80 | 63, 0x80 | 15});
  Word(0xAAAA);
  Word(0xBBBB);
  EXPECT_EQ(core.GdramWord(63, 15), 0xAAAAu);
  EXPECT_EQ(core.GdramWord(63, 0), 0xBBBBu) << "X wraps within the row";

  // Another instruction between the two address bytes starts over.
  Instructions({0x80 | 5, 0x36, 0x80 | 6, 0x80 | 2});
  // Without the restart, 0x80 | 6 would have been taken as the horizontal address and Y would have
  // stayed 5.
  EXPECT_EQ(core.gdram_y, 6);
  EXPECT_EQ(core.gdram_x, 2);
}

struct InstructionCase {
  uint8_t extended;
  uint32_t byte;
  const wchar_t* text;
};

TEST_F(St7920, InstructionsAreClassifiedInEachSetAndLogged) {
  const InstructionCase cases[] = {
      {0, 0x00, L"未知指令(Invalid Command)"},
      {0, 0x01, L"清屏指令（Display Clear）"},
      {0, 0x03, L"输入模式设置指令（Entry Mode Set）"},
      {0, 0x06, L"输入模式设置指令（Entry Mode Set）"},
      {0, 0x0F, L"显示控制指令（Display Control）"},
      {0, 0x10, L"光标移屏指令（Cursor Display Control）"},
      {0, 0x30, L"功能设置指令（Function Set）"},
      {0, 0x40, L"设置CGRAM地址指令（Set CGRAM Address）"},
      {0, 0x90, L"设置DDRAM地址指令（Set DDRAM Address）"},
      {1, 0x01, L"进入睡眠模式指令（Enter Standby Mode）"},
      {1, 0x03, L"选择卷屏或RAM地址指令（Scroll or RAM Address Select）"},
      {1, 0x04, L"反白行选择设置指令（Reverse by line in DDRAM）"},
      {1, 0x08, L"未知指令(Invalid Command)"},
      {1, 0x10, L"未知指令(Invalid Command)"},
      {1, 0x36, L"扩展功能设置指令（Extended Function Set）"},
      {1, 0x40, L"设置CGRAM地址指令（Set CGRAM Address）"},
      {1, 0x80, L"设置图形显示RAM地址（Set Graphic Display RAM Address）"},
  };
  for (const InstructionCase& c : cases) {
    core.extended = c.extended;
    // The case {1, 0x03} turns scroll select on. Left on, it would make the later 0x40 set the
    // scroll address instead of the CGRAM address.
    core.scroll_select = 0;
    Instruction(c.byte);
    wchar_t head[32];
    std::swprintf(head, 32, L"【LCD2】【0x%02X】", c.byte);
    EXPECT_EQ(Log(), head + std::wstring(c.text));
  }
}

TEST_F(St7920, StandbyLastsUntilTheNextInstruction) {
  Instructions({0x34, 0x01});
  EXPECT_EQ(core.standby, 1);
  Data(0x41);
  EXPECT_EQ(core.standby, 1) << "data records leave standby";
  Instruction(0x08);  // invalid in the extended set, but an instruction
  EXPECT_EQ(core.standby, 0);
}

TEST_F(St7920, ReverseTogglesOnTheSameLineAndMovesToAnother) {
  Instruction(0x34);
  const struct {
    uint32_t byte;
    int32_t line;
    uint8_t reverse;
  } steps[] = {{0x05, 1, 1}, {0x05, 1, 0}, {0x05, 1, 1}, {0x07, 3, 1}, {0x04, 0, 1}, {0x04, 0, 0}};
  for (const auto& step : steps) {
    Instruction(step.byte);
    EXPECT_EQ(core.reverse_line, step.line) << std::hex << step.byte;
    EXPECT_EQ(core.reverse, step.reverse) << std::hex << step.byte;
  }
}

TEST_F(St7920, ScrollSelectTurnsTheFortyInstructionsIntoTheScrollAddress) {
  Instructions({0x34, 0x03, 0x40 | 45});
  EXPECT_EQ(core.scroll_start, 45);
  EXPECT_EQ(Log(), L"【LCD2】【0x6D】设置卷屏地址指令（Set Scroll Address）");
  Instructions({0x30, 0x40 | 7});
  EXPECT_EQ(core.scroll_start, 7) << "in the basic set too";
  // 0x02 in the extended set turns scroll select off, so 0x45 sets CGRAM address 5 again.
  Instructions({0x34, 0x02, 0x30, 0x45});
  EXPECT_EQ(core.ram_select, CSt7920Controller::kSelectCgram);
  EXPECT_EQ(core.address_counter, 5);
}

TEST_F(St7920, ClearAndReturnHome) {
  Instructions({0x0E, 0x04, 0x83});
  Word(0x4142);
  Instructions({0x18, 0x18});  // display shift twice
  EXPECT_EQ(core.display_shift, 2);
  EXPECT_EQ(core.address_counter, 2) << "decrement";

  Instruction(0x02);
  EXPECT_EQ(core.address_counter, 0);
  EXPECT_EQ(core.display_shift, 0);
  EXPECT_EQ(core.ddram[3], 0x4142u) << "return home keeps DDRAM";
  EXPECT_EQ(core.shown_rows[0][15], 0xFFFFu) << "the cursor row of cell 0";

  Instruction(0x01);
  EXPECT_EQ(core.increment, 1);
  for (uint32_t word : core.ddram) EXPECT_EQ(word, 0x2020u);
  Rows cursor{};
  cursor[15] = 0xFFFF;
  EXPECT_EQ(core.shown_rows[0], cursor);
  EXPECT_EQ(core.shown_rows[3], Rows{});
}

struct MoveCase {
  int32_t ram_select_address;  // 0x80 | a: DDRAM a; 0x40 | a: CGRAM a
  uint32_t byte;
  int32_t address_counter;
  int32_t display_shift;
};

TEST_F(St7920, CursorAndDisplayShiftInstructions) {
  // The moves at the limits differ by memory. In DDRAM the counter wraps both ways, 63 to 0 and 0
  // to 63; in CGRAM a step back from 0 stays at 0, while 63 still goes on to 0. The shift counts
  // modulo 128, so 0x1C takes it from 0 to 127.
  const MoveCase cases[] = {
      {0x80 | 5, 0x14, 6, 0},   {0x80 | 63, 0x14, 0, 0}, {0x80 | 0, 0x10, 63, 0},
      {0x40 | 0, 0x10, 0, 0},   {0x40 | 63, 0x14, 0, 0}, {0x80 | 5, 0x18, 5, 1},
      {0x80 | 5, 0x1C, 5, 127},
  };
  for (const MoveCase& c : cases) {
    core.display_shift = 0;
    Instruction(c.ram_select_address);
    Instruction(c.byte);
    EXPECT_EQ(core.address_counter, c.address_counter) << std::hex << c.byte;
    EXPECT_EQ(core.display_shift, c.display_shift) << std::hex << c.byte;
  }
  // Two address bytes in the extended set select GDRAM, which stays selected after 0x30 returns to
  // the basic set. The counter still holds the 5 from the last case.
  Instructions({0x34, 0x80, 0x80, 0x30, 0x14});
  EXPECT_EQ(core.address_counter, 5) << "GDRAM: AC stays";
}

TEST_F(St7920, ShiftOnWriteFollowsTheDirection) {
  Instructions({0x07, 0x80});
  Word(0x4142);
  EXPECT_EQ(core.display_shift, 1);
  // 0x05 counts down and shifts the other way. Two words take the shift from 1 to 0 to 127 and the
  // counter from 0 to 63 to 62.
  Instructions({0x05, 0x80});
  Word(0x4142);
  Word(0x9000);  // an ignored word shifts too
  EXPECT_EQ(core.display_shift, 127);
  EXPECT_EQ(core.address_counter, 62);
}

TEST_F(St7920, CursorAndBlink) {
  Instructions({0x80, 0x0F});  // display, cursor and blink on
  Word(0x4142);
  Rows glyph = RowsOf(AsciiPairRow, 0x4142);
  EXPECT_EQ(core.shown_rows[0], glyph) << "the cursor left cell 0";
  EXPECT_EQ(core.shown_rows[1][15], 0xFFFFu);

  Instruction(0x80);
  // Blink is on, yet moving the cursor here shows the glyph with its cursor row; the block appears
  // only when BlinkStep comes back to phase 0.
  Rows shown = glyph;
  shown[15] = 0xFFFF;
  EXPECT_EQ(core.shown_rows[0], shown);
  core.BlinkStep();  // phase 0 -> 1: the glyph
  EXPECT_EQ(core.shown_rows[0], glyph);
  core.BlinkStep();  // phase 1 -> 0: the block
  Rows block;
  block.fill(0xFFFF);
  EXPECT_EQ(core.shown_rows[0], block);
  Instruction(0x0E);  // blink off
  core.BlinkStep();
  EXPECT_EQ(core.shown_rows[0], shown);
  // kept_rows holds the glyph without cursor or blink, so the cell can be restored after either
  // has been laid over it.
  EXPECT_EQ(core.kept_rows[0], glyph);
}

TEST_F(St7920, RegisterTable) {
  Instructions({0x0C, 0x85});
  models::ModelTable table;
  core.BuildRegisterTable(table);
  // Ids below zero mark headings: -1 the title, -2 a group. The title and the groups at rows 1 and
  // 7 use no register number, which is why the last row, 20, has id 18.
  ASSERT_EQ(table.size(), 21u);
  EXPECT_EQ(table[0].id, -1);
  EXPECT_EQ(table[0].name, "ST7920F");
  EXPECT_EQ(table[1].id, -2);
  EXPECT_EQ(platform::GbkToWide(table[1].name), L"组1");
  EXPECT_EQ(table[2].value, "0x85") << "DDRAM: AC + 0x80";
  EXPECT_EQ(platform::GbkToWide(table[2].description),
            L"ST7920内部DDRAM与CGRAM地址计数器（Address Count），前者计数值与光标位置对应");
  EXPECT_EQ(table[7].id, -2);
  EXPECT_EQ(table[10].name, "D");
  EXPECT_EQ(table[10].value, "1");
  EXPECT_EQ(table[20].id, 18);
  EXPECT_EQ(table[20].name, "BF");
  Instruction(0x45);
  table.clear();
  core.BuildRegisterTable(table);
  EXPECT_EQ(table[2].value, "0x5") << "CGRAM: AC itself";
}

TEST_F(St7920, MemoryTable) {
  Instruction(0x81);
  Word(0xB0A1);
  Instructions({0x34, 0x80 | 20, 0x80 | 3});
  Word(0xBEEF);
  models::ModelTable table;
  core.BuildMemoryTable(table);
  // One title row, a heading and 64 DDRAM words, four CGRAM glyphs of a heading and 16 words, then
  // 64 GDRAM rows of a heading and 16 words.
  ASSERT_EQ(table.size(), 1u + 65 + 4 * 17 + 64 * 17);
  EXPECT_EQ(table[3].id, 1001);
  EXPECT_EQ(table[3].name, "0x81");
  EXPECT_EQ(table[3].value, "0xB0A1");
  EXPECT_EQ(platform::GbkToWide(table[3].description), L"DDRAM地址0x81中存储的字模地址");
  EXPECT_EQ(platform::GbkToWide(table[66 + 17].name), L"CGRAM(地址:数据)");
  // Headings use up no id: 64 DDRAM words and the 16 words of glyph 0 come before this one, so its
  // id is 1000 + 64 + 16.
  EXPECT_EQ(table[66 + 18].id, 1080);
  EXPECT_EQ(table[66 + 18].name, "0x10");
  EXPECT_EQ(platform::GbkToWide(table[66 + 18].description), L"CGRAM字模地址为0x0002");
  const size_t page20 = 1 + 65 + 4 * 17 + 20 * 17;
  EXPECT_EQ(platform::GbkToWide(table[page20].name), L"PAGE20(列地址:数据)");
  EXPECT_EQ(table[page20 + 4].name, "0x3");
  EXPECT_EQ(table[page20 + 4].value, "0xBEEF");
  EXPECT_EQ(table.back().id, 2151);
}

TEST_F(St7920, InstructionTable) {
  models::ModelTable table;
  core.BuildInstructionTable(table);
  // A title, a heading, 14 instructions, then a second title, a heading and the one entry for
  // reading the busy flag.
  ASSERT_EQ(table.size(), 1u + 1 + 14 + 1 + 1 + 1);
  EXPECT_EQ(table[2].id, 1001);
  EXPECT_EQ(table[2].name, "01");
  EXPECT_EQ(platform::GbkToWide(table[2].value), L"清屏");
  EXPECT_EQ(table[2].description,
            "Fill DDRAM with 20H and set DDRAM address Counter to 00H(Display Clear)");
  EXPECT_EQ(table[9].name, "80+");
  // Ids run on through both sets: rows 2 to 9 list the basic set and row 10 starts the extended
  // one, so 01 appears twice with different meanings.
  EXPECT_EQ(table[10].id, 1009);
  EXPECT_EQ(table[10].name, "01");
  EXPECT_EQ(platform::GbkToWide(table[10].value), L"进入待机模式");
  EXPECT_EQ(table[13].description,
            "Interface Data Bus width, Instruction Set Select, Graphic display ON/OFF(Extended "
            "Function Seet)");
  EXPECT_EQ(table[16].id, -2);
  EXPECT_EQ(table[16].name, "ST7920F");
  EXPECT_EQ(platform::GbkToWide(table[17].name), L"未实现（Hex）");
  EXPECT_EQ(table[18].id, 1015);
  EXPECT_EQ(table[18].name, "-");
  EXPECT_EQ(platform::GbkToWide(table[18].value), L"读取忙标记与地址");
}

}  // namespace
