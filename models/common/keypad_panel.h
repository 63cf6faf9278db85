// The keypad panel of the instrument front panels: a display field with its
// labels and values, four parameter selectors, six step-size buttons, up and
// down, a grid of digit, unit, sign and escape keys, enter and the output
// key. A panel model keeps one, fills its schemes and key characters from
// its properties, and sends its own words for what OnInput reports.
//
// Keys and their ids are those of PanelEntry; 1 .. 4 are the selectors and
// 2000 the output key. Every comparison of the hit test is strict.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "models/common/panel_entry.h"
#include "models/common/panel_properties.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

namespace models {

// How a field's value is printed: the value (an integer for the scheme and
// the settings) and the mode it is shown in.
using FieldFormatter = std::string (*)(double value, EntryMode mode);

// The field of one parameter on the display (group 2, a text element).
struct KeypadField {
  const char* label;  // null: the parameter is not on the panel
  POINT2D value;      // the value's offset from group 2; an entry is drawn 20 left
  INT colour_id;      // label and value
  FieldFormatter format;
};

struct KeypadPanelSpec {
  PanelLimits limits;
  int32_t first_step_key;
  int first_selected;
  // The panel has the four selectors with their marks and labels.
  bool selectors;
  // The grid's point and unit keys (row 1, columns 0 .. 4) take clicks.
  bool point_and_units;
  KeypadField fields[4];  // parameters 1 .. 4
  INT off_fill_id;        // display field while the output is off
  INT on_fill_id;         // ... while it is on
  INT output_key_id;      // the output key while on
  INT entry_colour_id;    // the value being entered
  INT pressed_colour_id;  // pressed keys, the selected mark, the chosen step
  // Settings 3 and 4 until a scheme is loaded.
  int32_t first_settings[2];
};

// Where a keypad panel's stored values and key characters are read.
struct KeypadProperties {
  INT scheme_id;  // the scheme (or preset) at the start, 1..5
  SchemeProperties schemes;
  INT output_char_id;
  INT unit_chars_id;  // 0: the unit keys keep their characters
};

// What an input asks the model to send.
struct PanelAction {
  // The output was switched: send everything.
  bool send_configuration = false;
  // How many times to send what belongs to the selected parameter.
  int parameter_sends = 0;
  // The entry key the number entry took (kNoKey for none), and whether it
  // started the entry.
  int32_t entry_key = kNoKey;
  bool entry_started = false;
};

class KeypadPanel {
 public:
  explicit KeypadPanel(const KeypadPanelSpec& spec);

  // Keeps the component; reads the colours the panel names, the schemes and the
  // key characters, and loads the current scheme; then the label texts and
  // every anchor, from the groups' positions.
  void Initialize(ICOMPONENT* component, const KeypadProperties& properties);

  PanelAction OnInput(INT code, const double* point, INT flags);
  void* Draw();
  BOOL Refresh(CDSIMMODEL& model) { return RefreshShown(model, shown_); }
  void MarkDirty() { models::MarkDirty(shown_); }

  ICOMPONENT* component() const { return component_; }

  // Read by the model's properties before the run; changed only by OnInput.
  PanelEntry entry;
  bool output_on = false;
  char unit_chars[4] = {'M', 'K', 'H', 'J'};
  char output_char = 'P';

 private:
  void ReadColours();
  void ComputeLayout();
  // The key under the point, with its immediate effects; kNoKey elsewhere.
  int32_t HitTestPanel(const double* point, PanelAction& action);
  // The key a key code's low byte stands for; kNoKey for none.
  int32_t MapKeyByte(int32_t byte, PanelAction& action);
  void ToggleOutput(PanelAction& action);
  void DrawArrowKeys(int32_t key, bool pressed);
  void DrawPanelKeys(int32_t key, bool pressed);
  void DrawStepButtons(int32_t step_key, const FILLDATA& pressed);
  FILLDATA FillFor(bool pressed) const;

  // What the last input did to the keys, for the next frame to show once:
  // the key it pressed, or every key released. Input comes on the window
  // thread while Draw draws on the display thread, so only Draw draws.
  struct KeysToShow {
    int32_t key;
    bool pressed;
  };

  const KeypadPanelSpec& spec_;
  ICOMPONENT* component_ = nullptr;
  // Guards entry, output_on and keys_to_show_ against Draw.
  ShownState shown_;
  std::optional<KeysToShow> keys_to_show_;
  bool armed_ = false;

  COLORREF off_fill_ = 0;
  COLORREF on_fill_ = 0;
  COLORREF output_key_ = 0;
  COLORREF entry_colour_ = 0;
  COLORREF pressed_colour_ = 0;
  COLORREF field_colours_[4] = {};
  std::wstring labels_[4];

  POINT2D display_ = {};
  POINT2D marks_ = {};
  POINT2D steps_ = {};
  POINT2D up_ = {};
  POINT2D grid_ = {};
  POINT2D enter_ = {};
  POINT2D output_ = {};
  POINT2D text_ = {};  // group 2
};

}  // namespace models
