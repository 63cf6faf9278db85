/*
 * Turns clicks and key bytes into the panel's key codes, feeds them to the entry and draws the
 * result. OnInput finds the key with HitTestPanel or, failing that, MapKeyByte, lets the entry act
 * on it and returns a PanelAction that tells the caller what to send; nothing is sent from here.
 * The entry, the output state and the keys to show are shared with Draw through shown_. Initialize
 * must run first, since it sets component_, the colours and the layout that the other methods rely
 * on.
 */
#include "models/common/keypad_panel.h"

#include <mutex>
#include <optional>
#include <utility>

#include "models/common/bus_master_settings.h"
#include "models/common/group_text.h"
#include "models/common/model_text.h"
#include "models/common/panel_input.h"

namespace models {

namespace {

constexpr COLORREF kReleasedGrey = 0xA0A0A4;
constexpr INT kGridFirstGroup = 20;
constexpr INT kEnterGroup = 38;
constexpr int kGridKeys = 18;

POINT2D Offset(POINT2D at, double dx, double dy) { return POINT2D{at.x + dx, at.y + dy}; }

// The comparisons are strict, so a point exactly on an edge is outside.
bool Inside(const double* point, double left, double right, double top, double bottom) {
  return left < point[0] && point[0] < right && top < point[1] && point[1] < bottom;
}

}  // namespace

KeypadPanel::KeypadPanel(const KeypadPanelSpec& spec) : entry(spec.limits), spec_(spec) {
  entry.selected = spec.first_selected;
  entry.step_key = spec.first_step_key;
  entry.settings[0] = spec.first_settings[0];
  entry.settings[1] = spec.first_settings[1];
}

void KeypadPanel::Initialize(ICOMPONENT* component, const KeypadProperties& properties) {
  component_ = component;
  ReadColours();
  // The scheme number and the schemes must both be read before LoadScheme below uses them.
  entry.scheme = ReadSchemeNumber(component, properties.scheme_id);
  ReadSchemes(component, entry.schemes, properties.schemes);
  output_char = ReadKeyCharacter(component, properties.output_char_id);
  // An id of 0 means the panel has no unit characters, and unit_chars keeps its initial values.
  if (properties.unit_chars_id != 0) {
    for (int i = 0; i < 4; ++i) unit_chars[i] = ReadKeyCharacter(component, properties.unit_chars_id + i);
  }
  entry.LoadScheme(entry.scheme);
  ComputeLayout();
  MarkDirty();
}

void KeypadPanel::ReadColours() {
  ICOMPONENT* component = component_;
  off_fill_ = ReadColourOr(component, spec_.off_fill_id, 0);
  on_fill_ = ReadColourOr(component, spec_.on_fill_id, 0);
  output_key_ = ReadColourOr(component, spec_.output_key_id, 0);
  entry_colour_ = ReadColourOr(component, spec_.entry_colour_id, 0);
  pressed_colour_ = ReadColourOr(component, spec_.pressed_colour_id, 0);
  for (int i = 0; i < 4; ++i) {
    // Only a field with a format reads its colour; the others keep the initial one.
    if (spec_.fields[i].format != nullptr) {
      field_colours_[i] = ReadColourOr(component, spec_.fields[i].colour_id, 0);
    }
  }
}

void KeypadPanel::ComputeLayout() {
  for (int i = 0; i < 4; ++i) {
    // The wide texts are kept in the object because Draw hands out pointers into them.
    if (spec_.fields[i].label != nullptr) labels_[i] = ToWide(spec_.fields[i].label);
  }
  display_ = Offset(component_->GetGroupPosition(1), 8.6, 21.6);
  marks_ = Offset(component_->GetGroupPosition(3), 182.1, 30);
  steps_ = Offset(component_->GetGroupPosition(4), 225, 28);
  up_ = Offset(component_->GetGroupPosition(10), 330.1, 18);
  grid_ = Offset(component_->GetGroupPosition(kGridFirstGroup), 11.99, 106);
  enter_ = Offset(component_->GetGroupPosition(kEnterGroup), 255, 133);
  output_ = Offset(component_->GetGroupPosition(12), 335.1, 118.1);
  text_ = component_->GetGroupPosition(2);
}

// Only flips the state and leaves the sending to the caller of OnInput, by way of the action.
void KeypadPanel::ToggleOutput(PanelAction& action) {
  output_on = !output_on;
  action.send_configuration = true;
}

// More than a lookup: a hit can discard the entry, change the selection or step, or toggle the
// output. OnInput therefore calls it with the lock held.
int32_t KeypadPanel::HitTestPanel(const double* point, PanelAction& action) {
  for (int index = 0; index < 20; ++index) {
    const int row = index / 10;
    const int column = index % 10;
    // Cells 18 and 19 would overlap the enter key, which is tested after the loop. Cells 10 to 14
    // react only on panels with point_and_units.
    if (index >= kGridKeys || (!spec_.point_and_units && index >= 10 && index < 15)) continue;
    // Index 12 is row 1, column 2: x from -316 to -296, y from -32 to -12, giving kKeyDigit0 +
    // 120.
    if (Inside(point, -376 + 30 * column, -356 + 30 * column, -62 + 30 * row, -42 + 30 * row)) {
      return kKeyDigit0 + 10 * index;
    }
  }
  if (Inside(point, -133, -88, -35, -10)) return spec_.limits.keys.enter;
  // Up and down; a click on either also discards the entry.
  if (Inside(point, -59, -21, -151, -121)) {
    entry.Discard();
    return kKeyUp;
  }
  if (Inside(point, -59, -21, -111, -81)) {
    entry.Discard();
    return kKeyDown;
  }
  if (spec_.selectors) {
    for (int j = 0; j < 4; ++j) {
      if (Inside(point, -206, -181, -138 + 15 * j, -128 + 15 * j)) {
        // Clicking the parameter already selected keeps the entry; choosing another discards it,
        // and does so before the selection changes.
        if (j + 1 != entry.selected) entry.Discard();
        entry.selected = j + 1;
        return j + 1;
      }
    }
  }
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 2; ++column) {
      if (Inside(point, -164 + 46 * column, -129 + 46 * column, -140 + 20 * row, -125 + 20 * row)) {
        // The keys run down each column: 100, 110 and 120 in the first, 130, 140 and 150 in the
        // second. DrawStepButtons relies on the same numbering.
        const int32_t key = 100 + 30 * column + 10 * row;
        if (key != entry.step_key) entry.Discard();
        entry.step_key = key;
        return key;
      }
    }
  }
  if (Inside(point, -58, -20, -55, -17)) {
    ToggleOutput(action);
    return kKeyOutput;
  }
  return kNoKey;
}

