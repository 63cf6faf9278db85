// The graphic LCD model library with its Chinese font, loaded through the
// test host: bytes on its parallel bus and pre-set rows in; log lines, pane
// tables and the dots of the panel out. The glyph files are synthetic ones
// whose bytes tell where they lie.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/text_convert.h"
#include "tests/common/bus_samples.h"
#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"
#include "tests/models/synthetic_fonts.h"

namespace {

using testhost::Frame;
using testhost::PinSample;
using testhost::TableRow;
using Rows = std::array<uint32_t, 16>;
using Raster = std::vector<std::string>;

constexpr COLORREF kBackground = 0x204020;
constexpr COLORREF kDotFill = 0x00FF00;
constexpr COLORREF kDotPen = 0x00AA00;

// Group 1 sits at (-5, -5) and group 2 at (-10, -10) from the component.
constexpr double kDotsX = -10 + 19.6;
constexpr double kDotsY = -10 + 14.85;

// "【LCD2】【0x..】" and the text: the log line of one byte.
std::wstring LogLine(uint8_t byte, const wchar_t* text) {
  wchar_t head[32];
  std::swprintf(head, 32, L"【LCD2】【0x%02X】", byte);
  return head + std::wstring(text);
}

const wchar_t* const kWriteDdram = L"往DDRAM写入数据（Write DDRAM data）";

// A word from 0xA1A1 up is taken as one Chinese character, a lower one as two half-width ones.
// This is coarser than the controller's own choice and holds only for the words used here, such as
// 0x4B65 and 0xD6D0.
Rows WordRows(uint32_t word) {
  Rows rows{};
  for (int row = 0; row < 16; ++row) {
    rows[row] =
        word >= 0xA1A1 ? testfonts::HanziRow(word, row) : testfonts::AsciiPairRow(word, row);
  }
  return rows;
}

// The dots of a 16 x 16 cell of the raster ('#' drawn), bit 15 leftmost.
Rows CellDots(const Raster& raster, int line, int cell) {
  Rows rows{};
  for (int row = 0; row < 16; ++row) {
    for (int dot = 0; dot < 16; ++dot) {
      if (raster[16 * line + row][16 * cell + dot] == '#') rows[row] |= 0x8000u >> dot;
    }
  }
  return rows;
}

// The 16 dots of GDRAM-word column `word` (0..7) of raster row `row`.
uint32_t WordDots(const Raster& raster, int row, int word) {
  uint32_t dots = 0;
  for (int dot = 0; dot < 16; ++dot) {
    if (raster[row][16 * word + dot] == '#') dots |= 0x8000u >> dot;
  }
  return dots;
}

int LitDots(const Raster& raster) {
  int lit = 0;
  for (const std::string& row : raster)
    lit += static_cast<int>(std::count(row.begin(), row.end(), '#'));
  return lit;
}

class St7920Panel : public ::testing::Test {
 protected:
  // Start is left to each test, so that it can queue pre-set rows first. fonts_ is declared before
  // host_, so its path is ready here and the files outlast the host.
  St7920Panel() : host_("St7920Panel") {
    testhost::TestComponent& component = host_.component();
    component.SetProperty(2, L"Ref", L"LCD2");
    component.SetProgramFolder(platform::Utf8ToWide(fonts_.path().string()));
    // The module's connector: 4 RS, 5 RW, 6 E, 7 to 14 DB0 to DB7.
    component.AddPin(L"4", L"RS");
    component.AddPin(L"5", L"RW");
    component.AddPin(L"6", L"E");
    for (int bit = 0; bit < 8; ++bit) {
      component.AddPin(std::to_wstring(7 + bit), L"DB" + std::to_wstring(bit));
    }
    component.SetGroup(0, 300, 150);
    component.SetGroup(1, 295, 145);
    component.SetGroup(2, 290, 140);
    component.SetHexProperty(100, kBackground);
    component.SetHexProperty(101, kDotFill);
    component.SetHexProperty(102, kDotPen);
  }

