// modelbench's listing of one run of each motor, key, switch, switch bank
// and the buzzer, checked in beside the fixture that describes the run: the
// items, frames, log lines and sounds per step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/common/golden_text.h"
#include "tests/common/run_program.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(KESTROLIN_FIXTURES_DIR) / "modelbench";

// Run in the fixtures' folder, where the buzzer finds its sound file.
std::string Listing(const std::string& library, const std::string& fixture) {
  const fs::path out = fs::temp_directory_path() / ("kestrolin-" + fixture + ".listing");
  const fs::path folder = fs::current_path();
  fs::current_path(kFixtures);
  const int status =
      testing_support::RunProgram(std::string(KESTROLIN_BIN_DIR) + "/modelbench",
                                  {std::string(KESTROLIN_BIN_DIR) + "/model/" + library + ".so",
                                   (kFixtures / (fixture + ".bench")).string()},
                                  out.string());
  fs::current_path(folder);
  EXPECT_EQ(status, 0) << library;
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  fs::remove(out);
  return text.str();
}

TEST(InputModelListing, EachModelRunsAsItsListingSays) {
  const char* const runs[][2] = {
      {"StepperDriveA", "stepper_drive_a"},
      {"StepperDriveB", "stepper_drive_b"},
      {"BrushedDriveB", "brushed_drive_b"},
      {"BrushedDriveA", "brushed_drive_a"},
      {"PushKeyB", "push_key_b"},
      {"PushKeyA", "push_key_a"},
      {"SlideSwitchC", "slide_switch_c"},
      {"SlideSwitchA", "slide_switch_a"},
      {"SlideSwitchB", "slide_switch_b"},
      {"PulseButton", "pulse_button"},
      {"ToggleBankWide", "toggle_bank_wide"},
      {"PinHeaderSocket", "pin_header_socket"},
      {"ToggleBankNarrow", "toggle_bank_narrow"},
      {"BeeperSounder", "beeper_sounder"},
  };
  for (const auto& [library, fixture] : runs) {
    EXPECT_EQ(
        testing_support::CompareWithGoldenText(
            Listing(library, fixture), (kFixtures / (std::string(fixture) + ".expected")).string()),
        "")
        << library;
  }
}

}  // namespace