// The entry's own keys win over the unit characters, and those win over the output character, so a
// character set for two uses takes the first that matches. The second unit character gives
// kKeyUnitMega + 10.
int32_t KeypadPanel::MapKeyByte(int32_t byte, PanelAction& action) {
  const int32_t key = MapEntryKeyByte(byte, spec_.limits.keys);
  if (key != kNoKey) return key;
  for (int i = 0; i < 4; ++i) {
    if (IsKeyCharacter(byte, unit_chars[i])) return kKeyUnitMega + 10 * i;
  }
  if (IsKeyCharacter(byte, output_char)) {
    ToggleOutput(action);
    return kKeyOutput;
  }
  return kNoKey;
}

PanelAction KeypadPanel::OnInput(INT code, const double* point, INT flags) {
  PanelAction action;
  const PanelEvent event = ClassifyPanelEvent(component_, code, point, flags, armed_);
  if (event == PanelEvent::kRelease) {
    // No key matches kNoKey here, so the next Draw paints all the arrow and panel keys released.
    ChangeShown(shown_, [&] { keys_to_show_ = KeysToShow{kNoKey, false}; });
    return action;
  }
  if (event == PanelEvent::kIgnore) return action;
  int32_t key = kNoKey;
  {
    // Changed under the lock, but not redrawn when no key is found.
    std::lock_guard<std::mutex> guard(shown_.lock);
    // The hit areas lie wholly at negative coordinates, so the point (0, 0) of a key event hits
    // none of them and the key byte decides.
    key = HitTestPanel(point, action);
    if (key == kNoKey) key = MapKeyByte(code & 0xFF, action);
    if (key == kNoKey) return action;
    if (key == kKeyUp || key == kKeyDown) {
      // The argument is the direction: 1 for down, 0 for up.
      action.parameter_sends = entry.Step(key == kKeyDown ? 1 : 0);
    } else {
      // Taken before EnterKey runs, so it tells whether an entry was active when this key arrived,
      // after any discard by the hit test.
      action.entry_started = !entry.active();
      if (entry.IsEntryKey(key)) action.entry_key = key;
      action.parameter_sends = entry.EnterKey(key);
    }
    keys_to_show_ = KeysToShow{key, true};
    shown_.dirty = 1;
  }
  return action;
}

FILLDATA KeypadPanel::FillFor(bool pressed) const {
  return FILLDATA{0, pressed ? pressed_colour_ : kReleasedGrey};
}

