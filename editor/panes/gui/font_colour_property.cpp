/*
 * Extends the toolkit's font row with a text colour and a bounded point size. The colour lives in
 * colour_, outside the property's value, so whoever reads or sets the row must handle Colour and
 * SetColour besides the value.
 */
#include "editor/panes/gui/font_colour_property.h"

#include <wx/fontdlg.h>
#include <wx/propgrid/propgrid.h>

#include <algorithm>

#include "editor/panes/gui/record_conversion.h"

namespace {

// The font row's first part is its point size.
constexpr int kPointSizePart = 0;

}  // namespace

CFontColourProperty::CFontColourProperty(const wxString& label, const wxString& name,
                                         const wxFont& font, const wxColour& colour)
    : wxFontProperty(label, name, font), colour_(colour) {}

wxVariant CFontColourProperty::ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const {
  if (childIndex == kPointSizePart) {
    // The toolkit's font takes no size below 0; a large number comes as a
    // long long value.
    const long long typed =
        childValue.GetType() == "longlong" ? childValue.GetLongLong().GetValue() : childValue.GetLong();
    // The held size goes back through the reference before the base class builds the font from it.
    childValue = wxVariant(static_cast<long>(std::clamp<long long>(typed, kSmallestPointSize, kLargestPointSize)));
  }
  return wxFontProperty::ChildChanged(thisValue, childIndex, childValue);
}

bool CFontColourProperty::DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) {
  wxFontData data;
  wxFont font;
  font << value;
  data.SetInitialFont(font);
  data.SetColour(colour_);
  // The effects include the dialog's colour choice.
  data.EnableEffects(true);
  wxFontDialog dialog(grid, data);
  if (dialog.ShowModal() != wxID_OK) return false;
  // Reached only after OK, so a cancelled dialog leaves both colour and font untouched.
  colour_ = dialog.GetFontData().GetColour();
  value = WXVARIANT(dialog.GetFontData().GetChosenFont());
  return true;
}