  // One bus cycle as the remote module reports E's falling edge: every
  // assigned pin sampled, kind 4.
  static std::vector<PinSample> BusCycle(bool data, uint8_t byte) {
    // RS tells data (1) from an instruction (0), RW is low for a write, and the byte goes to the
    // eight pins from pin 7 on.
    return testhost::BusSamples({{L"4", 4, static_cast<BYTE>(data)}, {L"5", 4, 0}, {L"6", 4, 0}},
                                7, byte);
  }

  void Send(bool data, const std::vector<uint8_t>& bytes) {
    for (uint8_t byte : bytes) EXPECT_EQ(host_.Step(Running, BusCycle(data, byte)), 1);
  }

  // Pre-set rows, each consumed by one step.
  void Instructions(const std::vector<uint8_t>& bytes) {
    for (uint8_t byte : bytes) host_.component().AddPreset(0, byte);
  }
  void Words(const std::vector<uint32_t>& words) {
    for (uint32_t word : words) {
      // The high byte must be queued first, as the controller builds a word from two data rows in
      // that order.
      host_.component().AddPreset(1, word >> 8);
      host_.component().AddPreset(1, word & 0xFF);
    }
  }
  // The loop ends only because each step takes a row off the queue. Pass SingleStep when the step
  // log is wanted as well.
  void RunPresets(INT run_state = Running) {
    while (!host_.component().queue().empty()) host_.Step(run_state);
  }

  Frame Redraw() {
    // Refresh returns 0 when nothing has changed since the last drawing, so calling this twice
    // with no change between fails the test.
    EXPECT_EQ(host_.Refresh(), 1);
    return host_.component().last_frame();
  }
  Raster Dots() { return testhost::DotRaster(Redraw(), 2, kDotsX, kDotsY, 1.5, 128, 64, kDotFill); }

  testfonts::SyntheticFonts fonts_;
  testhost::TestHost host_;
};

TEST_F(St7920Panel, DatasheetInitialisationThenAsciiAndChineseTextOnTheBus) {
  host_.Start();
  Send(false, {0x30, 0x30, 0x0C, 0x01, 0x06, 0x80});
  Send(true, {'K', 'e', 0xD6, 0xD0});
  Send(false, {0x90});
  Send(true, {0xCE, 0xC4});

  // One line a byte: 6 + 4 + 1 + 2 = 13, so the first data byte 'K' is entry 6 and 0xD0 is entry
  // 9.
  const std::vector<std::wstring> log = host_.component().info_log();
  ASSERT_EQ(log.size(), 13u);
  EXPECT_EQ(log[0], LogLine(0x30, L"功能设置指令（Function Set）"));
  EXPECT_EQ(log[2], LogLine(0x0C, L"显示控制指令（Display Control）"));
  EXPECT_EQ(log[3], LogLine(0x01, L"清屏指令（Display Clear）"));
  EXPECT_EQ(log[4], LogLine(0x06, L"输入模式设置指令（Entry Mode Set）"));
  EXPECT_EQ(log[5], LogLine(0x80, L"设置DDRAM地址指令（Set DDRAM Address）"));
  EXPECT_EQ(log[6], LogLine('K', kWriteDdram));
  EXPECT_EQ(log[9], LogLine(0xD0, kWriteDdram));
  EXPECT_TRUE(host_.component().run_log().empty()) << "the step log is for single steps";

  const Frame frame = Redraw();
  EXPECT_EQ(testhost::GroupText(frame[0]), "group 1 at (9, 7) fill {0 0x204020}");
  const Raster raster = testhost::DotRaster(frame, 2, kDotsX, kDotsY, 1.5, 128, 64, kDotFill);
  EXPECT_EQ(CellDots(raster, 0, 0), WordRows(0x4B65));
  EXPECT_EQ(CellDots(raster, 0, 1), WordRows(0xD6D0));
  EXPECT_EQ(CellDots(raster, 1, 0), WordRows(0xCEC4));
  int glyph_dots = 0;
  for (uint32_t word : {0x4B65u, 0xD6D0u, 0xCEC4u}) {
    for (uint32_t row : WordRows(word)) glyph_dots += std::popcount(row);
  }
  EXPECT_EQ(LitDots(raster), glyph_dots) << "nothing else is drawn";
  // The extra one is the panel's own group; each lit dot is a group of its own.
  EXPECT_EQ(frame.size(), 1u + glyph_dots) << "only lit dots are drawn";
  EXPECT_EQ(host_.Refresh(), 0) << "drawn once until something changes";
}

TEST_F(St7920Panel, DisplayShiftMovesBothHalvesOfEachDdramLine) {
  Instructions({0x0C, 0x80});
  std::vector<uint32_t> words;
  for (uint32_t cell = 0; cell < 32; ++cell) words.push_back(0xB0A1 + cell);
  Words(words);
  for (int i = 0; i < 8; ++i) Instructions({0x18});  // the display shift to 8
  host_.Start();
  RunPresets();
  const Raster raster = Dots();
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(CellDots(raster, 0, i), WordRows(0xB0A1 + 8 + i)) << i;
    EXPECT_EQ(CellDots(raster, 1, i), WordRows(0xB0A1 + 24 + i)) << i;
    EXPECT_EQ(CellDots(raster, 2, i), WordRows(0xB0A1 + i)) << i;
    EXPECT_EQ(CellDots(raster, 3, i), WordRows(0xB0A1 + 16 + i)) << i;
  }
}

