/*
 * Loads a panel's saved values from component properties, and substitutes a default or the
 * previous scheme's value for what is missing or out of range.
 */
#include "models/common/panel_properties.h"

#include "models/common/model_text.h"
#include "platform/format.h"

namespace models {

void ReadSchemes(ICOMPONENT* component, PanelScheme (&schemes)[kSchemeCount],
                 const SchemeProperties& properties) {
  int32_t previous[kSettingCount] = {};
  int j = 0;
  for (const StoredSettingRule& rule : properties.settings) previous[j++] = rule.fallback;
  for (int i = 0; i < kSchemeCount; ++i) {
    INT id = properties.first_id + properties.stride * i;
    if (properties.frequency) {
      const double frequency = platform::ParseDouble(PropertyText(component, id++));
      // A NaN fails both comparisons and so becomes 1000 as well.
      schemes[i].frequency =
          frequency >= properties.fmin && frequency <= properties.fmax ? frequency : 1000.0;
    }
    j = 0;
    for (const StoredSettingRule& rule : properties.settings) {
      INT value = previous[j];
      component->GetPropertyDecimalById(id++, &value);
      // As an unsigned number -1 is 4294967295, so this one comparison also catches negative
      // values for any bound below 2^31.
      if (static_cast<uint32_t>(value) > rule.bound) value = rule.fallback;
      // The checked value is carried on, so a later scheme without the property inherits the
      // fallback and not the rejected number.
      schemes[i].settings[j] = previous[j] = value;
      ++j;
    }
  }
}

int32_t ReadSchemeNumber(ICOMPONENT* component, INT id) {
  INT scheme = 1;
  component->GetPropertyDecimalById(id, &scheme);
  return scheme >= 1 && scheme <= kSchemeCount ? scheme : 1;
}

int32_t ReadPanelMode(ICOMPONENT* component, INT id) {
  INT mode = 0;
  component->GetPropertyDecimalById(id, &mode);
  // The cut to 16 bits comes before the range check: 65538 becomes 2 and is accepted.
  const uint16_t mode16 = static_cast<uint16_t>(mode);
  return mode16 > 5 ? 0 : mode16;
}

bool ReadPanelSwitch(ICOMPONENT* component, INT id) {
  INT on = 0;
  component->GetPropertyBoolById(id, &on);
  return on != 0;
}

}  // namespace models
