// A font row whose dialog also chooses the text colour, which the row
// keeps beside the font. A point size typed into the row's size part is
// brought into the sizes a font record takes, and the part shows it so.
#pragma once

#include <wx/propgrid/advprops.h>

class CFontColourProperty : public wxFontProperty {
 public:
  CFontColourProperty(const wxString& label, const wxString& name, const wxFont& font,
                      const wxColour& colour);

  const wxColour& Colour() const { return colour_; }
  void SetColour(const wxColour& colour) { colour_ = colour; }

  wxVariant ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const override;

 protected:
  bool DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) override;

 private:
  wxColour colour_;
};
