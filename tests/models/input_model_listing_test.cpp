// modelbench's listing of one run of each motor, key, switch, switch bank
// and the buzzer, checked in beside the fixture that describes the run: the
// items, frames, log lines and sounds per step.
#include <gtest/gtest.h>

#include "tests/common/modelbench_listing.h"

namespace {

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
    EXPECT_EQ(testing_support::ModelbenchListingDiff(library, fixture), "") << library;
  }
}

}  // namespace
