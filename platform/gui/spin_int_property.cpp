#include "platform/gui/spin_int_property.h"

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>

CSpinIntProperty::CSpinIntProperty(const wxString& label, const wxString& name, long value,
                                   long spinMin, long spinMax)
    : wxIntProperty(label, name, value) {
  // The spin buttons keep the value within these bounds.
  SetAttribute(wxPG_ATTR_MIN, spinMin);
  SetAttribute(wxPG_ATTR_MAX, spinMax);
  // The spin editor exists once registered; registering again does nothing.
  wxPropertyGrid::RegisterAdditionalEditors();
  SetEditor(wxPGEditor_SpinCtrl);
}

// The bounds are the spin buttons' only: any number typed is accepted.
bool CSpinIntProperty::ValidateValue(wxVariant&, wxPGValidationInfo&) const { return true; }
