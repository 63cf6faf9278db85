// Every example design left running, its models at full pace: the strings
// the host hands to a model stay the host's until the run ends (the plug-in
// contract), so a model that asked for one per step, interval, frame or
// input would grow the program for as long as the run lasts. What the
// bundled models ask for while they start is all they ever hold.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "sdk/dsim_model.h"
#include "tests/simulation/example_run.h"

namespace {

namespace fs = std::filesystem;

// Productive step cycles in multi-step (each builds the pane tables and
// writes both logs), unless the models run out of work first, and display
// passes after the first single step.
constexpr uint64_t kSteps = 1000;
constexpr uint64_t kDisplayPasses = 200;
constexpr auto kTimeLimit = std::chrono::seconds(120);

class ExampleLongRun : public ::testing::TestWithParam<std::string> {};

TEST_P(ExampleLongRun, HandsOutNoStringPerStepIntervalFrameOrInput) {
  runtest::ExampleRun run(GetParam(), (fs::path(KESTROLIN_BIN_DIR) / "model").string());
  ASSERT_TRUE(run.Opened());
  ASSERT_TRUE(run.StartWithSingleStep());
  const std::map<std::wstring, size_t> started = run.HandedOutStrings();
  ASSERT_FALSE(started.empty());
  run.RunIn(MultiStep);
  run.PressEveryComponentAndKey();
  EXPECT_TRUE(run.WaitFor(run.Steps() + kSteps, run.DisplayPasses() + kDisplayPasses, true,
                          kTimeLimit))
      << run.Steps() << " steps, " << run.DisplayPasses() << " display passes";
  run.PressEveryComponentAndKey();
  EXPECT_EQ(run.HandedOutStrings(), started);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleLongRun,
                         ::testing::ValuesIn(runtest::ExampleDesigns()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return fs::path(info.param).stem().string();
                         });

}  // namespace
