// The buzzer model library through the test host: the mark it draws for
// each level of its pin and the sound calls its drawing makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"

namespace testhost {

// It has to be in the namespace of SoundCall: comparing two vectors of them looks the operator up
// by argument type, and one in the unnamed namespace below would not be found.
inline bool operator==(const SoundCall& a, const SoundCall& b) {
  return a.sound == b.sound && a.flags == b.flags;
}

}  // namespace testhost

namespace {

using testhost::PropertyKind;
using testhost::SoundCall;
using testhost::TestComponent;
using testhost::TestHost;

// PlaySound loops only when SND_LOOP comes with SND_ASYNC, and the loop then runs until another
// call ends it, which is why the silent cases expect a SND_PURGE call.
constexpr INT kLoop = SND_ASYNC | SND_LOOP;

// Groups 1 (body) at (-10, -10), 2 (silent mark) at (-30, -30) and 3
// (sounding mark) at (-40, -40).
void SetUpBuzzer(TestComponent& component) {
  component.AddPin(L"1", L"B");
  // Group 0 is the origin: 50 - 60 = -10, 30 - 60 = -30 and 20 - 60 = -40 give the positions
  // above.
  component.SetGroup(0, 60, 60);
  component.SetGroup(1, 50, 50);
  component.SetGroup(2, 30, 30);
  component.SetGroup(3, 20, 20);
  component.SetProperty(103, L"Sound", L"beep.wav", PropertyKind::kText);
}

TEST(BeeperSounder, SoundsWhileItsPinIsAtTheActiveLevelAndPlaysWithTheSwitchOn) {
  struct Case {
    const wchar_t* active_level;  // property 104
    bool sound_switch;            // property 102
    BYTE level;
    const char* mark;
    std::vector<SoundCall> sounds;
  };
  // Each mark is drawn at a fixed offset from its own group: (4.5, 16.3) from (-40, -40) for the
  // sounding one, (24.5, 25.3) from (-30, -30) for the silent one.
  const char* sounding = "group 3 at (-35.5, -23.7) pen {0 2 0x00FFFF}";
  const char* silent = "group 2 at (-5.5, -4.7) pen {0 2 0x00FFFF}";
  // Without property 104 the active level is low, so level 0 sounds; "高" (high) turns that round.
  // The switch holds back only the start of the sound: when it is off, the sounding mark is still
  // drawn, and a silent level still purges.
  const Case cases[] = {
      {nullptr, true, 0, sounding, {{L"beep.wav", kLoop}}},
      {nullptr, true, 1, silent, {{L"", SND_PURGE}}},
      {L"高", true, 1, sounding, {{L"beep.wav", kLoop}}},
      {L"高", false, 1, sounding, {}},
      {L"高", false, 0, silent, {{L"", SND_PURGE}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << int{c.level} << ", switch " << c.sound_switch);
    TestHost host("BeeperSounder");
    TestComponent& component = host.component();
    SetUpBuzzer(component);
    component.SetHexProperty(101, 0x00FFFF);
    component.SetProperty(102, L"Sound on", c.sound_switch ? L"1" : L"0", PropertyKind::kBoolean);
    // A null entry leaves the property out altogether, which tests the default and not an empty
    // value.
    if (c.active_level != nullptr) component.SetProperty(104, L"Active", c.active_level);
    host.Start();
    EXPECT_EQ(host.interval(), 10);
    EXPECT_EQ(host.Refresh(), 0) << "nothing drawn before the first record";
    EXPECT_EQ(host.Step(Running, {{L"1", 2, c.level}}), 1);
    ASSERT_EQ(host.Refresh(), 1);
    // Property 100 is not set here, so the body's fill is 0; the mark's pen takes its colour from
    // property 101.
    EXPECT_EQ(testhost::FrameText(component.last_frame()),
              (std::vector<std::string>{"group 1 at (-10, -10) fill {0 0x000000}", c.mark}));
    EXPECT_EQ(component.sounds(), c.sounds);
  }
}

TEST(BeeperSounder, APresetRecordSoundsItWithoutAPinChange) {
  TestHost host("BeeperSounder");
  TestComponent& component = host.component();
  SetUpBuzzer(component);
  // Property 101 stays unset in this test, and the mark's pen then comes out in the body's colour,
  // 0x202020.
  component.SetHexProperty(100, 0x202020);
  component.SetProperty(102, L"Sound on", L"1", PropertyKind::kBoolean);
  component.SetProperty(104, L"Active", L"高");
  // Each step takes one row, in the order added: 1 sounds, 0 is silent, and the third step finds
  // none left and returns 0.
  component.AddPreset(1, 1);
  component.AddPreset(1, 0);
  host.Start();
  EXPECT_EQ(host.Step(Running), 1);
  // The sound calls are made while drawing, so each record needs its own Refresh() before the next
  // step.
  host.Refresh();
  EXPECT_EQ(testhost::FrameText(component.last_frame()),
            (std::vector<std::string>{"group 1 at (-10, -10) fill {0 0x202020}",
                                      "group 3 at (-35.5, -23.7) pen {0 2 0x202020}"}));
  EXPECT_EQ(host.Step(Running), 1);
  host.Refresh();
  EXPECT_EQ(host.Step(Running), 0);
  EXPECT_EQ(host.Refresh(), 0);
  EXPECT_EQ(component.sounds(), (std::vector<SoundCall>{{L"beep.wav", kLoop}, {L"", SND_PURGE}}));
}

TEST(BeeperSounder, QueuesEachNewLevelOfItsPinOnce) {
  TestHost host("BeeperSounder");
  SetUpBuzzer(host.component());
  host.Start();
  // The second field changes from sample to sample, 4, 1 and then 8, to show that only the level
  // decides: 1 is queued, the repeated 1 is not, and 0 is queued again.
  EXPECT_EQ(host.Step(Running, {{L"1", 4, 1}}), 1);
  EXPECT_EQ(host.Step(Running, {{L"1", 1, 1}}), 0);
  EXPECT_EQ(host.Step(Running, {{L"1", 8, 0, L"1"}}), 1);
  EXPECT_EQ(host.component().consumed().size(), 2u);
}

TEST(BeeperSounder, DeletingTheModelStopsTheSound) {
  TestHost host("BeeperSounder");
  SetUpBuzzer(host.component());
  host.component().SetProperty(102, L"Sound on", L"1", PropertyKind::kBoolean);
  host.Start();
  // Property 104 is unset, so level 0 is the active one. The Refresh() after this step starts the
  // loop that Stop() has to end.
  host.Step(Running, {{L"1", 2, 0}});
  host.Refresh();
  host.Stop();
  EXPECT_EQ(host.component().sounds(),
            (std::vector<SoundCall>{{L"beep.wav", kLoop}, {L"", SND_PURGE}}));
}

}  // namespace
