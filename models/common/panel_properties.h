// The instrument panels' stored schemes and numbers, read from component
// properties in Initialize.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "models/common/panel_entry.h"
#include "sdk/icomponent.h"

namespace models {

// How one stored setting is read: a decimal property whose absence repeats
// the value read for the scheme before (`fallback` before the first), and
// which becomes `fallback` when it lies above `bound` as an unsigned number.
struct StoredSettingRule {
  uint32_t bound;
  int32_t fallback;
};

// The properties of the five schemes, one block of `stride` ids per scheme
// from `first_id`: the frequency as a text (when the panel stores one),
// then the settings in order.
struct SchemeProperties {
  INT first_id;
  INT stride;
  bool frequency;
  double fmin;  // a frequency outside fmin .. fmax, or none, is 1000 Hz
  double fmax;
  std::initializer_list<StoredSettingRule> settings;
};

void ReadSchemes(ICOMPONENT* component, PanelScheme (&schemes)[kSchemeCount],
                 const SchemeProperties& properties);

// The decimal property `id` when it lies in 1 .. 5; else 1.
int32_t ReadSchemeNumber(ICOMPONENT* component, INT id);

// The mode: the decimal property `id` as a 16-bit value, 0 when it is above
// 5 or absent.
int32_t ReadPanelMode(ICOMPONENT* component, INT id);

// The boolean property `id`; false when absent.
bool ReadPanelSwitch(ICOMPONENT* component, INT id);

}  // namespace models
