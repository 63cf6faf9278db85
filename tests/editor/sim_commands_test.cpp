#include "editor/sim_commands.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/command_ids.h"
#include "simulation/sim_messages.h"
#include "simulation/sim_run_control.h"
#include "tests/simulation/run_fixtures.h"

namespace {

using runtest::FakeFrame;
using runtest::FakeLink;
using runtest::FakeSheet;
using runtest::RecordingStatus;

class SimCommandsTest : public ::testing::Test {
 protected:
  SimCommandsTest() { sheet.Add(L"U1", L"RunProbe.dll", {{L"Period", 5}}); }

  // The enabled commands in menu order: 停止 开始 单步 多步 暂停.
  std::string Enabled() const {
    std::string out;
    for (int id : {ID_SIM_STOP, ID_SIM_START, ID_SIM_STEP, ID_SIM_MULTI_STEP, ID_SIM_PAUSE})
      out += commands.IsEnabled(id) ? '1' : '0';
    return out;
  }

  FakeSheet sheet;
  FakeFrame frame;
  FakeLink link;
  RecordingStatus status;
  CSimRunControl control{frame, &status, link, runtest::ModelFolder()};
  ISimSheet* active = &sheet;
  CSimCommands commands{control, [this] { return active; }};
};

TEST_F(SimCommandsTest, MenuCommandsStartPauseStepAndStopTheRun) {
  EXPECT_EQ(Enabled(), "01100");
  ASSERT_TRUE(commands.Execute(ID_SIM_START));
  EXPECT_EQ(control.GetRunState(), Running);
  ASSERT_FALSE(status.lines.empty());
  EXPECT_EQ(status.lines.front().rfind(L"【U1】仿真模型成功加载(", 0), 0u);
  EXPECT_EQ(Enabled(), "10001");

  ASSERT_TRUE(commands.Execute(ID_SIM_PAUSE));
  EXPECT_EQ(control.GetRunState(), Paused);
  EXPECT_EQ(Enabled(), "11100");

  // A single step ends in Paused, set by the step thread once its cycle is
  // counted.
  const auto stepOnce = [&] {
    ASSERT_TRUE(commands.Execute(ID_SIM_STEP));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (control.GetRunState() != Paused && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(control.GetRunState(), Paused);
  };
  // A cycle that began before the pause may still end and count; after the
  // first single step none is under way.
  stepOnce();
  const uint64_t steps = control.GetExecutedSteps();
  stepOnce();
  EXPECT_EQ(control.GetExecutedSteps(), steps + 1);

  // The command waits a moment for the threads; the window ends a stop
  // that takes longer, as here.
  ASSERT_TRUE(commands.Execute(ID_SIM_STOP));
  while (!control.ContinueStop(std::chrono::milliseconds(100))) {
  }
  EXPECT_EQ(control.GetRunState(), Stopped);
  EXPECT_EQ(status.lines.back(), L"【U1】仿真模型成功卸载");
  EXPECT_EQ(Enabled(), "01100");
}

TEST_F(SimCommandsTest, DisabledCommandsDoNothing) {
  EXPECT_FALSE(commands.Execute(ID_SIM_STOP));
  EXPECT_FALSE(commands.Execute(ID_SIM_PAUSE));
  EXPECT_FALSE(commands.Execute(ID_SIM_MULTI_STEP));
  EXPECT_FALSE(commands.Execute(ID_ZOOM_IN));
  active = nullptr;
  EXPECT_EQ(Enabled(), "00000");
  EXPECT_FALSE(commands.Execute(ID_SIM_START));
  EXPECT_EQ(control.GetRunState(), Stopped);
  EXPECT_TRUE(frame.Messages().empty());
}

}  // namespace
