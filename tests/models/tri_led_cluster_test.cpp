// The three-LED model library through the test host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"

namespace {

using testhost::PinSample;
using testhost::TestComponent;
using testhost::TestHost;

// Pins "1" to "3"; group 1 at (-10, -10), group 2 at (-40, -30); colours 100
// (body), 101 to 103 (lit LEDs of pins "1" to "3") and 104 (pen).
void SetUpSymbol(TestComponent& component) {
  // Pins are named "1" to "3" to match the names in Levels; a sample under another name would not
  // belong to a pin added here.
  for (int pin = 1; pin <= 3; ++pin) component.AddPin(std::to_wstring(pin), L"K");
  component.SetGroup(0, 200, 100);
  component.SetGroup(1, 190, 90);
  component.SetGroup(2, 160, 70);
  const COLORREF colours[] = {0x111111, 0x0000F1, 0x0000F2, 0x0000F3, 0x222222};
  // Colours land in properties 100 to 104 by index. Every value is different, so a fill or pen in
  // a frame line shows which property it came from: 0x0000F3 can only be property 103.
  for (int i = 0; i < 5; ++i) component.SetHexProperty(100 + i, colours[i]);
}

// Builds one kind-2 sample per pin, in pin order, so a test can write a step's input as three
// numbers.
std::vector<PinSample> Levels(int p1, int p2, int p3) {
  return {{L"1", 2, static_cast<BYTE>(p1)}, {L"2", 2, static_cast<BYTE>(p2)},
          {L"3", 2, static_cast<BYTE>(p3)}};
}

// Call it only when a redraw is due: it expects Refresh to return 1. The check is an EXPECT, so
// after a failure the last frame is still turned into text for the caller.
std::vector<std::string> Redraw(TestHost& host) {
  EXPECT_EQ(host.Refresh(), 1);
  return testhost::FrameText(host.component().last_frame());
}

TEST(TriLedCluster, AllPinsLowLightAllThreeWhenActiveLow) {
  TestHost host("TriLedCluster");
  SetUpSymbol(host.component());
  host.Start();
  EXPECT_EQ(host.Step(Running, Levels(0, 0, 0)), 1);
  // Property 105 is not set here, and low levels light all three LEDs. They are drawn from pin "3"
  // on the left to pin "1" on the right, 50 apart, the first at -40 + 5 = -35.
  EXPECT_EQ(Redraw(host), (std::vector<std::string>{
                              "group 1 at (-10, -10) fill {0 0x111111}",
                              "group 2 at (-35, -25) pen {0 1 0x222222} fill {0 0x0000F3}",
                              "group 2 at (15, -25) pen {0 1 0x222222} fill {0 0x0000F2}",
                              "group 2 at (65, -25) pen {0 1 0x222222} fill {0 0x0000F1}",
                          }));
}

TEST(TriLedCluster, AnLedLightsWhenItsLevelIsTheActiveOne) {
  struct Case {
    const wchar_t* active_level;  // property 105
    int levels[3];                // pins "1" to "3"
    const char* lit;              // LEDs of pins "3", "2", "1", left to right
  };
  // With levels 1, 0, 1 only pin "2" is low, so active low gives ".#." and active high the
  // reverse. An unset property acts like 低, and blanks around 高 do not matter.
  const Case cases[] = {
      {nullptr, {1, 0, 1}, ".#."},
      {L"低", {1, 0, 1}, ".#."},
      {L"高", {1, 0, 1}, "#.#"},
      {L" 高 ", {0, 0, 1}, "#.."},
      {L"高", {0, 0, 0}, "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lit);
    TestHost host("TriLedCluster");
    SetUpSymbol(host.component());
    // A null level leaves property 105 unset, which is a different case from setting it to 低,
    // though both expect the same LEDs.
    if (c.active_level != nullptr) host.component().SetProperty(105, L"Active", c.active_level);
    host.Start();
    host.Step(Running, Levels(c.levels[0], c.levels[1], c.levels[2]));
    // A fatal check, because the loop below would otherwise read a frame that this refresh did not
    // produce.
    ASSERT_EQ(host.Refresh(), 1);
    std::string lit;
    for (const testhost::DrawnGroup& drawn : host.component().last_frame()) {
      // A dark LED keeps the group's own fill.
      if (drawn.group == 2) lit += drawn.fill.has_value() ? '#' : '.';
    }
    EXPECT_EQ(lit, c.lit);
  }
}

TEST(TriLedCluster, EveryStepCountsAsWorkAndNothingIsDrawnBeforeARecord) {
  TestHost host("TriLedCluster");
  SetUpSymbol(host.component());
  host.Start();
  EXPECT_EQ(host.interval(), -1);
  // A step without samples or presets still returns 1, yet it leaves no record, so the refresh
  // after it has nothing to draw.
  EXPECT_EQ(host.Step(Running), 1);
  EXPECT_EQ(host.Refresh(), 0);
  EXPECT_EQ(host.Step(Running, Levels(1, 1, 1)), 1);
  EXPECT_EQ(host.Step(Running, Levels(1, 1, 1)), 1) << "the same levels queue nothing";
  EXPECT_EQ(host.component().consumed().size(), 1u);
  // The record packs the levels with pin "1" in bit 0: 1 + 2 + 4 = 7. The second, equal step adds
  // no record, hence the size of 1.
  EXPECT_EQ(host.component().consumed()[0].lldata, 7);
}

TEST(TriLedCluster, PresetRowsAreShown) {
  TestHost host("TriLedCluster");
  SetUpSymbol(host.component());
  host.component().SetProperty(105, L"Active", L"高");
  host.component().AddPreset(1, 0x0C);  // low three bits 100: pin "3" only
  host.Start();
  // No samples are passed, so the preset row is the only source of levels for this step.
  host.Step(Running);
  const std::vector<std::string> frame = Redraw(host);
  ASSERT_EQ(frame.size(), 4u);
  EXPECT_EQ(frame[1], "group 2 at (-35, -25) pen {0 1 0x222222} fill {0 0x0000F3}");
  // A dark LED still has its pen, and the fill part of the text is missing altogether.
  EXPECT_EQ(frame[2], "group 2 at (15, -25) pen {0 1 0x222222}");
  EXPECT_EQ(frame[3], "group 2 at (65, -25) pen {0 1 0x222222}");
}

}  // namespace
