/*
 * Sets up the shared part of a bus master, reading the delays before the pin queue that is bound
 * with them.
 */
#include "models/common/bus_master_frame.h"

#include "models/common/model_text.h"

namespace models {

void BusMasterFrame::Initialize(ICOMPONENT* bound, const PanelColours& colours) {
  component = bound;
  delays = ReadMasterDelays(component);
  queue.Bind(component, delays);
  panel.SetFill(ReadColourOr(component, colours.fill_property, colours.fill_when_absent));
  // Panels without four lines use colour slot 0 alone, matching the slot their drawing reads.
  const int line_colours = panel_lines == 4 ? 4 : 1;
  for (int line = 0; line < line_colours; ++line) {
    panel.SetLineColour(line, ReadColourOr(component, colours.first_line_property + line, 0));
  }
  panel.ComputeAnchors(component);
}

void BusMasterFrame::KeepReference() { reference = ReferenceText(component); }

}  // namespace models
