// The code word display library through the test host: pre-set rows in;
// the last three values drawn as bit groups or hexadecimal out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_convert.h"
#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"

namespace {

using testhost::TestComponent;
using testhost::TestHost;

// A line in bit groups: 32 bits in eight groups of four, also what a line shows until a row
// reaches it.
const std::string kZeroGroups = "0000 0000 0000 0000 0000 0000 0000 0000";
// A hexadecimal line is 54 blanks and then "hhhh hhhh " with its trailing blank, 64 characters in
// all, so every expected hexadecimal text needs this prefix.
const std::string kBlanks(54, ' ');

void SetUpSymbol(TestComponent& component) {
  component.SetGroup(0, 600, 120);
  component.SetGroup(1, 590, 110);
  component.SetGroup(2, 560, 100);
  component.SetGroup(3, 100, 60);
  component.SetHexProperty(100, 0x404040);
  component.SetHexProperty(101, 0x0000FF);
  component.SetHexProperty(103, 0x00FF00);
  component.SetHexProperty(105, 0xFF0000);
}

// The three lines drawn, oldest first.
std::vector<std::string> Lines(TestHost& host) {
  // Refresh returns 0 until a row was processed, so call this only after a Step that took one.
  EXPECT_EQ(host.Refresh(), 1);
  std::vector<std::string> lines;
  for (const testhost::DrawnGroup& drawn : host.component().last_frame()) {
    // The body (group 1) and the frame (group 3) are skipped; only group 2 carries text.
    if (drawn.group == 2) lines.push_back(platform::WideToUtf8(drawn.text->text));
  }
  return lines;
}

TEST(CodeWordDisplay, DrawsTheBodyTheThreeLinesAndTheFrame) {
  TestHost host("CodeWordDisplay");
  SetUpSymbol(host.component());
  host.Start();
  EXPECT_EQ(host.interval(), 10);
  EXPECT_EQ(host.Step(Running), 0);
  EXPECT_EQ(host.Refresh(), 0) << "nothing is drawn before the first row";
  host.component().AddPreset(1, 165);
  EXPECT_EQ(host.Step(Running), 1);
  host.Refresh();
  // 165 is 0xA5, so the newest value stands in the bottom line as 1010 0101 while the two lines
  // above still hold zeros.
  EXPECT_EQ(testhost::FrameText(host.component().last_frame()),
            (std::vector<std::string>{
                "group 1 at (0, 0) fill {0 0x404040}",
                "group 2 at (-10, -3.2) text {\"" + kZeroGroups + "\" 0x0000FF}",
                "group 2 at (-10, 23.8) text {\"" + kZeroGroups + "\" 0x0000FF}",
                "group 2 at (-10, 51.8) text {\"0000 0000 0000 0000 0000 0000 1010 0101\" "
                "0x00FF00}",
                // The frame's fill repeats line 3's colour.
                "group 3 at (-56, -14) pen {0 1 0xFF0000} fill {0 0x00FF00}",
            }));
}

TEST(CodeWordDisplay, ShowsTheLastThreeValuesInEitherMode) {
  struct Case {
    const wchar_t* mode;  // property 106; none when null
    std::vector<INT64> rows;
    std::vector<std::string> lines;
  };
  // Four rows push the 1 out, and fewer than three leave zero lines on top. Only the low 32 bits
  // show: 0x7B89ABCDEF gives 89AB CDEF, and -1 gives FFFF FFFF.
  const Case cases[] = {
      {nullptr,
       {1, 2, 3, 4},
       {"0000 0000 0000 0000 0000 0000 0000 0010", "0000 0000 0000 0000 0000 0000 0000 0011",
        "0000 0000 0000 0000 0000 0000 0000 0100"}},
      {L"16", {165}, {kBlanks + "0000 0000 ", kBlanks + "0000 0000 ", kBlanks + "0000 00A5 "}},
      {L"16",
       {INT64{0x7B} << 32 | 0x89ABCDEF, -1},
       {kBlanks + "0000 0000 ", kBlanks + "89AB CDEF ", kBlanks + "FFFF FFFF "}},
      {L"2",
       {INT64{0x7B} << 32 | 0xF00D0001},
       {kZeroGroups, kZeroGroups, "1111 0000 0000 1101 0000 0000 0000 0001"}},
  };
  for (const Case& c : cases) {
    TestHost host("CodeWordDisplay");
    SetUpSymbol(host.component());
    if (c.mode != nullptr) host.component().SetProperty(106, L"Mode", c.mode);
    for (INT64 row : c.rows) host.component().AddPreset(1, row);
    host.Start();
    // Runs until a Step finds no row left, so that all pre-set rows have passed through the three
    // lines before they are read.
    while (host.Step(Running) != 0) {
    }
    EXPECT_EQ(Lines(host), c.lines);
  }
}

}  // namespace