// A GDRAM picture written in the extended set as the datasheet does it: row
// by row, a vertical and a horizontal address then 16 words; then the
// graphic display on. Word x of row y holds (y << 8) | (x << 4) | 1.
class St7920PanelPicture : public St7920Panel {
 protected:
  // Graphics stay off until the whole picture is in. X wraps to 0 after 16 words but Y does not
  // move, so every row needs its own address pair. The extended set is left selected, which lets
  // the tests send scroll and reverse instructions directly.
  void WritePicture() {
    Instructions({0x0C, 0x34});
    for (uint32_t y = 0; y < 64; ++y) {
      Instructions({static_cast<uint8_t>(0x80 | y), 0x80});
      std::vector<uint32_t> words;
      for (uint32_t x = 0; x < 16; ++x) words.push_back(Word(y, x));
      Words(words);
    }
    Instructions({0x36});
  }
  // Bit 0 is set so that no word is blank, and the rest names the place: row 37, word 9 gives
  // 0x2591.
  static uint32_t Word(uint32_t y, uint32_t x) { return (y << 8) | (x << 4) | 1; }
};

TEST_F(St7920PanelPicture, ScrollPicksTheGdramRowsOfBothHalves) {
  WritePicture();
  host_.Start();
  for (int z : {0, 5, 40}) {
    SCOPED_TRACE(z);
    // 0x03 turns scroll select on, without which 0x40 | z would set a CGRAM address.
    Instructions({0x03, static_cast<uint8_t>(0x40 | z)});
    RunPresets();
    const Raster raster = Dots();
    for (int s = 0; s < 32; ++s) {
      const uint32_t g = (z + s) % 64;
      for (int x = 0; x < 8; ++x) {
        ASSERT_EQ(WordDots(raster, s, x), Word(g, x)) << s << " " << x;
        ASSERT_EQ(WordDots(raster, 32 + s, x), Word(g, 8 + x)) << s << " " << x;
      }
    }
  }
}

