// The bar graph model library through the test host: levels on pins "1" to
// "4" and pre-set rows in, lit and dark bars out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"

namespace {

using testhost::PinSample;
using testhost::TestComponent;
using testhost::TestHost;

// SetUpSymbol gives this fill to colour 101 only, and the other four colours differ from it, so
// Bars() can tell a lit bar from a dark one by the fill alone.
constexpr COLORREF kLitFill = 0x00FF00;

// Pins "1" to `pins`; group 1 at (-10, -10), group 2 at (-40, -30); the five
// colours 100 to 104.
void SetUpSymbol(TestComponent& component, int pins = 4) {
  // Pin numbers are text and start at "1". A smaller `pins` leaves out the highest numbers, so 3
  // gives a symbol without pin "4".
  for (int pin = 1; pin <= pins; ++pin) {
    component.AddPin(std::to_wstring(pin), L"Q" + std::to_wstring(pin));
  }
  // Group 0 is the origin the others are measured from: group 1 lands at 90 - 100 = -10 and 290 -
  // 300 = -10, group 2 at 60 - 100 = -40 and 270 - 300 = -30.
  component.SetGroup(0, 100, 300);
  component.SetGroup(1, 90, 290);
  component.SetGroup(2, 60, 270);
  // In order: body fill, lit fill, lit pen, dark fill, dark pen.
  const COLORREF colours[] = {0x111111, kLitFill, 0x00AA00, 0x003300, 0x002200};
  for (int i = 0; i < 5; ++i) component.SetHexProperty(100 + i, colours[i]);
}

// Levels of pins "1" to "4", sampled by the module's periodic report.
std::vector<PinSample> Levels(int p1, int p2, int p3, int p4) {
  return {{L"1", 2, static_cast<BYTE>(p1)}, {L"2", 2, static_cast<BYTE>(p2)},
          {L"3", 2, static_cast<BYTE>(p3)}, {L"4", 2, static_cast<BYTE>(p4)}};
}

// Bars 1 (lowest) to 15 of a new frame, in drawing order: '#' lit, '.' dark.
std::string Bars(TestHost& host) {
  // Refresh() has to draw a new frame here, because last_frame() is read straight after it. A
  // second call to Bars() therefore needs a new record first.
  EXPECT_EQ(host.Refresh(), 1);
  std::string bars;
  for (const testhost::DrawnGroup& drawn : host.component().last_frame()) {
    // Group 1 is the body and is skipped, so the text has one character per bar.
    if (drawn.group == 2) bars += drawn.fill->color == kLitFill ? '#' : '.';
  }
  return bars;
}

TEST(BarGraphLeds, BarKLightsFromValueK) {
  struct Case {
    int levels[4];  // pins "1" to "4"
    bool invert;
    const char* bars;
  };
  // Pin "1" is the lowest bit: levels {1, 0, 1, 0} make 1 + 4 = 5 and light five bars. Inverted,
  // the value is 15 - 5 = 10, and {0, 0, 0, 1} is 8.
  const Case cases[] = {
      {{1, 0, 1, 0}, false, "#####.........."}, {{1, 0, 1, 0}, true, "##########....."},
      {{1, 1, 1, 1}, false, "###############"}, {{0, 0, 0, 0}, false, "..............."},
      {{1, 1, 1, 1}, true, "..............."},  {{0, 0, 0, 1}, false, "########......."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bars);
    TestHost host("BarGraphLeds");
    SetUpSymbol(host.component());
    if (c.invert) {
      host.component().SetProperty(105, L"Invert", L"1", testhost::PropertyKind::kBoolean);
    }
    host.Start();
    EXPECT_EQ(host.Step(Running, Levels(c.levels[0], c.levels[1], c.levels[2], c.levels[3])), 1);
    EXPECT_EQ(Bars(host), c.bars);
  }
}

TEST(BarGraphLeds, DrawsTheBodyThenFifteenBarsFromTheBottomUp) {
  TestHost host("BarGraphLeds");
  SetUpSymbol(host.component());
  host.Start();
  host.Step(Running, Levels(1, 0, 0, 0));
  ASSERT_EQ(host.Refresh(), 1);
  const std::vector<std::string> lines = testhost::FrameText(host.component().last_frame());
  // The body plus 15 bars. This is an ASSERT because the lines below index up to 15.
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], "group 1 at (-10, -10) fill {0 0x111111}");
  // Bars are 15 units apart: bar 1 is at y 190.05, bar 2 at 175.05 and bar 15 at 190.05 - 14 * 15
  // = -19.95. With value 1 only the first has the lit colours.
  EXPECT_EQ(lines[1],
            "group 2 at (-30, 190.05) pen {0 1 0x00AA00} fill {0 0x00FF00} text {\"\" 0x000000}");
  EXPECT_EQ(lines[2],
            "group 2 at (-30, 175.05) pen {0 1 0x002200} fill {0 0x003300} text {\"\" 0x000000}");
  EXPECT_EQ(lines[15],
            "group 2 at (-30, -19.95) pen {0 1 0x002200} fill {0 0x003300} text {\"\" 0x000000}");
}

TEST(BarGraphLeds, NothingIsDrawnBeforeTheFirstRecord) {
  TestHost host("BarGraphLeds");
  SetUpSymbol(host.component());
  host.Start();
  EXPECT_EQ(host.interval(), 10);
  EXPECT_EQ(host.Interval(Running), 0);
  EXPECT_EQ(host.Step(Running), 0) << "no input, no record";
  EXPECT_EQ(host.Refresh(), 0);
  EXPECT_TRUE(host.component().frames().empty());
}

TEST(BarGraphLeds, QueuesAValueOnlyWhenItChanges) {
  TestHost host("BarGraphLeds");
  SetUpSymbol(host.component());
  host.Start();
  EXPECT_EQ(host.Step(Running, Levels(0, 0, 0, 0)), 1) << "the first read is queued, even 0";
  EXPECT_EQ(host.Step(Running, Levels(0, 0, 0, 0)), 0);
  // Pin "2" alone is bit 1, so the value queued is 2.
  EXPECT_EQ(host.Step(Running, Levels(0, 1, 0, 0)), 1);
  const std::vector<PRODATA> consumed = host.component().consumed();
  // Three steps leave two records, since the repeated 0 was not queued.
  ASSERT_EQ(consumed.size(), 2u);
  EXPECT_EQ(consumed[0].type, 1);
  EXPECT_EQ(consumed[0].lldata, 0);
  EXPECT_EQ(consumed[1].lldata, 2);
  EXPECT_EQ(Bars(host), "##.............");
}

TEST(BarGraphLeds, PresetRowsAreShownAndAMissingPinQueuesNothing) {
  TestHost host("BarGraphLeds");
  SetUpSymbol(host.component(), 3);
  // 0x17 is 1 0111 in binary; its low four bits are 7, hence seven lit bars below.
  host.component().AddPreset(1, 0x17);
  host.Start();
  EXPECT_EQ(host.Step(Running, {{L"1", 2, 1}}), 1) << "the row";
  EXPECT_EQ(host.Step(Running, {{L"1", 2, 0}}), 0) << "pin \"4\" is missing: no value";
  EXPECT_EQ(Bars(host), "#######........") << "the row's low four bits";
}

}  // namespace
