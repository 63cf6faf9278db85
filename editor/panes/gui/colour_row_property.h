// The grids' colour row: a swatch with a drop-down of the framework's
// palette, no automatic-colour entry, and a last entry "更多颜色" that opens
// the full colour chooser. The row changes only when a colour is chosen: the
// chooser cancelled leaves it, and its list, showing the colour it had.
#pragma once

#include <wx/propgrid/advprops.h>

class CColourRowProperty : public wxColourProperty {
 public:
  CColourRowProperty(const wxString& label, const wxString& name, const wxColour& colour = *wxWHITE);

  bool IntToValue(wxVariant& value, int number, int argFlags = 0) const override;
  bool OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event) override;

 protected:
  // The framework's colour property edits as text with a dialog button; the
  // row shows its palette as a drop-down instead.
  const wxPGEditor* DoGetEditorClass() const override;
};
