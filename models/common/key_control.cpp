/*
 * Translates raw mouse and key input into press, release or toggle decisions, drives the control's
 * pin and draws its face. The event functions keep no state: they judge one event from its code,
 * point and flags, and the caller remembers whether the control is on. A KeyPin must be bound
 * before it is driven, and KeyFace::Read must run before Draw, which uses the stored positions and
 * fills.
 */
#include "models/common/key_control.h"

#include "models/common/model_colour.h"
#include "models/common/model_pins.h"
#include "models/common/model_text.h"

namespace models {

namespace {

constexpr INT kLeftButtonHeld = MK_LBUTTON;
// A COLORREF holds red in its low byte.
constexpr COLORREF kRed = 0x0000FF;

// A shortcut of 0 also matches the code 0 of mouse events, but the callers then test the key-down
// and key-up bits, which code 0 lacks.
bool IsShortcut(BYTE shortcut, INT code) { return (code & 0xFF) == shortcut; }

FILLDATA ReadFill(ICOMPONENT* component, INT id) {
  INT colour = kRed;
  return FillOf(ReadColour(component, id, &colour));
}

}  // namespace

KeyEvent PushButtonEvent(ICOMPONENT* component, BYTE shortcut, INT code, const double* point,
                         INT flags) {
  KeyEvent event;
  if (component->PtInComponent(point)) {
    event.inside = true;
    if (flags & ONINPUT_LBUTTONDOWN) {
      event.action = KeyAction::kPress;
    } else if (flags & ONINPUT_LBUTTONUP) {
      event.action = KeyAction::kRelease;
    }
  } else if (flags & ONINPUT_LBUTTONUP) {
    event.action = KeyAction::kRelease;
  }
  // Tested after the mouse part, so a shortcut event overrides the action found there.
  if (IsShortcut(shortcut, code)) {
    if (code & ONINPUT_KEYDOWN) {
      event.action = KeyAction::kPress;
    } else if (code & ONINPUT_KEYUP) {
      event.action = KeyAction::kRelease;
    }
  }
  return event;
}

bool IsToggleEvent(ICOMPONENT* component, BYTE shortcut, INT code, const double* point, INT flags) {
  if ((flags & kLeftButtonHeld) && component->PtInComponent(point)) return true;
  return IsShortcut(shortcut, code) && (code & ONINPUT_KEYDOWN);
}

BYTE ReadShortcut(ICOMPONENT* component, INT id) {
  // The cast keeps bytes from 0x80 up positive; a negative char would never equal the masked code
  // in IsShortcut.
  return static_cast<BYTE>(PropertyText(component, id)[0]);
}

void KeyPin::Bind(ICOMPONENT* component) { BindPinsByNumber(component, &pin, 1); }

void KeyPin::DriveDefaultLevel(ICOMPONENT* component) {
  BYTE level = 0;
  component->GetPinDefaultLevel(&level, &pin);
  // Any default level other than 1 drives the pin low.
  if (level == 1) {
    component->SetPinHigh(&pin);
  } else {
    component->SetPinLow(&pin);
  }
}

void KeyPin::Drive(ICOMPONENT* component, bool active) {
  // The pin goes high when both sides agree: active on an active-high pin, or idle on an
  // active-low one.
  if (active == (active_high != 0)) {
    component->SetPinHigh(&pin);
  } else {
    component->SetPinLow(&pin);
  }
}

void KeyFace::Read(ICOMPONENT* component, KeyFaceStyle face_style, INT first_id) {
  style = face_style;
  at[1] = component->GetGroupPosition(1);
  // The remaining positions and fills stay unread here, and Draw does not use them for this style.
  if (style == KeyFaceStyle::kShownWhileOn) return;
  const double move = style == KeyFaceStyle::kPlate ? 5 : 10;
  at[2] = component->GetGroupPosition(2);
  at[2].x += move;
  at[2].y += move;
  if (style == KeyFaceStyle::kTwoLayer) {
    at[3] = component->GetGroupPosition(3);
    at[3].x += 20;
    at[3].y += 20;
  }
  body = ReadFill(component, first_id);
  first = ReadFill(component, first_id + 1);
  second = ReadFill(component, first_id + 2);
}

void* KeyFace::Draw(ICOMPONENT* component, bool on) const {
  component->BeginFrame();
  switch (style) {
    case KeyFaceStyle::kPlate:
      component->DrawGroup(1, NULL, &body, NULL, at[1].x, at[1].y);
      component->DrawGroup(2, NULL, on ? &first : &second, NULL, at[2].x, at[2].y);
      break;
    case KeyFaceStyle::kTwoLayer:
      component->DrawGroup(1, NULL, &body, NULL, at[1].x, at[1].y);
      component->DrawGroup(2, NULL, on ? &second : &first, NULL, at[2].x, at[2].y);
      component->DrawGroup(3, NULL, on ? &first : &second, NULL, at[3].x, at[3].y);
      break;
    case KeyFaceStyle::kShownWhileOn:
      if (on) component->DrawGroup(1, NULL, NULL, NULL, at[1].x, at[1].y);
      break;
  }
  return component->EndFrame();
}

}  // namespace models