TEST_F(St7920PanelPicture, ReverseDarkensOneBandOfGdramRows) {
  WritePicture();
  Instructions({0x05});  // R1R0 = 1: GDRAM rows 16-31
  host_.Start();
  RunPresets();
  const Raster raster = Dots();
  // The last row before the band, then the band's first and last rows. The lower half shows words
  // 8 to 15 of the same rows, so it is reversed on the same lines.
  for (int s : {15, 16, 31}) {
    const bool reversed = s >= 16;
    EXPECT_EQ(WordDots(raster, s, 3), reversed ? Word(s, 3) ^ 0xFFFF : Word(s, 3)) << s;
    EXPECT_EQ(WordDots(raster, 32 + s, 3), reversed ? Word(s, 11) ^ 0xFFFF : Word(s, 11)) << s;
  }
}

TEST_F(St7920Panel, ReverseOnTheCharacterScreen) {
  // No text is written, so the cells hold spaces and a reversed line is lit all over.
  Instructions({0x0C, 0x34, 0x05});  // R1R0 = 1, reverse on
  host_.Start();
  RunPresets();
  Raster raster = Dots();
  for (int line = 0; line < 4; ++line) {
    const std::string expected(128, line % 2 == 1 ? '#' : ' ');
    for (int row = 0; row < 16; ++row) EXPECT_EQ(raster[16 * line + row], expected) << line;
  }
  Instructions({0x06});  // R1R0 = 2: no line of the character screen
  RunPresets();
  EXPECT_EQ(LitDots(Dots()), 0);
}

struct ScreenCase {
  const char* what;
  std::vector<uint8_t> instructions;
  int lit_dots;
};

TEST_F(St7920Panel, WhatTheScreenShows) {
  // In the last case 0x08 arrives in the extended set, where it is no display control: it ends
  // standby and leaves the display on. In the second case it comes before 0x34 and turns the
  // display off.
  const ScreenCase cases[] = {
      // After reset every GDRAM dot is set; text does not show through.
      {"graphic on", {0x0C, 0x34, 0x36}, 128 * 64},
      {"display off", {0x08, 0x34, 0x36}, 0},
      {"standby", {0x0C, 0x34, 0x36, 0x01}, 0},
      {"standby ended", {0x0C, 0x34, 0x36, 0x01, 0x08}, 128 * 64},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a host of its own, because standby and the instruction set would carry over
    // to the next.
    testhost::TestHost host("St7920Panel");
    testhost::TestComponent& component = host.component();
    component.SetProgramFolder(platform::Utf8ToWide(fonts_.path().string()));
    component.SetGroup(0, 300, 150);
    component.SetGroup(1, 295, 145);
    component.SetGroup(2, 290, 140);
    component.SetHexProperty(101, kDotFill);
    // First puts a Chinese character in cell 0, so the dark cases also prove that text stays
    // hidden.
    component.AddPreset(0, 0x80);
    component.AddPreset(1, 0xB0);
    component.AddPreset(1, 0xA1);
    for (uint8_t byte : c.instructions) component.AddPreset(0, byte);
    host.Start();
    while (!component.queue().empty()) host.Step(Running);
    ASSERT_EQ(host.Refresh(), 1);
    const Frame frame = component.last_frame();
    EXPECT_EQ(LitDots(testhost::DotRaster(frame, 2, kDotsX, kDotsY, 1.5, 128, 64, kDotFill)),
              c.lit_dots);
    EXPECT_EQ(frame.size(), 1u + c.lit_dots);
  }
}

TEST_F(St7920Panel, NothingIsDrawnBeforeTheFirstRecordBlinkOrInput) {
  host_.Start();
  EXPECT_EQ(host_.interval(), 100);
  EXPECT_EQ(host_.Step(Running), 1) << "the step reports work even when idle";
  EXPECT_EQ(host_.Refresh(), 0);
  EXPECT_EQ(host_.Input(0, -5, -5, ONINPUT_LBUTTONDOWN), 0);
  // The click returned 0 but still makes the next Refresh draw, which Redraw checks.
  EXPECT_EQ(Redraw().size(), 1u) << "in standby: the panel alone";
}

