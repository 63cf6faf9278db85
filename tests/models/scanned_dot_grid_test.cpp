// The directly scanned dot matrix through the test host: columns selected
// one after another on "1" to "8", their row bytes on "A" (the top row) to
// "H"; the picture read back as a raster of the drawn dots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"

namespace {

using testhost::Frame;
using testhost::PinSample;
using testhost::TestComponent;
using testhost::TestHost;

constexpr COLORREF kLitFill = 0x00FF00;
const wchar_t* const kRowPins[] = {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H"};

// Row pins 1 to `rows`, select pins "1" to `columns` numbered from 9; group
// 2 at (-10, -20), so the dots lie from (-5, -15) at a pitch of 18.
void SetUpMatrix(TestComponent& component, int columns, int rows) {
  for (int row = 0; row < rows; ++row) component.AddPin(std::to_wstring(row + 1), kRowPins[row]);
  for (int column = 1; column <= columns; ++column) {
    component.AddPin(std::to_wstring(8 + column), std::to_wstring(column));
  }
  component.SetGroup(0, 300, 300);
  component.SetGroup(1, 295, 295);
  component.SetGroup(2, 290, 280);
  component.SetGroup(3, 290, 280);
  const COLORREF colours[] = {0x202020, kLitFill, 0x00C000, 0x004000, 0x003000};
  for (int i = 0; i < 5; ++i) component.SetHexProperty(100 + i, colours[i]);
}

// Column `column` (from 0) of `columns` selected by a low line, the others
// high, and the row byte on the `rows` row pins.
std::vector<PinSample> ColumnSample(int column, uint8_t byte, int columns = 8, int rows = 8) {
  std::vector<PinSample> samples;
  for (int row = 0; row < rows; ++row) {
    samples.push_back({std::to_wstring(row + 1), 2, static_cast<BYTE>(byte >> row & 1)});
  }
  for (int select = 0; select < columns; ++select) {
    samples.push_back(
        {std::to_wstring(9 + select), 2, static_cast<BYTE>(select == column ? 0 : 1)});
  }
  return samples;
}

std::vector<std::string> Raster(const Frame& frame, INT group, int columns, int rows) {
  return testhost::DotRaster(frame, group, -5, -15, 18, columns, rows, kLitFill);
}

// Scans the columns once and starts the next round: the cycle of
// columns + 1 steps ends and draws.
void Scan(TestHost& host, const std::vector<uint8_t>& columns, int rows) {
  const int count = static_cast<int>(columns.size());
  for (int step = 0; step <= count; ++step) {
    const int column = step % count;
    EXPECT_EQ(host.Step(Running, ColumnSample(column, columns[column], count, rows)),
              step == count ? 1 : 0);
  }
}

TEST(ScannedDotGrid, AnEightByEightScanShowsItsPictureRowAOnTop) {
  TestHost host("ScannedDotGrid");
  SetUpMatrix(host.component(), 8, 8);
  host.Start();
  EXPECT_EQ(host.Refresh(), 0) << "nothing drawn before the first cycle ends";
  Scan(host, {0x3C, 0x42, 0x95, 0xA1, 0xA1, 0x95, 0x42, 0x3C}, 8);
  ASSERT_EQ(host.Refresh(), 1);
  EXPECT_EQ(Raster(host.component().last_frame(), 2, 8, 8),
            (std::vector<std::string>{"..####..", ".#....#.", "#.#..#.#", "#......#", "#.#..#.#",
                                      "#..##..#", ".#....#.", "..####.."}));
  EXPECT_EQ(testhost::GroupText(host.component().last_frame()[0]),
            "group 1 at (-5, -5) fill {0 0x202020}");
}

// The 5 x 7 font's A, columns 0x7E, 0x11, 0x11, 0x11, 0x7E.
TEST(ScannedDotGrid, AFiveBySevenScanShowsALetter) {
  TestHost host("ScannedDotGrid");
  SetUpMatrix(host.component(), 5, 7);
  host.component().SetProperty(5, L"SimParam", L"5X7");
  host.Start();
  Scan(host, {0x7E, 0x11, 0x11, 0x11, 0x7E}, 7);
  ASSERT_EQ(host.Refresh(), 1);
  const Frame frame = host.component().last_frame();
  EXPECT_EQ(frame.size(), 1u + 5 * 7);
  EXPECT_EQ(Raster(frame, 2, 5, 7), (std::vector<std::string>{".###.", "#...#", "#...#", "#...#",
                                                              "#####", "#...#", "#...#"}));
}

// Pre-set words, each taken for a whole cycle of the 5 x 7 matrix: the
// select byte is bits 15..8 for both sizes.
TEST(ScannedDotGrid, ColumnsWithActiveSelectsTakeTheRowByte) {
  const struct {
    const wchar_t* size;
    const wchar_t* anode;
    uint16_t word;
    std::vector<std::string> raster;
  } cases[] = {
      {L"5X7", nullptr, 0xFE7F, {"#....", "#....", "#....", "#....", "#....", "#....", "#...."}},
      {L"5X7", nullptr, 0xF601, {"#..#.", ".....", ".....", ".....", ".....", ".....", "....."}},
      {L"5X7", L"共阳", 0x0A7E, {".#.#.", ".....", ".....", ".....", ".....", ".....", "....."}},
      {L"8X8",
       nullptr,
       0x7F80,
       {"........", "........", "........", "........", "........", "........", "........",
        ".......#"}},
  };
  for (const auto& c : cases) {
    TestHost host("ScannedDotGrid");
    SetUpMatrix(host.component(), 8, 8);
    host.component().SetProperty(5, L"SimParam", c.size);
    if (c.anode != nullptr) host.component().SetProperty(106, L"Anode", c.anode);
    const bool small = c.size[0] == L'5';
    for (int i = 0; i < (small ? 6 : 9); ++i) host.component().AddPreset(1, c.word);
    host.Start();
    for (int i = 0; i < (small ? 6 : 9); ++i) host.Step(Running);
    ASSERT_EQ(host.Refresh(), 1);
    EXPECT_EQ(Raster(host.component().last_frame(), 2, small ? 5 : 8, small ? 7 : 8), c.raster)
        << std::hex << c.word;
  }
}

TEST(ScannedDotGrid, SquareDotsAreGroupThree) {
  TestHost host("ScannedDotGrid");
  SetUpMatrix(host.component(), 8, 8);
  host.component().SetProperty(105, L"Shape", L"方形");
  host.Start();
  for (int i = 0; i < 9; ++i) host.Step(Running);
  ASSERT_EQ(host.Refresh(), 1);
  const Frame frame = host.component().last_frame();
  ASSERT_EQ(frame.size(), 65u);
  for (size_t i = 1; i < frame.size(); ++i) EXPECT_EQ(frame[i].group, 3);
}

// A step without a word clears every column of a common-cathode matrix at
// once; a common-anode one keeps its dots until the next cycle starts.
TEST(ScannedDotGrid, AStepWithoutAWordClearsOnlyCommonCathodeColumns) {
  for (const wchar_t* anode : {L"", L"共阳"}) {
    TestHost host("ScannedDotGrid");
    SetUpMatrix(host.component(), 5, 7);
    host.component().SetProperty(5, L"SimParam", L"5X7");
    host.component().SetProperty(106, L"Anode", anode);
    const bool cathode = anode[0] == 0;
    host.component().AddPreset(1, cathode ? 0xFE7F : 0x0100);
    host.Start();
    for (int i = 0; i < 6; ++i) host.Step(Running);
    ASSERT_EQ(host.Refresh(), 1);
    EXPECT_EQ(Raster(host.component().last_frame(), 2, 1, 7)[0], cathode ? "." : "#");
  }
}

TEST(ScannedDotGrid, WithoutPinHTheTopBitIsNoRow) {
  TestHost host("ScannedDotGrid");
  SetUpMatrix(host.component(), 8, 7);
  host.Start();
  host.Step(Running, ColumnSample(0, 0xFF, 8, 7));
  EXPECT_EQ(host.component().consumed().back().lldata, 0xFE7F);
}

}  // namespace
