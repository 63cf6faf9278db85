// The switch banks and the pin socket through the test host: the states
// they play and drive on their pins, the clicks that toggle their cells and
// the cells they draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"
#include "tests/models/control_items.h"

namespace {

using testhost::PinSample;
using testhost::PropertyKind;
using testhost::TestComponent;
using testhost::TestHost;

// The flags of a left press. The tests pass them with a point, and a right press at a cell's
// centre must toggle nothing.
constexpr INT kLeftDown = MK_LBUTTON | ONINPUT_LBUTTONDOWN;
constexpr COLORREF kOn = 0x00FF00;
constexpr COLORREF kOff = 0x404040;

// 18 cells of 20 x 20 in rows of 10: cell i's corner is (25 (i mod 10) -
// 235, 25 (i div 10) - 55).
void SetUpCells(TestComponent& component, const std::vector<BYTE>& types = {},
                UINT64 defaults = 0) {
  // The tests call this before Start. The 20 x 20 of group 2 is the cell size on which both the
  // click points and the expected frames below rest, so a change here moves both.
  controltest::AddRemotePins(component, 18, defaults, types);
  component.SetExtent(270, 70);
  component.SetGroup(0, 270, 70);
  component.SetGroup(1, 260, 60);
  component.SetGroup(2, 20, 20);
  component.SetHexProperty(100, kOn);
  component.SetHexProperty(101, kOff);
}

// A point inside cell i.
std::pair<double, double> InCell(int cell) {
  // The corner is the cell's top right one, since x grows to the right and y downwards. Cell 0
  // covers x -255 to -235 and y -55 to -35, which puts this point in its centre, (-245, -45); cell
  // 17 gives (-70, -20).
  return {25.0 * (cell % 10) - 235 - 10, 25.0 * (cell / 10) - 55 + 10};
}

INT Click(TestHost& host, int cell) {
  const auto [x, y] = InCell(cell);
  return host.Input(0, x, y, kLeftDown);
}

TEST(ToggleBankWide, PlaysItsPresetStatesThenTheirHistoryAgainOneAStep) {
  TestHost host("ToggleBankWide");
  SetUpCells(host.component(), {}, 0x20001);
  for (INT64 row : {1, 2, 4}) host.component().AddPreset(1, row);
  controltest::ItemReader items;
  host.Start();
  std::vector<std::string> driven;
  for (int step = 0; step < 7; ++step) {
    EXPECT_EQ(host.Step(Running), 1);
    for (const std::string& item : items.Take(host.component())) driven.push_back(item);
  }
  // The start state goes out first and is not part of the history: three steps take the rows 1, 2
  // and 4, and the other four replay 1, 2, 4 and 1 again.
  EXPECT_EQ(driven, (std::vector<std::string>{"=20001", "=1", "=2", "=4", "=1", "=2", "=4", "=1"}));
  // Replayed states take no row, so seven steps consume only three.
  EXPECT_EQ(host.component().consumed().size(), 3u);
}

TEST(ToggleBankWide, DrivesAndLogsOnlyTheEighteenBitsOfARow) {
  TestHost host("ToggleBankWide");
  SetUpCells(host.component());
  // Bits 18 to 30 are set besides bits 0 and 2. Masked with 0x3FFFF the row leaves 0x5, which is
  // both driven and logged as 00005H.
  host.component().AddPreset(1, 0x7FFC0005);
  controltest::ItemReader items;
  host.Start();
  host.Step(Running);
  EXPECT_EQ(items.Take(host.component()), (std::vector<std::string>{"=0", "=5"}));
  EXPECT_EQ(host.component().run_log(), std::vector<std::wstring>{L"【U1】【00005H】输出数据"});
  EXPECT_TRUE(host.component().info_log().empty());
}

TEST(ToggleBankWide, QueuesItsDelaysAfterEachStateOnlyWhileRunning) {
  TestHost host("ToggleBankWide");
  SetUpCells(host.component());
  // 65636 is 65536 + 100 and the queued delays are 100 each, so only the low 16 bits of the
  // property count. Repeat 3 gives three of them after =3 and none after the start state.
  host.component().SetProperty(102, L"Delay", L"65636", PropertyKind::kDecimal);
  host.component().SetProperty(103, L"Repeat", L"3", PropertyKind::kDecimal);
  host.component().AddPreset(1, 3);
  controltest::ItemReader items;
  host.Start();
  host.Step(Running);
  EXPECT_EQ(items.Take(host.component()),
            (std::vector<std::string>{"=0", "=3", "d100", "d100", "d100"}));
  // The one pre-set row is used up by now, so both modes replay 3 from the history: they drive it
  // again but queue no delay.
  for (INT state : {SingleStep, MultiStep}) {
    host.Step(state);
    EXPECT_EQ(items.Take(host.component()), std::vector<std::string>{"=3"});
  }
}

// With no pre-set row ever taken there is nothing to play again: the steps
// keep the switches as they are, drive nothing and log nothing.
TEST(ToggleBankWide, WithAnEmptyHistoryTheStepsLeaveTheSwitchesAlone) {
  TestHost host("ToggleBankWide");
  SetUpCells(host.component(), {}, 0x12);
  controltest::ItemReader items;
  host.Start();
  EXPECT_EQ(host.Step(Running), 0);
  EXPECT_EQ(items.Take(host.component()), std::vector<std::string>{"=12"});
  // The click toggles bit 0 of 0x12 and drives 0x13, but it adds nothing to the history: the three
  // steps that follow still have no state to replay.
  Click(host, 0);
  EXPECT_EQ(items.Take(host.component()), std::vector<std::string>{"=13"});
  for (INT state : {Running, SingleStep, Running}) EXPECT_EQ(host.Step(state), 0);
  EXPECT_TRUE(items.Take(host.component()).empty());
  EXPECT_TRUE(host.component().run_log().empty());
}

TEST(ToggleBankWide, AClickTogglesItsCellAndDrivesOnlyAnOutputsCell) {
  // Pins 2 and 12 are inputs.
  std::vector<BYTE> types(18, 1);
  types[1] = 0;
  types[11] = 0;
  TestHost host("ToggleBankWide");
  SetUpCells(host.component(), types);
  controltest::ItemReader items;
  host.Start();
  host.Step(Running);
  // Discards the start state, so that the cases below see only what the clicks drive.
  items.Take(host.component());
  struct Case {
    int cell;
    std::vector<std::string> items;
  };
  // The cases share one host and build on each other. Cell 0 gives 0x1; input cell 11 adds 0x800
  // without driving; cell 10 adds 0x400 and drives 0xC01; cell 17 adds 0x20000; input cell 1 adds
  // 0x2 without driving; the second click on cell 0 clears bit 0 and drives 0x20C02.
  const Case cases[] = {
      {0, {"=1"}}, {11, {}}, {10, {"=C01"}}, {17, {"=20C01"}}, {1, {}}, {0, {"=20C02"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(Click(host, c.cell), 0);
    EXPECT_EQ(items.Take(host.component()), c.items);
  }
  // Between the cells, on a cell's edge, outside the component or without
  // the left button: nothing toggles.
  for (const auto& [x, y, flags] :
       {std::tuple{-233.0, -45.0, kLeftDown}, std::tuple{-235.0, -45.0, kLeftDown},
        std::tuple{-245.0, -55.0, kLeftDown}, std::tuple{-245.0, -45.0, INT{ONINPUT_RBUTTONDOWN}},
        std::tuple{-300.0, -45.0, kLeftDown}}) {
    host.Input(0, x, y, flags);
  }
  // Adds 0x4 to 0x20C02. A stray toggle by one of the clicks above would show in this value, even
  // if it had hit an input's cell and driven nothing itself.
  Click(host, 2);
  EXPECT_EQ(items.Take(host.component()), std::vector<std::string>{"=20C06"});
}

TEST(ToggleBankWide, DrawsTheCellsOfOutputPinsOnlyInTheirStates) {
  std::vector<BYTE> types(18, 0);
  types[0] = 1;
  types[9] = 1;
  types[10] = 1;
  TestHost host("ToggleBankWide");
  SetUpCells(host.component(), types, 0x400);
  host.Start();
  ASSERT_EQ(host.Refresh(), 1);
  // A group is placed by its bottom right corner, so y is the cell's top plus 20. Cell 9 at (-10,
  // -35) ends the first row and cell 10 at (-235, -10) starts the second; only bit 10 is set in
  // 0x400, hence the one cell in the on colour.
  EXPECT_EQ(testhost::FrameText(host.component().last_frame()),
            (std::vector<std::string>{
                "group 1 at (-10, -10)",
                "group 2 at (-235, -35) fill {0 0x404040}",
                "group 2 at (-10, -35) fill {0 0x404040}",
                "group 2 at (-235, -10) fill {0 0x00FF00}",
            }));
  Click(host, 3);
  ASSERT_EQ(host.Refresh(), 1) << "a click redraws, a driven cell or not";
  // The last cells end at -10, so this point hits none. The click still asks for one redraw, after
  // which the next refresh has nothing to draw.
  host.Input(0, -5, -5, kLeftDown);
  EXPECT_EQ(host.Refresh(), 1);
  EXPECT_EQ(host.Refresh(), 0);
}

TEST(PinHeaderSocket, DrivesItsOutputsAndShowsWhatTheModuleReportsForTheOtherPins) {
  std::vector<BYTE> types(18, 1);
  // Cells 2 and 3 get the types 0 and 2. Both show reported levels, while the type 1 cells show
  // the state the socket drives.
  types[2] = 0;
  types[3] = 2;
  TestHost host("PinHeaderSocket");
  TestComponent& component = host.component();
  SetUpCells(component, types, 0x5);
  // Properties 102 and 103 colour a reported high and low level, apart from the on and off colours
  // of the outputs.
  component.SetHexProperty(102, 0xFFFFFF);
  component.SetHexProperty(103, 0x000000);
  controltest::ItemReader items;
  host.Start();
  EXPECT_EQ(host.Step(Running), 0);
  EXPECT_EQ(items.Take(component), std::vector<std::string>{"=5"});
  const auto cells = [&] {
    std::vector<std::string> shown;
    for (const testhost::DrawnGroup& drawn : component.last_frame()) {
      // Keeps the body and cells 0 and 1, at x -235 and -210. What the other cells show before the
      // first report stays out of the comparison.
      if (drawn.group == 2 && (drawn.dx > -200 || drawn.dy != -35)) continue;
      shown.push_back(testhost::GroupText(drawn));
    }
    return shown;
  };
  ASSERT_EQ(host.Refresh(), 1);
  // Cells 0 and 1, outputs, start high and low.
  EXPECT_EQ(cells(), (std::vector<std::string>{
                         "group 1 at (-10, -10)",
                         "group 2 at (-235, -35) fill {0 0x00FF00}",
                         "group 2 at (-210, -35) fill {0 0x404040}",
                     }));
  // A full report has a kind-2 sample for each of the 18 pins; bit p of the levels goes to pin p +
  // 1.
  const auto report = [](UINT64 levels) {
    std::vector<PinSample> samples;
    for (int pin = 0; pin < 18; ++pin) {
      samples.push_back({std::to_wstring(pin + 1), 2, static_cast<BYTE>((levels >> pin) & 1)});
    }
    return samples;
  };
  EXPECT_EQ(host.Step(Running, report(0x8)), 1);
  ASSERT_EQ(host.Refresh(), 1);
  // Frame entry 0 is the body, so cell i is entry i + 1. The report 0x8 raises pin 4 alone: cell 2
  // is drawn low although its bit in the start state 0x5 is set, and cell 3 is drawn high.
  EXPECT_EQ(testhost::GroupText(component.last_frame()[3]),
            "group 2 at (-185, -35) fill {0 0x000000}");
  EXPECT_EQ(testhost::GroupText(component.last_frame()[4]),
            "group 2 at (-160, -35) fill {0 0xFFFFFF}");
  EXPECT_EQ(host.Step(Running, report(0x8)), 1);
  EXPECT_EQ(host.Refresh(), 0) << "the same levels again";
  // The step accepts this sample, but the shown levels stay as they were although it gives pin 3
  // as high.
  EXPECT_EQ(host.Step(Running, {{L"3", 4, 1}}), 1);
  EXPECT_EQ(host.Refresh(), 0) << "not every pin has a kind-2 sample";
  EXPECT_EQ(host.Step(Running, report(0x4)), 1);
  ASSERT_EQ(host.Refresh(), 1);
  EXPECT_EQ(testhost::GroupText(component.last_frame()[3]),
            "group 2 at (-185, -35) fill {0 0xFFFFFF}");
  EXPECT_EQ(items.Take(component), std::vector<std::string>{});
  // A click on an output's cell drives it; on the others' it drives nothing.
  Click(host, 1);
  Click(host, 2);
  EXPECT_EQ(items.Take(component), std::vector<std::string>{"=7"});
  EXPECT_TRUE(component.run_log().empty());
  EXPECT_TRUE(component.consumed().empty());
}

// Eight switches, switch 0 rightmost: 10 x 15 each (group 3), drawn as group
// 2 at x = -10 - 20 i, at y = -40 when off and -55 when on.
void SetUpNarrowBank(TestComponent& component) {
  controltest::AddRemotePins(component, 8);
  component.SetExtent(180, 60);
  component.SetGroup(0, 180, 60);
  component.SetGroup(1, 170, 50);
  component.SetGroup(2, 10, 15);
  component.SetGroup(3, 10, 15);
}

TEST(ToggleBankNarrow, DrivesItsStartStateAtItsActiveLevelAndEachClickedSwitch) {
  struct Case {
    const wchar_t* active_level;  // property 103
    const wchar_t* start;         // property 104
    std::vector<int> clicked;
    std::vector<std::string> items;
  };
  // 0xA5 goes out as it is at the high active level and inverted, as 0x5A, at the low one; there a
  // click on switch 0 makes the state 0xA4 and the output 0x5B. With neither property set the
  // state starts at 0 and the level is low: 0xFF, then 0x7F and 0x7D as switches 7 and 1 go on.
  // Only the low eight bits of 0x1FF0F count, 0x0F.
  const Case cases[] = {
      {L"高", L"A5", {}, {"=A5"}},
      {L"低", L"A5", {0}, {"=5A", "=5B"}},
      {nullptr, nullptr, {7, 1}, {"=FF", "=7F", "=7D"}},
      {L"高", L"1FF0F", {3}, {"=F", "=7"}},
  };
  for (const Case& c : cases) {
    TestHost host("ToggleBankNarrow");
    SetUpNarrowBank(host.component());
    if (c.active_level != nullptr) host.component().SetProperty(103, L"Active", c.active_level);
    if (c.start != nullptr) host.component().SetProperty(104, L"Start", c.start);
    controltest::ItemReader items;
    host.Start();
    EXPECT_EQ(host.Step(Running), 0);
    // The second step drives nothing: the expected items hold the start state once.
    EXPECT_EQ(host.Step(Running), 0);
    for (int sw : c.clicked) host.Input(0, -15 - 20 * sw, -45, kLeftDown);
    EXPECT_EQ(items.Take(host.component()), c.items);
  }
}

TEST(ToggleBankNarrow, DrawsEachSwitchUpWhenOnAndDownWhenOff) {
  TestHost host("ToggleBankNarrow");
  TestComponent& component = host.component();
  SetUpNarrowBank(component);
  component.SetHexProperty(100, 0x111111);
  component.SetHexProperty(101, 0x222222);
  component.SetHexProperty(102, 0x333333);
  // 0x81 turns on switches 0 and 7. Switch i is frame entry i + 1, so entries 1 and 8 are up, the
  // latter at x = -10 - 140.
  component.SetProperty(104, L"Start", L"81");
  host.Start();
  ASSERT_EQ(host.Refresh(), 1);
  const std::vector<std::string> frame = testhost::FrameText(component.last_frame());
  ASSERT_EQ(frame.size(), 9u);
  EXPECT_EQ(frame[0], "group 1 at (-10, -10) fill {0 0x111111}");
  EXPECT_EQ(frame[1], "group 2 at (-10, -55) fill {0 0x333333}");
  EXPECT_EQ(frame[2], "group 2 at (-30, -40) fill {0 0x222222}");
  EXPECT_EQ(frame[8], "group 2 at (-150, -55) fill {0 0x333333}");
  // Above a switch, below it or between two: nothing toggles, but it
  // redraws.
  for (const auto& [x, y] :
       {std::pair{-15.0, -56.0}, std::pair{-15.0, -40.0}, std::pair{-25.0, -45.0}}) {
    host.Input(0, x, y, kLeftDown);
  }
  ASSERT_EQ(host.Refresh(), 1);
  EXPECT_EQ(testhost::FrameText(component.last_frame()), frame);
  // Switch 1 covers x -40 to -30, so this click turns it on and entry 2 moves from y -40 to -55.
  host.Input(0, -35, -50, kLeftDown);
  ASSERT_EQ(host.Refresh(), 1);
  EXPECT_EQ(testhost::FrameText(component.last_frame())[2],
            "group 2 at (-30, -55) fill {0 0x333333}");
}

}  // namespace
