// The PCD8544 panel model library, loaded through the test host: bits on
// SDIN clocked by SCK while SCE# is low, and pre-set rows in; log lines and
// the 84 x 48 dots of the panel out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"
#include "tests/models/page_glyph.h"

namespace {

using testhost::Frame;
using testhost::PinSample;
using Raster = std::vector<std::string>;

// Must equal the colour that SetUpPanel writes to property 101; the raster marks a dot as lit by
// this fill.
constexpr COLORREF kLitFill = 0x202020;
// Where the first dot is drawn: group 2 lies at (-10, -10) from group 0, and the dots begin 18
// right and 19 down from there, at (8, 9).
constexpr double kDotsX = -10 + 18;
constexpr double kDotsY = -10 + 19;

// Pins: 1 SCE#, 2 SCK, 3 SDIN, 4 D/C, 5 RES#.
void SetUpPanel(testhost::TestComponent& component, INT reset_remote = 0) {
  // The reference that the log lines show in brackets.
  component.SetProperty(2, L"Ref", L"LCD6");
  component.AddPin(L"1", L"SCE#", 0, 0, 1);
  component.AddPin(L"2", L"SCK", 0, 0, 2);
  component.AddPin(L"3", L"SDIN", 0, 0, 3);
  component.AddPin(L"4", L"D/C", 0, 0, 4);
  // A non-zero `reset_remote` puts RES# on the module, and only then does its level hold the
  // controller. With 0 the pin's samples have no effect.
  component.AddPin(L"5", L"RES#", 0, 0, reset_remote);
  component.SetGroup(0, 200, 150);
  component.SetGroup(1, 195, 145);
  component.SetGroup(2, 190, 140);
  const COLORREF colours[] = {0x80C080, kLitFill, 0x101010, 0x70B070, 0x60A060};
  for (int i = 0; i < 5; ++i) component.SetHexProperty(100 + i, colours[i]);
}

// The samples of one SCK rising edge with SCE# low: SDIN and D/C as given,
// RES# high.
std::vector<PinSample> Clock(int bit, int dc = 0, BYTE sce = 0) {
  // One such set of samples is one clock; the steps need no low SCK between them. Tests change
  // single levels by index, SCK at 1 and RES# at 4, so the order must stay.
  return {{L"1", 4, sce},
          {L"2", 4, 1},
          {L"3", 4, static_cast<BYTE>(bit)},
          {L"4", 4, static_cast<BYTE>(dc)},
          {L"5", 4, 1}};
}

void SendByte(testhost::TestHost& host, uint8_t byte, int dc) {
  // The highest bit goes first, and D/C has the same level on all eight clocks.
  for (int bit = 7; bit >= 0; --bit) host.Step(Running, Clock((byte >> bit) & 1, dc));
}

Raster Dots(testhost::TestHost& host) {
  EXPECT_EQ(host.Refresh(), 1);
  // Lit and unlit dots are both drawn, so a switched-on display gives 4032 dots plus the panel. Do
  // not use this helper while the display is off, when the frame holds the panel alone.
  EXPECT_EQ(host.component().last_frame().size(), 1u + 84 * 48) << "every dot is drawn";
  return testhost::DotRaster(host.component().last_frame(), 2, kDotsX, kDotsY, 2.3, 84, 48,
                             kLitFill);
}

TEST(Pcd8544Panel, EightClocksMakeOneByteWithTheLevelOfDc) {
  testhost::TestHost host("Pcd8544Panel");
  SetUpPanel(host.component());
  host.Start();
  const int bits[] = {1, 0, 1, 0, 0, 1, 0, 1};
  // The first seven clocks queue nothing; the eighth completes the byte and Step returns 1.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(host.Step(SingleStep, Clock(bits[i], 1)), i == 7 ? 1 : 0);
  const std::vector<PRODATA> consumed = host.component().consumed();
  ASSERT_EQ(consumed.size(), 1u);
  // The record type is the level of D/C: 1 for data here, 0 for a command.
  EXPECT_EQ(consumed[0].type, 1);
  EXPECT_EQ(consumed[0].lldata, 0xA5);
  EXPECT_EQ(host.component().info_log(),
            std::vector<std::wstring>{L"【LCD6】【0xA5】写入数据到显存（Write display data）"});
  EXPECT_EQ(host.component().run_log(), host.component().info_log());
  // Two heading rows come before the cells, so index 2 is cell 0, where the first data byte goes.
  EXPECT_EQ(host.component().memory_table()[2].value, L"0xA5");
}

struct ReceiverCase {
  const char* what;
  INT reset_remote;
  std::vector<std::vector<PinSample>> steps;
  std::vector<INT64> bytes;  // the records queued, in order
};

TEST(Pcd8544Panel, TheReceiverTakesBitsOnlyWhileSelected) {
  const std::vector<PinSample> deselect = {{L"1", 4, 1}, {L"2", 4, 0}};
  std::vector<std::vector<PinSample>> seven_ones(7, Clock(1));
  std::vector<std::vector<PinSample>> partial_then_full = seven_ones;
  partial_then_full.push_back(deselect);
  // Eight clocks with only the last bit set give 0x01. Had the seven ones been kept, the first of
  // these clocks would have completed 0xFE instead.
  for (int i = 0; i < 8; ++i) partial_then_full.push_back(Clock(i == 7));
  std::vector<std::vector<PinSample>> high_sce(8, Clock(1, 0, 1));
  std::vector<std::vector<PinSample>> low_clock(8, Clock(1));
  for (auto& samples : low_clock) samples[1].level = 0;
  std::vector<std::vector<PinSample>> reset_low(8, Clock(1));
  for (auto& samples : reset_low) samples[4].level = 0;
  std::vector<std::vector<PinSample>> select_once = {Clock(1)};
  // Samples only SCK and SDIN, so the byte completes only if the receiver remembers that SCE# was
  // low on the first clock.
  for (int i = 0; i < 7; ++i) select_once.push_back({{L"2", 4, 1}, {L"3", 4, 1}});
  const ReceiverCase cases[] = {
      {"deselecting drops a partial byte", 0, partial_then_full, {0x01}},
      {"clocks while SCE# is high shift nothing", 0, high_sce, {}},
      {"SCK low is no clock", 0, low_clock, {}},
      {"RES# on the module reading low holds the controller", 7, reset_low, {}},
      {"RES# not on the module does not matter", 0, reset_low, {0xFF}},
      {"the selection stays until SCE# is sampled again", 0, select_once, {0xFF}},
  };
  for (const ReceiverCase& c : cases) {
    SCOPED_TRACE(c.what);
    testhost::TestHost host("Pcd8544Panel");
    SetUpPanel(host.component(), c.reset_remote);
    host.component().ConnectModule();
    host.Start();
    for (const auto& samples : c.steps) host.Step(Running, samples);
    std::vector<INT64> bytes;
    for (const PRODATA& record : host.component().consumed()) bytes.push_back(record.lldata);
    EXPECT_EQ(bytes, c.bytes);
  }
}

// The counterpart of the case above where RES# is low on the module: with the same wiring and a
// high level the byte arrives, as a command because D/C is low.
TEST(Pcd8544Panel, RemoteResetReadingHighLetsTheBitsIn) {
  testhost::TestHost host("Pcd8544Panel");
  SetUpPanel(host.component(), 7);
  host.component().ConnectModule();
  host.Start();
  SendByte(host, 0x3C, 0);
  ASSERT_EQ(host.component().consumed().size(), 1u);
  EXPECT_EQ(host.component().consumed()[0].lldata, 0x3C);
  EXPECT_EQ(host.component().consumed()[0].type, 0);
}

// The datasheet's initialisation and a letter at X 10, bank 2, sent bit by
// bit.
TEST(Pcd8544Panel, ALetterWrittenAfterTheInitialisationShowsWhereItWasAddressed) {
  testhost::TestHost host("Pcd8544Panel");
  SetUpPanel(host.component());
  host.Start();
  ASSERT_EQ(host.Refresh(), 1);
  // Refresh still draws when powered down, but the frame has one entry and no dots.
  EXPECT_EQ(host.component().last_frame().size(), 1u) << "powered down: the panel alone";
  // 0x21 to 0x0C set up the controller, ending in the basic set with normal display. 0x8A is then
  // X 10 and 0x42 bank 2; in the extended set 0x8A would set the voltage instead.
  for (uint8_t command : {0x21, 0xB1, 0x04, 0x14, 0x20, 0x0C, 0x8A, 0x42}) {
    SendByte(host, command, 0);
  }
  for (uint8_t column : page_glyph::kLetterAColumns) SendByte(host, column, 1);
  const Raster raster = Dots(host);
  // Bank 2 begins at dot row 2 * 8 = 16, and the five columns follow from X 10 because X advances
  // with each byte.
  EXPECT_EQ(page_glyph::Cut(raster, 16, 10), page_glyph::kLetterARows);
  // The row above and the ten columns to the left must stay dark, so a letter spread beyond its
  // place is noticed.
  EXPECT_EQ(raster[15], std::string(84, '.'));
  EXPECT_EQ(raster[16].substr(0, 10), std::string(10, '.'));
}

// The display configurations of D and E over a byte 0x0F at cell 0.
TEST(Pcd8544Panel, DisplayModesFollowDAndE) {
  // `control` is 0x08 plus 4 for D and 1 for E. `elsewhere` is the last dot of the display, in a
  // cell that was not written and holds 0.
  struct Case {
    INT64 control;
    bool drawn;
    const char* column0;  // rows 0 to 7 of column 0
    char elsewhere;
  };
  // Bit 0 is the top dot, so 0x0F lights the upper four rows in normal display. D and E together
  // invert this, which also lights the empty cells, and E alone lights dots whatever the memory
  // holds.
  const Case cases[] = {
      {0x08, false, "", ' '},
      {0x0C, true, "####....", '.'},
      {0x09, true, "########", '#'},
      {0x0D, true, "....####", '#'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    testhost::TestHost host("Pcd8544Panel");
    SetUpPanel(host.component());
    // Function set 0x20 goes first because the controller starts powered down, and no dots would
    // be drawn in any mode.
    for (INT64 command : {INT64{0x20}, c.control}) host.component().AddPreset(0, command);
    host.component().AddPreset(1, 0x0F);
    host.Start();
    while (!host.component().queue().empty()) host.Step(Running);
    ASSERT_EQ(host.Refresh(), 1);
    const Frame frame = host.component().last_frame();
    ASSERT_EQ(frame.size(), c.drawn ? 1u + 84 * 48 : 1u);
    // With the display blank there are no dots to build a raster from.
    if (!c.drawn) continue;
    const Raster raster = testhost::DotRaster(frame, 2, kDotsX, kDotsY, 2.3, 84, 48, kLitFill);
    std::string column0;
    for (int row = 0; row < 8; ++row) column0 += raster[row][0];
    EXPECT_EQ(column0, c.column0);
    EXPECT_EQ(raster[47][83], c.elsewhere);
  }
}

TEST(Pcd8544Panel, DrawsThePanelAndEachDotInItsColours) {
  testhost::TestHost host("Pcd8544Panel");
  SetUpPanel(host.component());
  // Nothing is written to the memory, so the dots compared below are unlit and have the unlit pen
  // and fill.
  for (INT64 command : {0x20, 0x0C}) host.component().AddPreset(0, command);
  host.Start();
  while (!host.component().queue().empty()) host.Step(Running);
  ASSERT_EQ(host.Refresh(), 1);
  const Frame frame = host.component().last_frame();
  EXPECT_EQ(testhost::GroupText(frame[0]), "group 1 at (5, 5) fill {0 0x80C080}");
  EXPECT_EQ(testhost::GroupText(frame[1]),
            "group 2 at (8, 9) pen {0 1 0x60A060} fill {0 0x70B070}");
  // The second dot has the same x and lies one pitch lower, 9 + 2.3 = 11.3, so drawing goes down a
  // cell before moving on to the next column.
  EXPECT_EQ(testhost::GroupText(frame[2]),
            "group 2 at (8, 11.3) pen {0 1 0x60A060} fill {0 0x70B070}")
      << "a cell's eight dots, top first";
  EXPECT_EQ(host.interval(), -1);
}

}  // namespace
