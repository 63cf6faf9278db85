// What every bus master keeps besides its pins and its cycle state: the
// component, the delays and the pin sequence that uses them, the reference
// designator at the head of its log lines and its text panel. A master
// embeds one and calls it from its own operations.
#pragma once

#include <string>

#include "models/common/bus_master_panel.h"
#include "models/common/bus_master_settings.h"
#include "models/common/pin_sequence.h"
#include "sdk/kestrolin_sdk.h"

namespace models {

// The panel's colour properties: the fill's, and the first line colour's; a
// 4-line panel reads one colour per line from there, a 20-line panel one
// for all its lines. An absent line colour is black.
struct PanelColours {
  INT fill_property;
  INT first_line_property;
  COLORREF fill_when_absent;
};

struct BusMasterFrame {
  explicit BusMasterFrame(int panel_lines, double line_x = 20)
      : panel(panel_lines, line_x), panel_lines(panel_lines) {}

  // Initialize's frame part: keeps the component, reads the delays and the
  // panel's colours and computes its anchors.
  void Initialize(ICOMPONENT* bound, const PanelColours& colours);
  // Setup's part for masters that log: the reference designator, read once.
  void KeepReference();
  // Refresh: draws the panel when the dirty flag was set.
  BOOL Refresh(CDSIMMODEL& model) { return RefreshShown(model, panel.shown()); }
  void* Draw() { return panel.Draw(component); }
  void MarkDirty() { models::MarkDirty(panel.shown()); }
  void ClearDirty() { TakeDirty(panel.shown()); }

  ICOMPONENT* component = nullptr;
  MasterDelays delays;
  PinSequence queue;
  std::string reference;
  BusMasterPanel panel;
  const int panel_lines;
};

}  // namespace models
