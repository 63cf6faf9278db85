/*
 * Holds the trigger-pin tables; until BuildTriggerPinGroups has run, CanUseTriggerPin finds no
 * group and accepts any pin.
 */
#include "remote/trigger_pin_tables.h"

std::vector<std::set<int32_t>> TriggerPinGroups;
std::vector<std::set<int32_t>> PreferredTriggerPins;

void BuildTriggerPinGroups() {
  TriggerPinGroups = {{1, 14}, {9, 16}, {6, 10}, {2, 17}, {4, 18}, {8, 15}};
}

void BuildPreferredTriggerPins() { PreferredTriggerPins = {{2, 3, 12, 13}}; }

bool CanUseTriggerPin(int32_t pin, const std::set<int32_t>& used) {
  for (const std::set<int32_t>& group : TriggerPinGroups) {
    if (group.count(pin) == 0) continue;
    for (int32_t member : group) {
      // The pin itself being in `used` is no conflict: with 1 used, 14 is refused but 1 is not.
      if (member != pin && used.count(member) != 0) return false;
    }
  }
  return true;
}
