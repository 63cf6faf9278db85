#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/format.h"
#include "sdk/win_codes.h"
#include "simulation/hung_models.h"
#include "simulation/sim_messages.h"
#include "simulation/sim_run_control.h"
#include "simulation/sound_player.h"
#include "tests/simulation/run_fixtures.h"

namespace {

using runtest::FakeFrame;
using runtest::FakeLink;
using runtest::FakeSheet;
using runtest::ModelFolder;
using runtest::RecordingStatus;
using runtest::ReportHex;

bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::string Msg(uint32_t id, int w, int l) { return platform::FormatC("%u,%d,%d", id, w, l); }

// A sound device that plays everything silently.
struct SilentPlayer : ISoundPlayer {
  bool Play(const std::filesystem::path&, bool, bool) override { return true; }
  bool Stop() override { return true; }
};

class RunControlTest : public ::testing::Test {
 protected:
  // Outlives the run control that may hold it.
  SilentPlayer player;
  FakeSheet sheet;
  FakeFrame frame;
  FakeLink link;
  RecordingStatus status;
  CSimRunControl control{frame, &status, link, ModelFolder()};
};

TEST_F(RunControlTest, StartAndStopPostTheirMessagesAndReportsInOrder) {
  sheet.Add(L"U1", L"RunProbe.dll", {{L"Period", 5}});
  sheet.parameters.WriteRemoteInterval = 7;
  sheet.parameters.ReadRemoteTimeOut = 300;
  control.OnSimStart(sheet);
  EXPECT_EQ(control.GetRunState(), Running);
  EXPECT_EQ(link.mirror, Running);
  EXPECT_EQ(link.periods[0], 7);
  EXPECT_EQ(link.timeOuts[1], 300);
  EXPECT_EQ(sheet.parameters.SimPeriodInterval, 10);
  EXPECT_EQ(frame.MessagesWithoutTicks(), (std::vector<std::string>{"progress 10", Msg(WM_SIM_PROGRESS, 1, 2)}));
  frame.Clear();

  control.OnSimStop();
  EXPECT_EQ(control.GetRunState(), Stopped);
  EXPECT_EQ(link.mirror, Stopped);
  EXPECT_EQ(frame.MessagesWithoutTicks(),
            (std::vector<std::string>{Msg(WM_SIM_STOPPED, 0, 0), Msg(WM_SIM_PROGRESS, 0, 0),
                                      Msg(WM_SIM_COMPONENT_LIST, 0, 0)}));
  const auto sent = link.Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(ReportHex(sent[0]),
            "0C 04 82 00 00 00 00 00 00 00 00 00 06 04 88 00 00 00 0C 04 42 00 00 00 00 00 00 00 00 00 "
            "08 04 21 00 E1 F5 05 00 04 02 81");
  EXPECT_EQ(ReportHex(sent[1]), "04 02 88");
  EXPECT_EQ(sheet.parameters.SimPeriodInterval, 1000);
  EXPECT_EQ(sheet.framesDiscarded, 1);
  EXPECT_EQ(sheet.components[0]->resets, 1);
  EXPECT_EQ(sheet.components[0]->Log().back(), L"Deleted");
  EXPECT_EQ(status.lines.back(), L"【U1】仿真模型成功卸载");
  EXPECT_EQ(control.GetExecutedSteps(), 0u);
}

TEST_F(RunControlTest, CommandsAreEnabledByState) {
  struct Row {
    int32_t state;
    bool stop, start, pause;
  };
  auto check = [&](const Row& row) {
    EXPECT_EQ(control.GetRunState(), row.state);
    EXPECT_EQ(control.CanStop(), row.stop) << row.state;
    EXPECT_EQ(control.CanStart(), row.start) << row.state;
    EXPECT_EQ(control.CanPause(), row.pause) << row.state;
    EXPECT_FALSE(control.CanMultiStep());
  };
  check({Stopped, false, true, false});
  control.OnSimMultiStep(sheet);
  check({MultiStep, true, false, true});
  control.OnSimPause();
  check({Paused, true, true, false});
  control.OnSimStart(sheet);
  check({Running, true, false, true});
  control.OnSimStop();
  check({Stopped, false, true, false});
}

TEST_F(RunControlTest, SingleStepRunsOneCycleAndPauses) {
  auto& u1 = sheet.Add(L"U1", L"RunProbe.dll");
  control.OnSimStep(sheet);
  ASSERT_TRUE(WaitFor([&] { return control.GetRunState() == Paused; }));
  EXPECT_EQ(u1.CountLog(L"Step 3"), 1u);
  EXPECT_EQ(control.GetExecutedSteps(), 1u);
  EXPECT_EQ(link.mirror, Paused);
  control.OnSimStep(sheet);
  ASSERT_TRUE(WaitFor([&] { return control.GetRunState() == Paused; }));
  EXPECT_EQ(u1.CountLog(L"Step 3"), 2u);
  EXPECT_EQ(u1.CountLog(L"Initialize"), 1u);  // no second load
  EXPECT_EQ(link.Sent().size(), 1u);          // one start report
  const std::vector<std::string> expected{
      "progress 10",
      Msg(WM_SIM_PROGRESS, 1, 2),
      Msg(WM_SIM_REGISTER_PANE, 0, 2),
      Msg(WM_SIM_MEMORY_PANE, 0, 2),
      Msg(WM_SIM_INSTRUCTION_PANE, 0, 2),
      Msg(WM_SIM_PRESET_TREE, 0, 2),
      Msg(WM_SIM_OUTPUT_LOG, 0, 3),
      Msg(WM_SIM_REGISTER_PANE, 0, 1),
      Msg(WM_SIM_MEMORY_PANE, 0, 1),
      Msg(WM_SIM_PRESET_TREE, 0, 2),
      Msg(WM_SIM_OUTPUT_LOG, 0, 3),
  };
  EXPECT_EQ(frame.MessagesWithoutTicks(), expected);
  control.OnSimStop();
}

TEST_F(RunControlTest, MultiStepHandsStateFourToTheModels) {
  auto& u1 = sheet.Add(L"U1", L"RunProbe.dll");
  sheet.parameters.AllowShowRunInfo = -1;
  control.OnSimMultiStep(sheet);
  ASSERT_TRUE(WaitFor([&] { return u1.CountLog(L"Step 4") >= 3; }));
  control.OnSimStop();
  EXPECT_EQ(u1.CountLog(L"Step 0"), 0u);
  bool runInfo = false;
  for (const std::string& m : frame.Messages()) runInfo |= m == Msg(WM_SIM_OUTPUT_LOG, 0, 2);
  EXPECT_TRUE(runInfo);
}

TEST_F(RunControlTest, ABurstOfProductiveCyclesEndsInTheRest) {
  auto& u1 = sheet.Add(L"U1", L"RunProbe.dll");
  sheet.parameters.SimExecCountPerTime = 7;
  sheet.parameters.SimTimeAfterExec = 10000;
  control.OnSimStart(sheet);
  ASSERT_TRUE(WaitFor([&] { return control.GetExecutedSteps() >= 7; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(control.GetExecutedSteps(), 7u);
  const auto before = std::chrono::steady_clock::now();
  control.OnSimStop();  // the rest ends at the quit message
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
  EXPECT_EQ(u1.CountLog(L"Step 0"), 7u);
}

// A stop waits for the model calls under way, not for the rest of their
// passes: once the run is stopped no step or interval call begins.
TEST_F(RunControlTest, AStopEndsThePassesAtTheCallsUnderWay) {
  constexpr size_t kModels = 10;
  for (size_t i = 0; i < kModels; ++i) {
    sheet.Add(L"U" + std::to_wstring(i + 1), L"RunProbe.dll", {{L"Busy", 20000}, {L"Period", 1}});
  }
  // Each model's log length when the stop was asked for.
  std::vector<size_t> atStop(kModels, 0);
  frame.onPost = [&](uint32_t message) {
    if (message != WM_SIM_STOPPED) return;
    for (size_t i = 0; i < kModels; ++i) atStop[i] = sheet.components[i]->Log().size();
  };
  control.OnSimStart(sheet);
  // The first model has stepped: the rest of the step pass lies ahead.
  ASSERT_TRUE(WaitFor([&] { return sheet.components[0]->CountLog(L"Step") >= 1; }));
  control.OnSimStop();
  size_t callsAfterStop = 0;
  for (size_t i = 0; i < kModels; ++i) {
    const std::vector<std::wstring> log = sheet.components[i]->Log();
    for (size_t line = atStop[i]; line < log.size(); ++line) {
      if (log[line].rfind(L"Step", 0) == 0 || log[line].rfind(L"Interval", 0) == 0) ++callsAfterStop;
    }
  }
  EXPECT_LE(callsAfterStop, 2u);  // the step and the interval call under way
}

TEST_F(RunControlTest, CyclesWithoutWorkAreNotCounted) {
  auto& u1 = sheet.Add(L"U1", L"RunProbe.dll", {{L"Work", 0}});
  sheet.parameters.SimTimeAfterExec = 1;
  control.OnSimStart(sheet);
  ASSERT_TRUE(WaitFor([&] { return u1.CountLog(L"Step 0") >= 5; }));
  control.OnSimStop();
  EXPECT_EQ(control.GetExecutedSteps(), 0u);
}

// Some models take a pre-set record in a step and answer 0: such a cycle
// did work all the same. The run counts one step a record and calls its
// models out of work only once every record has been taken.
TEST_F(RunControlTest, ACycleThatTookARecordIsAStepWhateverTheModelsAnswered) {
  auto& u1 = sheet.Add(L"U1", L"RunProbe.dll", {{L"Work", 0}, {L"Take", 1}, {L"Period", 1}});
  sheet.Add(L"U2", L"RunProbe.dll", {{L"Work", 0}});
  for (INT64 value = 1; value <= 5; ++value) u1.AddProData(PRODATA{0, 1, 0, value, nullptr});
  sheet.parameters.SimTimeAfterExec = 1;
  control.OnSimMultiStep(sheet);
  ASSERT_TRUE(WaitFor([&] { return control.IsOutOfWork(); }));
  EXPECT_EQ(control.GetExecutedSteps(), 5u);
  EXPECT_TRUE(u1.GetProData().empty());
  EXPECT_EQ(u1.CountLog(L"Took"), 5u);
  EXPECT_EQ(u1.CountLog(L"Took 5"), 1u);
  control.OnSimStop();
}

// A model that throws after taking its step's record has done the step's
// work: the cycle counts, and a single step ends paused all the same.
TEST_F(RunControlTest, ACycleAModelThrewInCountsTheWorkDoneAndASingleStepStillPauses) {
  auto& u1 = sheet.Add(L"U1", L"RunProbe.dll", {{L"Take", 1}, {L"Throw", 3}, {L"Period", 1}});
  for (INT64 value = 1; value <= 5; ++value) u1.AddProData(PRODATA{0, 1, 0, value, nullptr});
  sheet.parameters.SimTimeAfterExec = 1;
  control.OnSimStep(sheet);
  ASSERT_TRUE(WaitFor([&] { return control.GetRunState() == Paused; }));
  EXPECT_EQ(control.GetExecutedSteps(), 1u);
  EXPECT_EQ(u1.CountLog(L"Took"), 1u);
  control.OnSimMultiStep(sheet);
  ASSERT_TRUE(WaitFor([&] { return control.IsOutOfWork(); }));
  EXPECT_EQ(control.GetExecutedSteps(), 5u);
  EXPECT_EQ(u1.CountLog(L"Took"), 5u);
  control.OnSimStop();
}

// A run limited to a number of steps runs no cycle after them, in the
// middle of a burst too; its intervals go on.
TEST_F(RunControlTest, ARunLimitedToStepsRunsNoCycleAfterThem) {
  auto& u1 = sheet.Add(L"U1", L"RunProbe.dll", {{L"Period", 1}});
  sheet.parameters.SimExecCountPerTime = 10;
  control.LimitSteps(3);
  control.OnSimMultiStep(sheet);
  ASSERT_TRUE(WaitFor([&] { return control.GetExecutedSteps() >= 3; }));
  const size_t intervals = u1.CountLog(L"Interval 4");
  ASSERT_TRUE(WaitFor([&] { return u1.CountLog(L"Interval 4") >= intervals + 20; }));
  control.OnSimStop();
  EXPECT_EQ(u1.CountLog(L"Step 4"), 3u);
}

TEST_F(RunControlTest, PausedRunsIntervalsButNoSteps) {
  auto& u1 = sheet.Add(L"U1", L"RunProbe.dll", {{L"Period", 1}});
  control.OnSimMultiStep(sheet);
  control.OnSimPause();
  const size_t steps = u1.CountLog(L"Step");
  ASSERT_TRUE(WaitFor([&] { return u1.CountLog(L"Interval 2") >= 3; }));
  EXPECT_LE(u1.CountLog(L"Step"), steps + 1);  // a cycle under way when the pause came
  control.OnSimStop();
}

TEST_F(RunControlTest, AThrowingModelDoesNotEndTheRun) {
  auto& bad = sheet.Add(L"U1", L"RunProbe.dll", {{L"Throw", 3}});
  auto& good = sheet.Add(L"U2", L"RunProbe.dll");
  sheet.parameters.SimTimeAfterExec = 1;
  control.OnSimStart(sheet);
  ASSERT_TRUE(WaitFor([&] { return good.CountLog(L"Interval 0") >= 1; }));
  control.OnSimStop();
  EXPECT_EQ(good.CountLog(L"Step"), 0u);  // the first model throws before it
  EXPECT_EQ(bad.Log().back(), L"Deleted");
  EXPECT_EQ(good.Log().back(), L"Deleted");
}

// Whatever leaves a model on a worker thread, a std::exception or not, ends
// that thread's pass and is named on the 状态 tab, once however often it
// comes; the other threads go on.
TEST(RunControlFaults, AnExceptionFromAModelIsReportedOnceAndTheRunGoesOn) {
  const struct {
    INT where;
    const wchar_t* line;
    const wchar_t* goesOn;  // what the thrower's other threads still log
  } cases[] = {
      {3, L"【U1】仿真模型抛出异常(StepProcess: 不是 std::exception 的异常)", L"Interval 0"},
      {5, L"【U1】仿真模型抛出异常(Refresh: 不是 std::exception 的异常)", L"Step 0"},
      {6, L"【U1】仿真模型抛出异常(IntervalProcess: 不是 std::exception 的异常)", L"Step 0"},
  };
  for (const auto& c : cases) {
    FakeSheet sheet;
    FakeFrame frame;
    FakeLink link;
    RecordingStatus status;
    CSimRunControl control{frame, &status, link, ModelFolder()};
    auto& bad = sheet.Add(L"U1", L"RunProbe.dll", {{L"Throw", c.where}, {L"NonStd", 1}, {L"Period", 1}});
    sheet.parameters.SimTimeAfterExec = 1;
    sheet.parameters.SimRefreshInterval = 1;
    control.OnSimStart(sheet);
    // The exception, then many more passes of every thread, each meeting it
    // again.
    ASSERT_TRUE(WaitFor([&] { return !frame.StatusLines().empty(); })) << c.where;
    const size_t before = bad.CountLog(c.goesOn);
    ASSERT_TRUE(WaitFor([&] { return bad.CountLog(c.goesOn) >= before + 50; })) << c.where;
    control.OnSimStop();
    EXPECT_EQ(frame.StatusLines(), std::vector<std::wstring>{c.line});
    EXPECT_EQ(control.ModelFaultCount(), 1u);
    EXPECT_EQ(bad.Log().back(), L"Deleted");
    EXPECT_EQ(status.lines.back(), L"【U1】仿真模型成功卸载");
  }
}

// What a model throws on input is reported once; the other models still
// get every event.
TEST_F(RunControlTest, AnExceptionOnInputIsReportedOnce) {
  sheet.Add(L"U1", L"RunProbe.dll", {{L"Throw", 7}, {L"NonStd", 1}, {L"Quiet", 1}});
  auto& u2 = sheet.Add(L"U2", L"RunProbe.dll", {{L"Quiet", 1}});
  control.OnSimStart(sheet);
  const POINT2D point{10, 20};
  control.SendInput(0, &point, ONINPUT_LBUTTONDOWN);
  control.SendInput(VK_SPACE | ONINPUT_KEYDOWN, nullptr, 0);
  EXPECT_EQ(u2.CountLog(L"OnInput"), 2u);
  control.OnSimStop();
  ASSERT_GE(status.lines.size(), 3u);
  EXPECT_EQ(status.lines[2], L"【U1】仿真模型抛出异常(OnInput: 不是 std::exception 的异常)");
  EXPECT_EQ(control.ModelFaultCount(), 1u);
}

// A model that does not return holds neither the stop nor the user's input
// for longer than the stop's time limit. The stop names it and holds the
// run: the other models unload as ever, the one that does not return stays
// loaded with its component's services, and no command applies any more.
// The sheet must then stay as long as the process, as the program keeps its
// design; the model here returns after a while, to show that its thread
// then parks without touching the run again.
TEST_F(RunControlTest, AStopGivesUpAModelThatDoesNotReturn) {
  auto design = std::make_shared<FakeSheet>();
  KeepForHungModels(design);
  auto& hung = design->Add(L"U1", L"RunProbe.dll", {{L"Hang", 3}, {L"HangMs", 3000}, {L"Quiet", 1}});
  auto& other = design->Add(L"U2", L"RunProbe.dll", {{L"Period", 1}, {L"Quiet", 1}});
  control.SetStopTimeLimit(std::chrono::milliseconds(200));
  control.OnSimStart(*design);
  // The step thread is in U1's first step; the interval thread waits for
  // the simulation lock that the step holds.
  ASSERT_TRUE(WaitFor([&] { return control.IsAModelNotReturning(); }));
  EXPECT_EQ(status.lines.back().rfind(L"【U1】仿真模型没有返回(StepProcess，已等待 ", 0), 0u)
      << status.lines.back();
  const size_t reported = status.lines.size();
  const auto inputAt = std::chrono::steady_clock::now();
  control.SendInput(VK_SPACE | ONINPUT_KEYDOWN, nullptr, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - inputAt, std::chrono::seconds(2));
  EXPECT_EQ(other.CountLog(L"OnInput"), 0u);  // dropped: the lock is not free
  EXPECT_EQ(status.lines.size(), reported);   // said once

  control.OnSimStop();
  EXPECT_TRUE(control.IsHeld());
  EXPECT_FALSE(control.IsStopping());
  EXPECT_EQ(control.GetRunState(), Stopped);
  EXPECT_FALSE(control.CanStart());
  EXPECT_FALSE(control.CanStop());
  const std::vector<std::wstring> lines(status.lines.begin() + reported, status.lines.end());
  EXPECT_EQ(lines, (std::vector<std::wstring>{
                       L"仿真线程停在没有返回的模型中：模型库保留到程序退出，此设计窗口在关闭前不能再编辑或仿真",
                       L"【U2】仿真模型成功卸载"}));
  EXPECT_EQ(other.Log().back(), L"Deleted");
  EXPECT_EQ(other.Host().hostServices, nullptr);
  EXPECT_NE(hung.Host().hostServices, nullptr);
  EXPECT_EQ(hung.CountLog(L"Deleted"), 0u);
  EXPECT_EQ(control.ModelFaultCount(), 1u);
  EXPECT_TRUE(HasHungModels());
  // A held run takes no command.
  control.OnSimStart(*design);
  EXPECT_EQ(control.GetRunState(), Stopped);
}

TEST_F(RunControlTest, NoModelIsCalledAfterItsUnload) {
  auto& u1 = sheet.Add(L"U1", L"RunProbe.dll", {{L"Period", 1}});
  sheet.parameters.SimTimeAfterExec = 1;
  sheet.parameters.SimRefreshInterval = 1;
  for (int run = 0; run < 100; ++run) {
    control.OnSimStart(sheet);
    control.OnSimStop();
    ASSERT_EQ(u1.Log().back(), L"Deleted");
  }
  EXPECT_EQ(u1.CountLog(L"Initialize"), 100u);
  EXPECT_EQ(status.lines.size(), 200u);
}

TEST_F(RunControlTest, ASheetWithoutModelsStillStartsAndStops) {
  sheet.Add(L"R1", L"");
  control.OnSimStart(sheet);
  control.OnSimStop();
  EXPECT_TRUE(status.lines.empty());
  EXPECT_EQ(link.Sent().size(), 2u);
  EXPECT_EQ(sheet.components[0]->resets, 1);
}

// The components use the run's sound player and know whether a module takes
// their remote items while the run lasts, and nothing of it afterwards.
TEST_F(RunControlTest, ComponentsHoldTheRunsServicesOnlyWhileItRuns) {
  auto& u1 = sheet.Add(L"U1", L"RunProbe.dll");
  auto& r1 = sheet.Add(L"R1", L"");
  control.SetSoundPlayer(&player);
  for (const int32_t moduleType : {0, 1}) {
    link.moduleType = moduleType;
    control.OnSimStart(sheet);
    for (const runtest::RunComponent* component : {&u1, &r1}) {
      ASSERT_NE(component->Host().hostServices, nullptr);
      EXPECT_EQ(component->Host().hostServices->soundPlayer, &player);
      EXPECT_EQ(component->Host().hostServices->remoteItemsTaken, moduleType == 1);
    }
    control.OnSimStop();
    EXPECT_EQ(u1.Host().hostServices, nullptr);
    EXPECT_EQ(r1.Host().hostServices, nullptr);
  }
}

TEST_F(RunControlTest, DestroyingARunningControlStopsTheRun) {
  auto& u1 = sheet.Add(L"U1", L"RunProbe.dll");
  {
    CSimRunControl other(frame, &status, link, ModelFolder());
    other.OnSimStart(sheet);
  }
  EXPECT_EQ(u1.Log().back(), L"Deleted");
  EXPECT_EQ(link.mirror, Stopped);
}

TEST_F(RunControlTest, ReceivedRecordsReachThePinsOfAKp18Run) {
  auto& u1 = sheet.Add(L"U1", L"RunProbe.dll", {{L"Quiet", 1}});
  PINDATA pin;
  pin.number = L"5";
  pin.deflevel = 0;
  pin.tnumber = 2;
  u1.AddPinData(pin);
  REMOTEPACKET item;
  for (uint8_t b : {4, 4, 0x84, 2}) item.bytes[item.position++] = b;
  u1.Host().outgoingPackets.push_back(item);
  sheet.parameters.SimTimeAfterExec = 1;
  link.moduleType = 1;
  link.QueueIncoming({0, 0xF9, 0x02, 0, 0});
  control.OnSimStart(sheet);
  EXPECT_EQ(control.sampleRecordLength(), 4u);
  EXPECT_EQ(control.controllerRecordLength(), 5u);
  ASSERT_TRUE(WaitFor([&] { return link.Sent().size() >= 2 && u1.CountLog(L"Input") == 1; }));
  // The run made the pin tables from the pin data, and drops them when it ends.
  EXPECT_EQ(u1.Host().pinStates.at(L"5").level, 1);
  EXPECT_EQ(u1.Host().pinStates.at(L"5").kind, 2);
  control.OnSimStop();
  EXPECT_TRUE(u1.Host().pinStates.empty());
  EXPECT_TRUE(u1.Host().pinOfRemote.empty());
  const auto sent = link.Sent();
  EXPECT_EQ(ReportHex(sent[1]), "04 04 84 02");
  EXPECT_EQ(ReportHex(sent.back()), "04 02 88");
  EXPECT_EQ(control.sampleRecordLength(), 0u);
}

}  // namespace
