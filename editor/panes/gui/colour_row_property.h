// The grids' colour row: a swatch with a drop-down of the framework's
// palette, no automatic-colour entry, and a last entry "更多颜色" that opens
// the full colour chooser.
#pragma once

#include <wx/propgrid/advprops.h>

class CColourRowProperty : public wxColourProperty {
 public:
  CColourRowProperty(const wxString& label, const wxString& name, const wxColour& colour = *wxWHITE);

 protected:
  // The framework's colour property edits as text with a dialog button; the
  // row shows its palette as a drop-down instead.
  const wxPGEditor* DoGetEditorClass() const override;
};
