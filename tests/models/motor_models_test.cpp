// The stepper and DC motor model libraries through the test host: the rotor
// angle each pattern, record or tick leaves, as the angle text and the
// markers of the drawn frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"

namespace {

using testhost::PinSample;
using testhost::PropertyKind;
using testhost::TestComponent;
using testhost::TestHost;

// The groups a motor draws: 1 body, 2 face, 3 marker, 4 angle text, each at
// a position of its own so a swapped one shows.
void SetUpRotorGroups(TestComponent& component) {
  component.SetGroup(0, 100, 150);
  component.SetGroup(1, 90, 140);
  component.SetGroup(2, 56, 56);
  component.SetGroup(3, 10, 10);
  component.SetGroup(4, 30, 12);
}

void SetUpStepper(TestComponent& component, int coils) {
  const wchar_t* names[] = {L"A", L"B", L"C", L"D"};
  for (int coil = 0; coil < coils; ++coil) {
    component.AddPin(std::to_wstring(coil + 1), names[coil]);
  }
  SetUpRotorGroups(component);
}

// The text the last frame shows in group 4.
std::wstring AngleText(TestHost& host) {
  host.Refresh();
  for (const testhost::DrawnGroup& drawn : host.component().last_frame()) {
    if (drawn.group == 4 && drawn.text) return drawn.text->text;
  }
  return L"(none)";
}

// The direction word of each log line: 顺 clockwise, 逆 counter-clockwise.
std::wstring Directions(const std::vector<std::wstring>& log) {
  std::wstring words;
  for (const std::wstring& line : log) {
    words += line.find(L"顺时针旋转") != std::wstring::npos   ? L"顺"
             : line.find(L"逆时针旋转") != std::wstring::npos ? L"逆"
                                                              : L"?";
  }
  return words;
}

TEST(StepperDrive, PatternsTurnTheRotorByTheirPlaceInTheHalfStepCycle) {
  struct Case {
    const char* library;
    const wchar_t* step_angle;  // property 105; null: absent (0.9)
    std::vector<int> patterns;
    const wchar_t* angle;
    const wchar_t* directions;
  };
  const Case cases[] = {
      // Two-phase full steps A, B, C, D skip one half-step each: two step
      // angles a step, clockwise.
      {"StepperDriveA", L"1.8", {1, 2}, L"003.600", L"顺顺"},
      {"StepperDriveA", L"1.8", {1, 2, 4, 8, 1}, L"014.400", L"顺顺顺顺顺"},
      // The eight half-steps A, AB, B, BC, C, CD, D, DA and back to A.
      {"StepperDriveA", nullptr, {1, 3, 2, 6, 4, 12, 8, 9, 1}, L"007.200", L"顺顺顺顺顺顺顺顺顺"},
      {"StepperDriveA", L"7.2", {3, 1}, L"000.000", L"顺逆"},
      // Half a turn of the cycle is no step; the direction stays.
      {"StepperDriveA", nullptr, {3, 1, 4}, L"000.000", L"顺逆逆"},
      {"StepperDriveA", nullptr, {0, 2, 0}, L"000.000", L"顺顺顺"},
      {"StepperDriveA", nullptr, {9}, L"359.100", L"逆"},
      {"StepperDriveA", L"3.6", {9, 12}, L"349.200", L"逆逆"},
      {"StepperDriveA", L"5.625", {3, 6}, L"016.875", L"顺顺"},
      {"StepperDriveA", L"12", {3}, L"000.900", L"顺"},
      {"StepperDriveB", nullptr, {5}, L"359.100", L"逆"},
      {"StepperDriveB", nullptr, {4}, L"358.200", L"逆"},
      {"StepperDriveB", nullptr, {3, 2, 6, 4, 5, 1}, L"005.400", L"顺顺顺顺顺顺"},
      // Pattern 8 is no pattern of the three-coil cycle.
      {"StepperDriveB", nullptr, {8, 2}, L"000.000", L"顺顺"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.library << " " << testing::PrintToString(c.patterns));
    TestHost host(c.library);
    SetUpStepper(host.component(), c.library[12] == 'A' ? 4 : 3);
    if (c.step_angle != nullptr) host.component().SetProperty(105, L"StepAngle", c.step_angle);
    for (int pattern : c.patterns) host.component().AddPreset(1, pattern);
    host.Start();
    for (size_t step = 0; step < c.patterns.size(); ++step) EXPECT_EQ(host.Step(Running), 1);
    EXPECT_EQ(host.Step(Running), 0);
    EXPECT_EQ(AngleText(host), c.angle);
    EXPECT_EQ(Directions(host.component().info_log()), c.directions);
  }
}

// The step angles are single-precision values: 200 steps of 1.8 come to
// 359.99999046325684 degrees, just short of a whole turn.
TEST(StepperDrive, TwoHundredStepsOfOnePointEightFallShortOfAWholeTurn) {
  TestHost host("StepperDriveA");
  SetUpStepper(host.component(), 4);
  host.component().SetProperty(105, L"StepAngle", L"1.8");
  const int cycle[] = {3, 2, 6, 4, 12, 8, 9, 1};
  for (int step = 0; step < 200; ++step) host.component().AddPreset(1, cycle[step % 8]);
  host.Start();
  for (int step = 0; step < 200; ++step) host.Step(Running);
  EXPECT_EQ(AngleText(host), L"360.000");
  host.component().AddPreset(1, 3);
  host.Step(Running);
  EXPECT_EQ(AngleText(host), L"001.800");
}

TEST(StepperDrive, QueuesEachNewPatternOfKindFourSamplesAndLogsItInEveryRunState) {
  TestHost host("StepperDriveA");
  TestComponent& component = host.component();
  SetUpStepper(component, 4);
  host.Start();
  const auto coils = [](int pattern, INT kind) {
    std::vector<PinSample> samples;
    for (int coil = 0; coil < 4; ++coil) {
      samples.push_back(
          {std::to_wstring(coil + 1), kind, static_cast<BYTE>((pattern >> coil) & 1)});
    }
    return samples;
  };
  EXPECT_EQ(host.Step(Running, coils(3, 4)), 1);
  EXPECT_EQ(host.Step(SingleStep, coils(3, 4)), 0) << "the same pattern again";
  EXPECT_EQ(host.Step(MultiStep, coils(2, 2)), 0) << "not every coil has a kind-4 sample";
  EXPECT_EQ(host.Step(MultiStep, coils(2, 4)), 1);
  const std::vector<std::wstring> lines = {L"【U1】【3H】顺时针旋转", L"【U1】【2H】顺时针旋转"};
  EXPECT_EQ(component.info_log(), lines);
  EXPECT_EQ(component.run_log(), lines);
  EXPECT_EQ(component.table_updates(), 0);
  EXPECT_EQ(AngleText(host), L"001.800");
}

TEST(StepperDrive, DrawsNothingBeforeItsFirstPatternThenTheRotorAndItsAngle) {
  TestHost host("StepperDriveA");
  TestComponent& component = host.component();
  SetUpStepper(component, 4);
  component.SetHexProperty(100, 0x202020);
  component.SetHexProperty(101, 0x0000FF);
  component.SetHexProperty(104, 0x00FF00);
  component.AddPreset(1, 1);
  host.Start();
  EXPECT_EQ(host.interval(), -1);
  EXPECT_EQ(host.Refresh(), 0);
  host.Step(Running);
  ASSERT_EQ(host.Refresh(), 1);
  // Markers at (23.2 cos t - 31.8, 23.2 sin t - 82.5) for t = 0 and 180;
  // 102 and 103 repeat 101.
  const std::vector<std::string> expected = {
      "group 1 at (-10, -10) fill {0 0x202020}",
      "group 2 at (-14, -64)",
      "group 3 at (-8.6, -82.5) pen {0 2 0x0000FF} fill {0 0x0000FF}",
      "group 3 at (-55, -82.5) pen {0 2 0x0000FF} fill {0 0x0000FF}",
      "group 4 at (-70, -68) fill {0 0x0000FF} text {\"000.000\" 0x00FF00}",
  };
  EXPECT_EQ(testhost::FrameText(component.last_frame()), expected);
  EXPECT_EQ(host.Refresh(), 0);
}

// The markers sit on a circle of radius 23.2 at the rotor angle and
// opposite it, in degrees measured with y downwards.
TEST(StepperDrive, MarkersFollowTheRotorAngle) {
  TestHost host("StepperDriveA");
  SetUpStepper(host.component(), 4);
  host.component().SetProperty(105, L"StepAngle", L"5.625");
  for (int pattern : {3, 6, 12, 9, 3, 6, 12, 9}) host.component().AddPreset(1, pattern);
  host.Start();
  for (int step = 0; step < 8; ++step) host.Step(Running);
  host.Refresh();
  // 7 double steps and one single: 84.375 degrees.
  const double t = 84.375 * M_PI / 180;
  std::vector<std::pair<double, double>> markers;
  for (const testhost::DrawnGroup& drawn : host.component().last_frame()) {
    if (drawn.group == 3) markers.emplace_back(drawn.dx, drawn.dy);
  }
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_NEAR(markers[0].first, 23.2 * std::cos(t) - 31.8, 1e-4);
  EXPECT_NEAR(markers[0].second, 23.2 * std::sin(t) - 82.5, 1e-4);
  EXPECT_NEAR(markers[1].first, -23.2 * std::cos(t) - 31.8, 1e-4);
  EXPECT_NEAR(markers[1].second, -23.2 * std::sin(t) - 82.5, 1e-4);
}

void SetUpDcMotorB(TestComponent& component) {
  component.AddPin(L"1", L"EN");
  component.AddPin(L"2", L"DR");
  SetUpRotorGroups(component);
}

// The angle texts after each of `ticks` interval ticks in `state`.
std::vector<std::wstring> TickAngles(TestHost& host, int ticks, INT state = Running) {
  std::vector<std::wstring> angles;
  for (int tick = 0; tick < ticks; ++tick) {
    EXPECT_EQ(host.Interval(state), 0);
    angles.push_back(AngleText(host));
  }
  return angles;
}

TEST(BrushedDrive, RunsWhileEnableIsAtItsActiveLevelAtTheSpeedPerTick) {
  struct Case {
    const wchar_t* active_level;  // property 106
    INT speed;                    // property 105; 0: absent (1)
    INT en_dr;                    // the record: EN bit 0, DR bit 1
    std::vector<std::wstring> angles;
  };
  const Case cases[] = {
      {nullptr, 0, 0, {L"359", L"358", L"357"}},
      {nullptr, 0, 1, {L"000", L"000", L"000"}},
      {L"高", 0, 1, {L"359", L"358", L"357"}},
      {L"高", 0, 3, {L"001", L"002", L"003"}},
      {L"低", 0, 2, {L"001", L"002", L"003"}},
      {nullptr, 90, 2, {L"090", L"180", L"270", L"000"}},
      {nullptr, 150, 2, {L"150", L"300", L"090"}},
      // Speeds beyond a turn, or negative, turn by what they come to.
      {nullptr, 725, 2, {L"005", L"010"}},
      {nullptr, -1, 2, {L"359", L"358"}},
      {nullptr, -1, 0, {L"001", L"002"}},
      {nullptr, 2147483647, 2, {L"127"}},
      {nullptr, 2147483647, 0, {L"233"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", EN/DR " << c.en_dr);
    TestHost host("BrushedDriveB");
    SetUpDcMotorB(host.component());
    if (c.active_level != nullptr) host.component().SetProperty(106, L"Active", c.active_level);
    if (c.speed != 0) {
      host.component().SetProperty(105, L"Speed", std::to_wstring(c.speed), PropertyKind::kDecimal);
    }
    host.component().AddPreset(1, c.en_dr);
    host.Start();
    EXPECT_EQ(host.interval(), 10);
    EXPECT_EQ(host.Refresh(), 0) << "nothing drawn before the first record";
    EXPECT_EQ(host.Step(Running), 1);
    EXPECT_EQ(TickAngles(host, static_cast<int>(c.angles.size())), c.angles);
  }
}

TEST(BrushedDrive, APauseHoldsTheAngleAndTheRunGoesOnFromIt) {
  TestHost host("BrushedDriveB");
  SetUpDcMotorB(host.component());
  host.component().SetProperty(105, L"Speed", L"10", PropertyKind::kDecimal);
  host.component().AddPreset(1, 2);
  host.Start();
  host.Step(Running);
  EXPECT_EQ(TickAngles(host, 2), (std::vector<std::wstring>{L"010", L"020"}));
  EXPECT_EQ(host.Interval(Paused), 0);
  EXPECT_EQ(host.Refresh(), 0) << "a paused tick changes nothing";
  EXPECT_EQ(TickAngles(host, 1, SingleStep), std::vector<std::wstring>{L"030"});
  EXPECT_EQ(TickAngles(host, 1, MultiStep), std::vector<std::wstring>{L"040"});
}

TEST(BrushedDrive, FollowsEnableAndDirectionSampledOnItsPins) {
  TestHost host("BrushedDriveB");
  SetUpDcMotorB(host.component());
  host.Start();
  EXPECT_EQ(host.Step(Running, {{L"1", 2, 0}, {L"2", 1, 1}}), 1);
  EXPECT_EQ(TickAngles(host, 1), std::vector<std::wstring>{L"001"});
  EXPECT_EQ(host.Step(Running, {{L"1", 2, 0}, {L"2", 2, 1}}), 0) << "the same levels again";
  EXPECT_EQ(host.Step(Running, {{L"2", 4, 0}}), 1);
  EXPECT_EQ(TickAngles(host, 2), (std::vector<std::wstring>{L"000", L"359"}));
  EXPECT_EQ(host.Step(Running, {{L"1", 4, 1}}), 1);
  EXPECT_EQ(TickAngles(host, 1), std::vector<std::wstring>{L"359"});
}

TEST(BrushedDrive, OnePinMotorTakesItsDirectionAndSpeedFromItsProperties) {
  struct Case {
    const wchar_t* direction;  // property 103
    const wchar_t* level;      // property 105
    BYTE pin;
    std::vector<double> marker_x;  // the first marker's x after each tick
  };
  // The first marker sits at 23.2 cos t - 31.8 with the angle t in degrees.
  const auto x = [](double t) { return 23.2 * std::cos(t * M_PI / 180) - 31.8; };
  const Case cases[] = {
      {nullptr, nullptr, 0, {x(90), x(180)}},
      {L"逆时针", nullptr, 0, {x(270), x(180)}},
      {L"顺时针", L"高", 1, {x(90), x(180)}},
      {L"逆时针", L"高", 0, {x(0), x(0)}},
  };
  for (const Case& c : cases) {
    TestHost host("BrushedDriveA");
    TestComponent& component = host.component();
    component.AddPin(L"1", L"M");
    SetUpRotorGroups(component);
    component.SetProperty(104, L"Speed", L"90", PropertyKind::kDecimal);
    if (c.direction != nullptr) component.SetProperty(103, L"Direction", c.direction);
    if (c.level != nullptr) component.SetProperty(105, L"Active", c.level);
    host.Start();
    EXPECT_EQ(host.Step(Running, {{L"1", 2, c.pin}}), 1);
    for (double expected : c.marker_x) {
      host.Interval(Running);
      host.Refresh();
      const testhost::Frame frame = component.last_frame();
      ASSERT_EQ(frame.size(), 4u) << "groups 1, 2 and two markers, no text";
      EXPECT_NEAR(frame[2].dx, expected, 1e-4);
    }
  }
}

TEST(BrushedDrive, OnePinMotorDrawsItsMarkersRoundItsOwnCentre) {
  TestHost host("BrushedDriveA");
  TestComponent& component = host.component();
  component.AddPin(L"1", L"M");
  SetUpRotorGroups(component);
  component.SetHexProperty(100, 0x101010);
  component.SetHexProperty(102, 0x00FFFF);
  host.Start();
  host.Step(Running, {{L"1", 2, 1}});
  ASSERT_EQ(host.Refresh(), 1);
  const std::vector<std::string> expected = {
      "group 1 at (-10, -10) fill {0 0x101010}",
      "group 2 at (-14, -64)",
      "group 3 at (-8.6, -62.5) pen {0 2 0x101010} fill {0 0x101010}",
      "group 3 at (-55, -62.5) pen {0 2 0x00FFFF} fill {0 0x00FFFF}",
  };
  EXPECT_EQ(testhost::FrameText(component.last_frame()), expected);
}

}  // namespace
