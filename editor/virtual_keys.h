// The keyboard as the models see it: the toolkit's key codes mapped onto the
// virtual-key codes of the plug-in contract, and the hardware key code onto
// the key message's flags (scan code, extended, previous state, release).
#pragma once

#include <cstdint>

// The VK_ code of a wxWidgets key code (letters as capitals); 0 for a key
// without one.
int32_t VirtualKeyOf(int wxKeyCode);
// The flags of a key message for the X11 hardware key code `rawKeyCode`:
// the set-1 scan code in the low byte, KF_EXTENDED for the keys of the
// extended set, KF_REPEAT when the key was already down, KF_UP (with
// KF_REPEAT) on a release.
int32_t KeyMessageFlags(uint32_t rawKeyCode, bool wasDown, bool released);
