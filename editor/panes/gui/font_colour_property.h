// A font row whose dialog also chooses the text colour, which the row
// keeps beside the font.
#pragma once

#include <wx/propgrid/advprops.h>

class CFontColourProperty : public wxFontProperty {
 public:
  CFontColourProperty(const wxString& label, const wxString& name, const wxFont& font,
                      const wxColour& colour);

  const wxColour& Colour() const { return colour_; }
  void SetColour(const wxColour& colour) { colour_ = colour; }

 protected:
  bool DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) override;

 private:
  wxColour colour_;
};
