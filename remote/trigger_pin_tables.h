// The KP18 module's two tables of trigger pins, which the pin-assignment
// dialog rebuilds each time it builds its remote-pin choices: the pairs of
// pins that share one bit (one in port byte 0, one in port byte 1), of which
// only one may be used when one of them serves a trigger, and the pins tried
// first for trigger rows. User-interface thread only.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

// {1, 14}, {9, 16}, {6, 10}, {2, 17}, {4, 18}, {8, 15} once built.
extern std::vector<std::set<int32_t>> TriggerPinGroups;
// One set, {2, 3, 12, 13}, once built.
extern std::vector<std::set<int32_t>> PreferredTriggerPins;

// Each empties its list first, so building twice leaves one copy.
void BuildTriggerPinGroups();
void BuildPreferredTriggerPins();

// False when a group of TriggerPinGroups holds `pin` together with another
// pin that is in `used`.
bool CanUseTriggerPin(int32_t pin, const std::set<int32_t>& used);
