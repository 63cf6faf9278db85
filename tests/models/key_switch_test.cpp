// The keys, switches and the pulse button through the test host: mouse and
// key events as the view sends them to OnInput, the levels and delays each
// control queues for the remote module, and what it draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"
#include "tests/models/control_items.h"

namespace {

using testhost::PropertyKind;
using testhost::TestComponent;
using testhost::TestHost;

// One OnInput call.
struct Event {
  // For a key event this is the key code combined with ONINPUT_KEYDOWN or ONINPUT_KEYUP; mouse
  // events leave it 0.
  INT code;
  double x;
  double y;
  // Mouse events carry the held buttons and the ONINPUT button change here, key events the flags
  // of the key message.
  INT flags;
};

// The component spans 60 x 40 units left of and above its origin.
constexpr Event kLeftDownInside = {0, -10, -10, MK_LBUTTON | ONINPUT_LBUTTONDOWN};
// MK_LBUTTON is absent because the button is no longer held once it has gone up.
constexpr Event kLeftUpInside = {0, -10, -10, ONINPUT_LBUTTONUP};
constexpr Event kLeftDownOutside = {0, 10, -10, MK_LBUTTON | ONINPUT_LBUTTONDOWN};
// This point is outside on both axes, so a control that reacts to it does so without any hit test.
constexpr Event kLeftUpOutside = {0, 10, 5, ONINPUT_LBUTTONUP};
constexpr Event kRightDownInside = {0, -10, -10, MK_RBUTTON | ONINPUT_RBUTTONDOWN};
// The key K, with the key message's flags (its scan code, 0x25).
constexpr Event kKeyDownK = {'K' | ONINPUT_KEYDOWN, 0, 0, 0x25};
constexpr Event kKeyRepeatK = {'K' | ONINPUT_KEYDOWN, 0, 0, 0x25 | KF_REPEAT};
// A key-up message has the repeat bit set as well, since the key was down before it. KF_REPEAT
// alone therefore does not mark a held key.
constexpr Event kKeyUpK = {'K' | ONINPUT_KEYUP, 0, 0, 0x25 | KF_REPEAT | KF_UP};
// A key that matches none of the shortcuts used here.
constexpr Event kKeyDownJ = {'J' | ONINPUT_KEYDOWN, 0, 0, 0x24};

struct Property {
  INT id;
  std::wstring value;
  PropertyKind kind = PropertyKind::kText;
};

// Gives the component one remote pin with the chosen default level, its extent, four groups of
// different sizes and the properties of the case. The tests call it before Start, so that Setup
// already finds the pin and the properties.
void SetUpControl(TestComponent& component, const std::vector<Property>& properties,
                  UINT64 default_level = 0) {
  controltest::AddRemotePins(component, 1, default_level);
  component.SetExtent(60, 40);
  component.SetGroup(0, 60, 40);
  component.SetGroup(1, 50, 30);
  component.SetGroup(2, 40, 20);
  component.SetGroup(3, 30, 10);
  for (const Property& property : properties) {
    component.SetProperty(property.id, L"P" + std::to_wstring(property.id), property.value,
                          property.kind);
  }
}

TEST(KeySwitch, EachControlDrivesItsPinAsItIsWorked) {
  // In the item lists "1+" and "1-" set pin 1 high and low, and "d10" is a delay of 10.
  struct Case {
    const char* library;
    std::vector<Property> properties;
    std::vector<Event> events;
    // From Setup on.
    std::vector<std::string> items;
  };
  // Makes the active level high. Without it the keys and switches are active low, so pressing or
  // switching on gives "1-".
  const Property high = {103, L"高"};
  const Property shortcut = {104, L"K"};
  // The first item of the keys and switches comes from Setup and is the pin's default level, not
  // the idle level: an untouched active-low key still starts with "1-". For the pulse button, a
  // count of 3 with a delay of 10 gives the idle level and then three pairs of edges, each
  // followed by d10. Counts of 0 and -5 still give one pulse. The delay 65538 comes out as d2,
  // which is 65538 - 65536, and with no delay set no delay items are queued.
  const Case cases[] = {
      // Active low: pressing drives 0; a button going up anywhere releases.
      {"PushKeyB", {}, {kLeftDownInside, kLeftUpOutside}, {"1-", "1-", "1+"}},
      {"PushKeyB", {high}, {kLeftDownInside, kLeftUpInside}, {"1-", "1+", "1-"}},
      {"PushKeyB", {high}, {kLeftDownOutside, kRightDownInside}, {"1-"}},
      {"PushKeyB", {high, shortcut}, {kKeyDownK, kKeyRepeatK, kKeyUpK}, {"1-", "1+", "1+", "1-"}},
      {"PushKeyB", {high, shortcut}, {kKeyDownJ}, {"1-"}},
      // Letter keys have the codes of the capitals: a lower-case shortcut
      // never matches them.
      {"PushKeyB", {high, {104, L"k"}}, {kKeyDownK, kKeyUpK}, {"1-"}},
      {"PushKeyA", {high, shortcut}, {kLeftDownInside, kKeyUpK}, {"1-", "1+", "1-"}},
      // A switch toggles on each left-button press inside and each key-down
      // message of its shortcut, a held key's repeats included.
      {"SlideSwitchC",
       {high, shortcut},
       {kLeftDownInside, kLeftUpInside, kLeftDownInside, kKeyDownK, kKeyRepeatK, kKeyUpK},
       {"1-", "1+", "1-", "1+", "1-"}},
      {"SlideSwitchC", {}, {kLeftDownOutside, kRightDownInside, kLeftDownInside}, {"1-", "1-"}},
      {"SlideSwitchA", {}, {kLeftDownInside, kLeftDownInside}, {"1-", "1-", "1+"}},
      {"SlideSwitchB",
       {{100, L"高"}, {101, L"K"}},
       {kKeyDownK, kLeftDownInside},
       {"1-", "1+", "1-"}},
      // Its level and shortcut are properties 100 and 101.
      {"SlideSwitchB", {{103, L"高"}, {104, L"K"}}, {kKeyDownK, kLeftDownInside}, {"1-", "1-"}},
      // The pulse button drives nothing at start, and only on a press.
      {"PulseButton",
       {{103, L"正脉冲"},
        {104, L"3", PropertyKind::kDecimal},
        {105, L"10", PropertyKind::kDecimal}},
       {kLeftDownInside, kLeftUpInside},
       {"1-", "d10", "1+", "d10", "1-", "d10", "1+", "d10", "1-", "d10", "1+", "d10", "1-", "d10"}},
      {"PulseButton", {{106, L"K"}}, {kKeyDownK, kKeyUpK}, {"1+", "1-", "1+"}},
      {"PulseButton",
       {{104, L"0", PropertyKind::kDecimal}, {105, L"65538", PropertyKind::kDecimal}},
       {kLeftDownInside},
       {"1+", "d2", "1-", "d2", "1+", "d2"}},
      {"PulseButton",
       {{104, L"-5", PropertyKind::kDecimal}},
       {kLeftDownInside},
       {"1+", "1-", "1+"}},
  };
  for (const Case& c : cases) {
    // The loop variable is a reference into the array, so the pointer difference is the index of
    // the case. A copy would make it meaningless.
    SCOPED_TRACE(testing::Message() << c.library << ", case " << (&c - cases));
    TestHost host(c.library);
    SetUpControl(host.component(), c.properties);
    // The reader is made before Start and emptied only after the last event, so one list covers
    // Setup and all the events in order.
    controltest::ItemReader items;
    host.Start();
    EXPECT_EQ(host.interval(), -1);
    for (const Event& event : c.events) {
      EXPECT_EQ(host.Input(event.code, event.x, event.y, event.flags), 0);
      // The step after each event returns 0. Output does not wait for it in the pulse button at
      // least: the pulse count test finds the whole train without stepping.
      EXPECT_EQ(host.Step(Running), 0);
    }
    EXPECT_EQ(items.Take(host.component()), c.items);
  }
}

TEST(KeySwitch, SetupDrivesThePinsDefaultLevelExceptForThePulseButton) {
  for (const char* library :
       {"PushKeyB", "PushKeyA", "SlideSwitchC", "SlideSwitchA", "SlideSwitchB", "PulseButton"}) {
    SCOPED_TRACE(library);
    TestHost host(library);
    // Level 1 is the opposite of the default in the test above. Together they show that the first
    // item follows the pin and not the control's active level.
    SetUpControl(host.component(), {}, 1);
    controltest::ItemReader items;
    host.Start();
    // The name is turned into a std::string because comparing two char pointers would compare
    // addresses, not text.
    EXPECT_EQ(items.Take(host.component()), std::string(library) == "PulseButton"
                                                ? std::vector<std::string>{}
                                                : std::vector<std::string>{"1+"});
  }
}

TEST(KeySwitch, PulseCountsAreClampedToOneThousand) {
  TestHost host("PulseButton");
  // The count of 5000 is cut to 1000. No delay is set, so only levels are queued: one idle level
  // and two edges per pulse, 1 + 2 * 1000 = 2001 items.
  SetUpControl(host.component(), {{104, L"5000", PropertyKind::kDecimal}});
  controltest::ItemReader items;
  host.Start();
  host.Input(kLeftDownInside.code, kLeftDownInside.x, kLeftDownInside.y, kLeftDownInside.flags);
  EXPECT_EQ(items.Take(host.component()).size(), 2001u) << "1000 pulses and the idle level";
}

// The frame after each event: the face of the released or off control, then
// pressed or on, in the colours 100 (body), 101 and 102.
TEST(KeySwitch, EachControlShowsItsStateWithItsFace) {
  // There is one frame more than there are events, because the first is drawn before any event.
  struct Case {
    const char* library;
    std::vector<Event> events;
    std::vector<std::vector<std::string>> frames;
  };
  // The body looks the same in each state; only SlideSwitchB does without it.
  const std::string body = "group 1 at (-10, -10) fill {0 0x111111}";
  // Controls with one face recolour group 2: colour 102 when released or off, 101 when pressed or
  // on. PushKeyA and SlideSwitchA have two faces, groups 2 and 3, which swap these colours.
  // SlideSwitchB draws nothing when off and group 1 without a fill when on, so the colour
  // properties do not show in it.
  const Case cases[] = {
      {"PushKeyB",
       {kLeftDownInside, kLeftUpInside},
       {{body, "group 2 at (-15, -15) fill {0 0x333333}"},
        {body, "group 2 at (-15, -15) fill {0 0x222222}"},
        {body, "group 2 at (-15, -15) fill {0 0x333333}"}}},
      {"PushKeyA",
       {kLeftDownInside},
       {{body, "group 2 at (-10, -10) fill {0 0x222222}",
         "group 3 at (-10, -10) fill {0 0x333333}"},
        {body, "group 2 at (-10, -10) fill {0 0x333333}",
         "group 3 at (-10, -10) fill {0 0x222222}"}}},
      {"SlideSwitchC",
       {kLeftDownInside, kLeftDownInside},
       {{body, "group 2 at (-15, -15) fill {0 0x333333}"},
        {body, "group 2 at (-15, -15) fill {0 0x222222}"},
        {body, "group 2 at (-15, -15) fill {0 0x333333}"}}},
      {"SlideSwitchA",
       {kLeftDownInside, kLeftDownInside},
       {{body, "group 2 at (-10, -10) fill {0 0x222222}",
         "group 3 at (-10, -10) fill {0 0x333333}"},
        {body, "group 2 at (-10, -10) fill {0 0x333333}",
         "group 3 at (-10, -10) fill {0 0x222222}"},
        {body, "group 2 at (-10, -10) fill {0 0x222222}",
         "group 3 at (-10, -10) fill {0 0x333333}"}}},
      {"SlideSwitchB", {kLeftDownInside, kLeftDownInside}, {{}, {"group 1 at (-10, -10)"}, {}}},
      {"PulseButton",
       {kLeftDownInside, kLeftUpOutside},
       {{body, "group 2 at (-15, -15) fill {0 0x333333}"},
        {body, "group 2 at (-15, -15) fill {0 0x222222}"},
        {body, "group 2 at (-15, -15) fill {0 0x333333}"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library);
    TestHost host(c.library);
    SetUpControl(host.component(), {});
    // Three different values let each fill in the frame text be traced back to its property.
    host.component().SetHexProperty(100, 0x111111);
    host.component().SetHexProperty(101, 0x222222);
    host.component().SetHexProperty(102, 0x333333);
    host.Start();
    std::vector<std::vector<std::string>> frames;
    ASSERT_EQ(host.Refresh(), 1) << "shown from the first refresh";
    frames.push_back(testhost::FrameText(host.component().last_frame()));
    // Each event gets its own refresh, since refreshing only at the end would show the last state
    // and lose those between.
    for (const Event& event : c.events) {
      host.Input(event.code, event.x, event.y, event.flags);
      ASSERT_EQ(host.Refresh(), 1);
      frames.push_back(testhost::FrameText(host.component().last_frame()));
    }
    EXPECT_EQ(frames, c.frames);
    // With no new event there is nothing left to redraw.
    EXPECT_EQ(host.Refresh(), 0);
  }
}

TEST(KeySwitch, EachColourHasItsOwnDefault) {
  TestHost host("PushKeyB");
  SetUpControl(host.component(), {});
  // Only the body colour is set. The released face uses property 102, which is missing, and falls
  // back to 0x0000FF, not to the body's colour.
  host.component().SetHexProperty(100, 0x00FF00);
  host.Start();
  host.Refresh();
  EXPECT_EQ(testhost::FrameText(host.component().last_frame()),
            (std::vector<std::string>{"group 1 at (-10, -10) fill {0 0x00FF00}",
                                      "group 2 at (-15, -15) fill {0 0x0000FF}"}));
}

// A push key redraws on any event inside it; a switch only when it toggles.
TEST(KeySwitch, EventsInsideRedrawAPushKey) {
  // std::pair deduces const char* for names of different lengths, so the three pairs have one type
  // and can stand in one braced list.
  for (const auto& [library, redraws] :
       {std::pair{"PushKeyB", 1}, std::pair{"PulseButton", 1}, std::pair{"SlideSwitchC", 0}}) {
    SCOPED_TRACE(library);
    TestHost host(library);
    SetUpControl(host.component(), {});
    host.Start();
    // This uses up the first drawing, which would otherwise be counted as a redraw by the switch.
    host.Refresh();
    // A right-button press drives no pin, yet the push key and the pulse button redraw because it
    // falls inside them.
    host.Input(kRightDownInside.code, kRightDownInside.x, kRightDownInside.y,
               kRightDownInside.flags);
    EXPECT_EQ(host.Refresh(), redraws);
    host.Input(kLeftDownOutside.code, kLeftDownOutside.x, kLeftDownOutside.y,
               kLeftDownOutside.flags);
    // The refresh before this has taken up the earlier redraw, so a 1 here could only come from
    // the press outside.
    EXPECT_EQ(host.Refresh(), 0);
  }
}

}  // namespace