void KeypadPanel::DrawArrowKeys(int32_t key, bool pressed) {
  const FILLDATA up = FillFor(pressed && key == kKeyUp);
  const FILLDATA down = FillFor(pressed && key == kKeyDown);
  // Both arrows are placed from up_; the down arrow sits 40 below it.
  component_->DrawGroup(10, NULL, &up, NULL, up_.x, up_.y);
  component_->DrawGroup(11, NULL, &down, NULL, up_.x, up_.y + 40);
}

void KeypadPanel::DrawPanelKeys(int32_t key, bool pressed) {
  for (int i = 0; i < kGridKeys; ++i) {
    // Uses the same index as HitTestPanel: key 12 is group 32, drawn at 60 right and 30 down. All
    // 18 are drawn, also those that the hit test skips without point_and_units.
    const FILLDATA fill = FillFor(pressed && key == kKeyDigit0 + 10 * i);
    component_->DrawGroup(kGridFirstGroup + i, NULL, &fill, NULL, grid_.x + 30 * (i % 10),
                          grid_.y + 30 * (i / 10));
  }
  const FILLDATA fill = FillFor(pressed && key == spec_.limits.keys.enter);
  component_->DrawGroup(kEnterGroup, NULL, &fill, NULL, enter_.x, enter_.y);
}

void KeypadPanel::DrawStepButtons(int32_t step_key, const FILLDATA& pressed) {
  const FILLDATA released{0, kReleasedGrey};
  for (int i = 0; i < 6; ++i) {
    // Button 4 stands for key 140 and is drawn in the second column, second row, 45 right and 20
    // down.
    component_->DrawGroup(4 + i, NULL, step_key == 100 + 10 * i ? &pressed : &released, NULL,
                          steps_.x + 45 * (i / 3), steps_.y + 20 * (i % 3));
  }
}

void* KeypadPanel::Draw() {
  struct Shown {
    PanelEntry entry;
    bool output_on;
    std::optional<KeysToShow> keys;
  };
  // Copies the state in one go and empties keys_to_show_, so the arrow and panel keys are drawn
  // once per key event and left out of frames drawn for other reasons.
  const Shown shown = ReadShown(
      shown_, [&] { return Shown{entry, output_on, std::exchange(keys_to_show_, std::nullopt)}; });
  const FILLDATA pressed{0, pressed_colour_};
  const FILLDATA released{0, kReleasedGrey};
  component_->BeginFrame();
  if (shown.keys) {
    DrawArrowKeys(shown.keys->key, shown.keys->pressed);
    DrawPanelKeys(shown.keys->key, shown.keys->pressed);
  }
  if (spec_.selectors) {
    for (int i = 0; i < 4; ++i) {
      component_->DrawGroup(3, NULL, shown.entry.selected == i + 1 ? &pressed : &released, NULL,
                            marks_.x, marks_.y + 15 * i);
    }
  }
  DrawStepButtons(shown.entry.step_key, pressed);
  const FILLDATA output_key{0, output_key_};
  component_->DrawGroup(12, NULL, shown.output_on ? &output_key : &released, NULL, output_.x,
                        output_.y);
  const FILLDATA display{0, shown.output_on ? on_fill_ : off_fill_};
  component_->DrawGroup(1, NULL, &display, NULL, display_.x, display_.y);
  for (int i = 0; i < 4; ++i) {
    if (spec_.fields[i].label == nullptr) continue;
    // The text data points into labels_, which stays unchanged after ComputeLayout.
    const TEXTDATA label{labels_[i].c_str(), field_colours_[i]};
    component_->DrawGroup(2, NULL, NULL, &label, text_.x + 15, text_.y + 10 + 15 * (i + 1));
  }
  for (int i = 0; i < 4; ++i) {
    const KeypadField& field = spec_.fields[i];
    if (field.format == nullptr) continue;
    const int parameter = i + 1;
    const EntryMode mode = shown.entry.ModeOf(parameter);
    // In any mode but kShown the field shows the preview being entered, in the entry colour and 20
    // further left, and not the value in force.
    const bool entered = mode != EntryMode::kShown;
    double value = 0;
    if (parameter == 1) {
      value = entered ? shown.entry.scheme_preview : shown.entry.scheme;
    } else if (parameter == 2) {
      value = entered ? shown.entry.frequency_preview : shown.entry.frequency;
    } else {
      // The parameters after the scheme and the frequency are settings, stored from index 0, hence
      // the subtraction of kFirstSetting.
      value = entered ? shown.entry.setting_previews[parameter - kFirstSetting]
                      : shown.entry.settings[parameter - kFirstSetting];
    }
    DrawGroupText(component_, 2, NULL, field.format(value, mode),
                  entered ? entry_colour_ : field_colours_[i],
                  text_.x + field.value.x - (entered ? 20 : 0), text_.y + field.value.y);
  }
  return component_->EndFrame();
}

}  // namespace models
