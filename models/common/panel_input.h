// How the instrument panels take the view's events: the arming rule, the
// keyboard map of the number entry, and the characters that properties bind
// to keys.
//
// A mouse button comes with code 0, the point relative to the component and
// the mouse flags plus 0x100 (left down) or 0x400 (left up); a key with its
// virtual-key code plus 0x4000 (down) or 0x8000 (up) and the point (0, 0).
#pragma once

#include <cstdint>

#include "models/common/panel_entry.h"
#include "sdk/icomponent.h"

namespace models {

inline constexpr INT kLeftButtonUp = 0x400;
inline constexpr INT kKeyDownBit = 0x4000;
inline constexpr INT kKeyUpBit = 0x8000;
// In a key's flags: the key was already down (a repeat of a held key).
inline constexpr INT kKeyRepeatFlag = 0x4000;

enum class PanelEvent {
  kRelease,  // the left button went up, or a key went up while armed
  kTake,     // a left press, or a key going down while armed
  kIgnore,
};

// A left press (the flags hold 0x101) arms the panel when it lies inside the
// component and disarms it otherwise, and is taken either way; other events
// count only while armed: a key going up releases, a key going down is taken
// the first time only (the keyboard's repeats of a held key are ignored).
PanelEvent ClassifyPanelEvent(ICOMPONENT* component, INT code, const double* point, INT flags,
                              bool& armed);

// The key of the entry keyboard map for the low byte of a key code: enter,
// escape, the arrows, top-row and keypad digits, plus, minus and the point;
// kNoKey for any other byte.
int32_t MapEntryKeyByte(int32_t byte, const EntryKeyIds& keys);

// A key character: the first byte of the text property `id`; 0 when the
// property is absent or empty.
char ReadKeyCharacter(ICOMPONENT* component, INT id);
// The same, but `absent` when the component has no property `id`.
char ReadKeyCharacterOr(ICOMPONENT* component, INT id, char absent);

// Whether the low byte of a code is the character, both taken as signed
// bytes, so that a character above 127 never matches.
inline bool IsKeyCharacter(int32_t byte, char character) {
  return byte == static_cast<signed char>(character);
}

}  // namespace models
