/*
 * Reads the bus masters' settings from component properties and brings the numbers into range. The
 * decimal and colour readers load a fallback first, which stands when the property is absent.
 */
#include "models/common/bus_master_settings.h"

#include <algorithm>

#include "models/common/model_text.h"
#include "platform/format.h"

namespace models {

namespace {

constexpr INT kDelayMask = 0xFFFFF;

INT ReadDelay(ICOMPONENT* component, INT id) {
  INT value = 0;
  component->GetPropertyDecimalById(id, &value);
  // This wraps rather than clamps: 0x100001 becomes 1 and -1 becomes 0xFFFFF, so a delay is never
  // negative.
  return value & kDelayMask;
}

}  // namespace

MasterDelays ReadMasterDelays(ICOMPONENT* component) {
  return {ReadDelay(component, kFirstDelayProperty), ReadDelay(component, kSecondDelayProperty)};
}

INT ReadBitCount(ICOMPONENT* component, INT start, INT top) {
  INT count = start;
  component->GetPropertyDecimalById(kBitCountProperty, &count);
  // `top` must be at least 1, since std::clamp needs ordered bounds.
  return std::clamp<INT>(count, 1, top);
}

bool ReadChineseSwitch(ICOMPONENT* component, INT id) {
  return PropertyIsWord(component, id, "中文");
}

bool ReadBase2Switch(ICOMPONENT* component, INT id) { return PropertyIsWord(component, id, "二"); }

uint8_t ReadStatusMask(ICOMPONENT* component, INT id) {
  // Higher digits are dropped: "1F3" gives 0xF3.
  return static_cast<uint8_t>(platform::ParseInteger(PropertyText(component, id), 16) & 0xFF);
}

COLORREF ReadColourOr(ICOMPONENT* component, INT id, COLORREF absent) {
  INT colour = static_cast<INT>(absent);
  component->GetPropertyHexById(id, &colour);
  return static_cast<COLORREF>(colour);
}

}  // namespace models