TEST_F(St7920Panel, OnlyAKindFourSampleOfETakesABusCycle) {
  host_.Start();
  std::vector<PinSample> periodic_e = BusCycle(false, 0x0C);
  // Index 2 is the sample of pin 6, E; with another kind the same levels must not count as a
  // cycle.
  periodic_e[2].kind = 2;
  host_.Step(Running, periodic_e);
  EXPECT_TRUE(host_.component().info_log().empty());
  host_.Step(Running, BusCycle(false, 0x0C));
  EXPECT_EQ(host_.component().info_log().size(), 1u);
}

TEST_F(St7920Panel, TheCursorBlinksOnTheIntervalTimer) {
  Instructions({0x0F, 0x80});
  host_.Start();  // the period becomes 100 ms: a toggle every fifth tick
  RunPresets();
  Raster raster = Dots();
  EXPECT_EQ(raster[15].substr(0, 16), std::string(16, '#')) << "the cursor row";
  EXPECT_EQ(raster[0].substr(0, 16), std::string(16, ' '));
  // Four ticks of 100 ms are not enough; the fifth makes 500 ms and flips the phase.
  for (int tick = 0; tick < 4; ++tick) host_.Interval(Running);
  EXPECT_EQ(host_.Refresh(), 0);
  host_.Interval(Running);  // phase 0 -> 1: the cell as it is
  // Takes up the first phase change, so the Redraw inside Dots can pass only if the second one
  // asks for drawing again.
  host_.Refresh();
  for (int tick = 0; tick < 5; ++tick) host_.Interval(Running);  // phase 1 -> 0: a block
  raster = Dots();
  for (int row = 0; row < 16; ++row) EXPECT_EQ(raster[row].substr(0, 16), std::string(16, '#'));
}

TEST_F(St7920Panel, SingleStepFillsTheTablesAndTheStepLog) {
  Instructions({0x30, 0x0C, 0x82});
  Words({0xB0A1});
  host_.Start();
  RunPresets(SingleStep);
  testhost::TestComponent& component = host_.component();
  // Three instructions and two data bytes make five steps, with one table update each.
  EXPECT_EQ(component.table_updates(), 5);
  EXPECT_EQ(component.run_log(), component.info_log());
  const testhost::Table registers = component.register_table();
  ASSERT_EQ(registers.size(), 21u);
  EXPECT_EQ(registers[0], (TableRow{-1, L"ST7920F", L"", L""}));
  EXPECT_EQ(registers[2].value, L"0x83");
  const testhost::Table memory = component.memory_table();
  ASSERT_EQ(memory.size(), 1u + 65 + 4 * 17 + 64 * 17);
  EXPECT_EQ(memory[4], (TableRow{1002, L"0x82", L"0xB0A1", L"DDRAM地址0x82中存储的字模地址"}));
  EXPECT_EQ(component.instruction_table().size(), 19u);
}

TEST_F(St7920Panel, AnAbsentColourRepeatsTheOneBefore) {
  testhost::TestHost host("St7920Panel");
  testhost::TestComponent& component = host.component();
  component.SetGroup(0, 300, 150);
  component.SetGroup(1, 295, 145);
  component.SetGroup(2, 290, 140);
  component.SetHexProperty(100, kBackground);
  // Graphics on after reset lights every dot, so frame[1] is sure to be a dot. With only the
  // background colour given, its fill and pen must both repeat that value.
  for (uint8_t byte : {0x0C, 0x34, 0x36}) component.AddPreset(0, byte);
  host.Start();
  while (!component.queue().empty()) host.Step(Running);
  ASSERT_EQ(host.Refresh(), 1);
  const Frame frame = component.last_frame();
  EXPECT_EQ(testhost::GroupText(frame[1]),
            "group 2 at (9.6, 4.85) pen {0 1 0x204020} fill {0 0x204020}");
}

}  // namespace
