// An integer row of a property grid with spin buttons that step within
// [spinMin, spinMax]. A number typed into the row is taken as typed, also
// outside that range: the rules of the dialog or pane that owns the row
// decide what becomes of it.
#pragma once

#include <wx/propgrid/props.h>

class wxPGEditor;

// The editor of a number row with spin buttons: the grid's own, with spin
// buttons that fit the row without the toolkit's warnings.
wxPGEditor* RowSpinEditor();

class CSpinIntProperty : public wxIntProperty {
 public:
  CSpinIntProperty(const wxString& label, const wxString& name, long value, long spinMin,
                   long spinMax);

  bool ValidateValue(wxVariant& value, wxPGValidationInfo& info) const override;
};
