// The single-LED model library through the test host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"

namespace {

using testhost::TestComponent;
using testhost::TestHost;

// Pin "2" named "LED"; group 1 at (-10, -10), group 2 at (-40, -30).
void SetUpSymbol(TestComponent& component) {
  // Pin "1" is never the LED input. It is here so a test can send a sample from a pin that must
  // not change the light.
  component.AddPin(L"1", L"GND");
  component.AddPin(L"2", L"LED");
  // Group 0 is the reference for the offsets above: 90 - 100 = -10 and 40 - 50 = -10 for group 1,
  // 60 - 100 = -40 and 20 - 50 = -30 for group 2.
  component.SetGroup(0, 100, 50);
  component.SetGroup(1, 90, 40);
  component.SetGroup(2, 60, 20);
  component.SetHexProperty(100, 0x111111);
}

// Expects a refresh to draw exactly one new frame, then returns that frame as text. The
// expectation is not fatal, so after a failure the caller still compares whatever frame was drawn
// last.
std::vector<std::string> Redraw(TestHost& host) {
  EXPECT_EQ(host.Refresh(), 1);
  return testhost::FrameText(host.component().last_frame());
}

TEST(SoloIndicator, ALitLedShowsItsTextBesideTheBody) {
  TestHost host("SoloIndicator");
  SetUpSymbol(host.component());
  host.component().SetProperty(102, L"Text", L"运行");
  host.Start();
  EXPECT_EQ(Redraw(host), std::vector<std::string>{"group 1 at (60, 0) fill {0 0x111111}"})
      << "drawn dark before the first record";
  // Property 103 is not set here, so the LED is active low and level 0 lights it.
  EXPECT_EQ(host.Step(Running, {{L"2", 2, 0}}), 1);
  EXPECT_EQ(Redraw(host), (std::vector<std::string>{
                              "group 1 at (60, 0) fill {0 0x111111}",
                              "group 2 at (36, -5) text {\"运行\" 0x00F600}",
                          }));
}

TEST(SoloIndicator, PropertiesSetTheTextColourAndTheActiveLevel) {
  // A null colour or active level means the property is never added, so the library's default
  // stays in force: text colour 0x00F600 and active low.
  struct Case {
    const wchar_t* colour;        // property 101
    const wchar_t* active_level;  // property 103
    BYTE level;
    const char* light;  // the second group drawn, or "" when dark
  };
  const Case cases[] = {
      {L"0000FF", nullptr, 0, "group 2 at (36, -5) text {\"\" 0x0000FF}"},
      {nullptr, nullptr, 1, ""},
      {nullptr, L"高", 1, "group 2 at (36, -5) text {\"\" 0x00F600}"},
      {nullptr, L"高", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.light);
    TestHost host("SoloIndicator");
    SetUpSymbol(host.component());
    if (c.colour != nullptr) {
      host.component().SetProperty(101, L"Colour", c.colour, testhost::PropertyKind::kHexadecimal);
    }
    if (c.active_level != nullptr) host.component().SetProperty(103, L"Active", c.active_level);
    host.Start();
    // Uses up the dark frame drawn at start, so the Redraw below can only be answered by the
    // record from the step.
    host.Refresh();
    EXPECT_EQ(host.Step(Running, {{L"2", 2, c.level}}), 1);
    const std::vector<std::string> frame = Redraw(host);
    // A dark LED draws group 1 alone, so the size is checked before frame[1] is read and a dark
    // frame compares as "".
    EXPECT_EQ(frame.size() > 1 ? frame[1] : "", c.light);
  }
}

// A record is queued when the level of pin "2" differs from the last one seen. The first sample
// counts as a change even though level 1 leaves the LED dark.
TEST(SoloIndicator, TheSameLevelTwiceQueuesOneRecord) {
  TestHost host("SoloIndicator");
  SetUpSymbol(host.component());
  host.Start();
  EXPECT_EQ(host.Step(Running, {{L"2", 2, 1}}), 1);
  EXPECT_EQ(host.Step(Running, {{L"2", 2, 1}}), 0);
  EXPECT_EQ(host.Step(Running, {{L"1", 2, 0}}), 0) << "another pin's sample reads the same level";
  EXPECT_EQ(host.component().consumed().size(), 1u);
}

}  // namespace
