#include "editor/panes/gui/font_colour_property.h"

#include <wx/fontdlg.h>
#include <wx/propgrid/propgrid.h>

CFontColourProperty::CFontColourProperty(const wxString& label, const wxString& name,
                                         const wxFont& font, const wxColour& colour)
    : wxFontProperty(label, name, font), colour_(colour) {}

bool CFontColourProperty::DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) {
  wxFontData data;
  wxFont font;
  font << value;
  data.SetInitialFont(font);
  data.SetColour(colour_);
  data.EnableEffects(true);
  wxFontDialog dialog(grid, data);
  if (dialog.ShowModal() != wxID_OK) return false;
  colour_ = dialog.GetFontData().GetColour();
  value = WXVARIANT(dialog.GetFontData().GetChosenFont());
  return true;
}
