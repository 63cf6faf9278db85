// The one control of the key and switch models on their pin "1": how a mouse
// or key event from the view works it, its active level and keyboard
// shortcut, the pin it drives, and the faces it is drawn with.
//
// Events come as the view sends them to OnInput: a mouse button with code 0,
// the point relative to the component and the mouse-key flags plus 0x100
// (left down) or 0x400 (left up); a key with its virtual-key code plus
// 0x4000 (down) or 0x8000 (up) and the point (0, 0), never inside the
// component. Letter keys have the codes of the capital letters.
#pragma once

#include "sdk/kestrolin_sdk.h"

namespace models {

// What an event does to a key worked like a push button.
enum class KeyAction { kNone, kPress, kRelease };

struct KeyEvent {
  KeyAction action = KeyAction::kNone;
  // The event was a mouse event inside the component.
  bool inside = false;
};

// A push button: inside the component the left button going down presses
// and going up releases; outside, going up releases (a key pressed with the
// mouse is released wherever the button goes up); the shortcut key going
// down presses and going up releases.
KeyEvent PushButtonEvent(ICOMPONENT* component, BYTE shortcut, INT code, const double* point,
                         INT flags);

// A toggle: any mouse event inside the component with the left button held,
// or the shortcut key going down (each key-down message of a held key).
bool IsToggleEvent(ICOMPONENT* component, BYTE shortcut, INT code, const double* point, INT flags);

// The shortcut: the first byte of the text property `id` in GBK; 0 (no key)
// when the text is absent or empty.
BYTE ReadShortcut(ICOMPONENT* component, INT id);

// The control's pin "1": its active level and how it is driven.
struct KeyPin {
  PINSTATE pin{};
  int32_t active_high = 0;

  void Bind(ICOMPONENT* component);
  // The pin's default level from the component's pin data.
  void DriveDefaultLevel(ICOMPONENT* component);
  // The active level when `active`, the other level otherwise.
  void Drive(ICOMPONENT* component, bool active);
};

// How a key or switch is drawn, on or off (pressed or released).
enum class KeyFaceStyle {
  // Group 1 in the body fill; group 2 moved by (5, 5) in the first fill
  // when on, the second when off.
  kPlate,
  // Group 1 in the body fill; group 2 moved by (10, 10) in the second fill
  // when on, the first when off; group 3 moved by (20, 20) the other way.
  kTwoLayer,
  // Group 1 as drawn, and only while on.
  kShownWhileOn,
};

struct KeyFace {
  KeyFaceStyle style = KeyFaceStyle::kPlate;
  FILLDATA body{};
  FILLDATA first{};
  FILLDATA second{};
  // The groups' positions with their moves, taken by Read.
  POINT2D at[4] = {};

  // Takes the groups' positions and, unless the style draws no colours, the
  // fills from the properties first_id .. first_id + 2 (red when absent).
  void Read(ICOMPONENT* component, KeyFaceStyle face_style, INT first_id);
  // One frame of the face.
  void* Draw(ICOMPONENT* component, bool on) const;
};

}  // namespace models
