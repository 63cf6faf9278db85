#include "models/common/panel_input.h"

#include "models/common/model_text.h"

namespace models {

PanelEvent ClassifyPanelEvent(ICOMPONENT* component, INT code, const double* point, INT flags,
                              bool& armed) {
  if (flags & kLeftButtonUp) return PanelEvent::kRelease;
  if ((flags & 0x101) == 0x101) {
    armed = component->PtInComponent(point) != 0;
    return PanelEvent::kTake;
  }
  if (!armed) return PanelEvent::kIgnore;
  // A key let go shows the keys released, as the left button going up does.
  if (code & kKeyUpBit) return PanelEvent::kRelease;
  // A key held down is taken once: the repeats of its key-down are ignored.
  if (!(code & kKeyDownBit) || (flags & kKeyRepeatFlag)) return PanelEvent::kIgnore;
  return PanelEvent::kTake;
}

int32_t MapEntryKeyByte(int32_t byte, const EntryKeyIds& keys) {
  if (byte >= 48 && byte <= 57) return kKeyDigit0 + 10 * (byte - 48);
  if (byte >= 96 && byte <= 105) return kKeyDigit0 + 10 * (byte - 96);
  switch (byte) {
    case 13:
      return keys.enter;
    case 27:
      return keys.escape;
    case 38:
      return kKeyUp;
    case 40:
      return kKeyDown;
    case 107:
    case 187:
      return keys.plus;
    case 109:
    case 189:
      return keys.minus;
    case 110:
    case 190:
      return kKeyPoint;
    default:
      return kNoKey;
  }
}

char ReadKeyCharacter(ICOMPONENT* component, INT id) {
  return PropertyText(component, id)[0];
}

char ReadKeyCharacterOr(ICOMPONENT* component, INT id, char absent) {
  return component->FindPropertyById(id) < 0 ? absent : ReadKeyCharacter(component, id);
}

}  // namespace models
