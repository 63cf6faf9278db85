// The lamp model library through the test host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"

namespace {

using testhost::TestComponent;
using testhost::TestHost;

// Pin "1"; group 1 (the lamp) at (-10, -20).
void SetUpSymbol(TestComponent& component) {
  component.AddPin(L"1", L"A");
  // Group 0 is the origin that drawn offsets are measured from: 40 - 50 = -10 and 30 - 50 = -20.
  component.SetGroup(0, 50, 50);
  component.SetGroup(1, 40, 30);
}

// The lamp's fill colour in a new frame.
COLORREF LampColour(TestHost& host) {
  // Refresh has to deliver a new frame, so call this once after a change; a second call with
  // nothing new would fail here.
  EXPECT_EQ(host.Refresh(), 1);
  const testhost::Frame frame = host.component().last_frame();
  EXPECT_EQ(frame.size(), 1u);
  // EXPECT_EQ does not stop the function, so an empty frame must not be indexed. The fallback
  // equals no colour the tests expect.
  return frame.empty() ? 0xFFFFFFFF : frame[0].fill->color;
}

TEST(Lamp, LightsRedOnTheActiveLevelAndIsBlackOtherwise) {
  struct Case {
    // Null leaves the property unset, which tests the default: the lamp lights on level 0.
    const wchar_t* active_level;  // property 102
    BYTE level;
    COLORREF colour;
  };
  const Case cases[] = {
      {nullptr, 0, 0x0000FF}, {nullptr, 1, 0x000000}, {L"低", 0, 0x0000FF},
      {L"高", 1, 0x0000FF},   {L"高", 0, 0x000000},
  };
  for (const Case& c : cases) {
    // The conversion to int prints the level as a number; a BYTE would be streamed as a character.
    SCOPED_TRACE(testing::Message() << "level " << int{c.level});
    TestHost host("LAMP");
    SetUpSymbol(host.component());
    if (c.active_level != nullptr) host.component().SetProperty(102, L"Active", c.active_level);
    host.Start();
    EXPECT_EQ(host.Step(Running, {{L"1", 2, c.level}}), 1);
    EXPECT_EQ(LampColour(host), c.colour);
  }
}

TEST(Lamp, FirstRefreshDrawsItDarkAtGroupOne) {
  TestHost host("LAMP");
  SetUpSymbol(host.component());
  host.component().SetHexProperty(101, 0x101010);
  host.Start();
  // An interval of -1 means that the lamp asks for no timer calls.
  EXPECT_EQ(host.interval(), -1);
  ASSERT_EQ(host.Refresh(), 1);
  EXPECT_EQ(testhost::FrameText(host.component().last_frame()),
            std::vector<std::string>{"group 1 at (-10, -20) fill {0 0x101010}"});
  // The first refresh draws even without a record, but the next has nothing new to show and
  // returns 0.
  EXPECT_EQ(host.Refresh(), 0);
}

TEST(Lamp, EachColourHasItsOwnDefault) {
  TestHost host("LAMP");
  SetUpSymbol(host.component());
  // Only the lit colour (property 100) is set. The dark colour (property 101) must keep its own
  // default and not follow it.
  host.component().SetHexProperty(100, 0x00FFFF);
  host.Start();
  EXPECT_EQ(LampColour(host), 0x000000u) << "dark stays black";
  host.Step(Running, {{L"1", 2, 0}});
  EXPECT_EQ(LampColour(host), 0x00FFFFu);
}

TEST(Lamp, TheSameLevelTwiceQueuesOneRecordAndTheFirstReadAlways) {
  TestHost host("LAMP");
  SetUpSymbol(host.component());
  host.Start();
  // The first reading is queued although no level came before it to differ from; after that only a
  // change of level counts.
  EXPECT_EQ(host.Step(Running, {{L"1", 2, 0}}), 1);
  EXPECT_EQ(host.Step(Running, {{L"1", 2, 0}}), 0);
  // A step without samples is not taken as a change of level.
  EXPECT_EQ(host.Step(Running), 0);
  EXPECT_EQ(host.Step(Running, {{L"1", 2, 1}}), 1);
  const std::vector<PRODATA> consumed = host.component().consumed();
  ASSERT_EQ(consumed.size(), 2u);
  EXPECT_EQ(consumed[0].lldata, 0);
  EXPECT_EQ(consumed[1].lldata, 1);
}

TEST(Lamp, WithoutItsPinOnlyPresetRowsAreShown) {
  TestHost host("LAMP");
  // The symbol has only pin 2, while the lamp reads pin 1, so the samples below must have no
  // effect.
  host.component().AddPin(L"2", L"B");
  host.component().SetGroup(0, 50, 50);
  host.component().SetGroup(1, 40, 30);
  host.component().AddPreset(1, 0);
  host.Start();
  // The 1 comes from the pre-set row, which this step consumes. The next step finds neither a row
  // nor a usable pin and returns 0.
  EXPECT_EQ(host.Step(Running, {{L"2", 2, 1}}), 1);
  EXPECT_EQ(host.Step(Running, {{L"2", 2, 0}}), 0);
  EXPECT_EQ(host.component().consumed().size(), 1u);
  // The pre-set value 0 is the default active level, so the lamp is red.
  EXPECT_EQ(LampColour(host), 0x0000FFu);
}

}  // namespace
