#include "platform/gui/spin_int_property.h"

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>

namespace {

// The toolkit's own style, reached as the window's subclasses reach it.
struct StyledWindow : wxWindow {
  static void ApplyCss(wxWindow& window, const char* css) {
    void (wxWindow::*apply)(const char*) = &StyledWindow::GTKApplyCssStyle;
    (window.*apply)(css);
  }
};

// The style of the toolkit's spin buttons as the window system library
// gives it (an entry of no width beside the two buttons), with an entry of
// no height: the rows of a grid are lower than the entry's own minimum, and
// the toolkit warns whenever it is made to fit one. Without transitions the
// entry does not shrink to that height step by step.
constexpr char kRowSpinButtonCss[] =
    "* { transition: none; }"
    "entry { min-width: 0; min-height: 0; padding-left: 0; padding-right: 0; font-size: 1px; }"
    "button.down { border-style: none; }";

// The spin editor whose buttons fit a grid row.
class CRowSpinEditor : public wxPGSpinCtrlEditor {
 public:
  wxString GetName() const override { return "RowSpinCtrl"; }
  wxPGWindowList CreateControls(wxPropertyGrid* grid, wxPGProperty* property, const wxPoint& pos,
                                const wxSize& size) const override {
    wxPGWindowList controls = wxPGSpinCtrlEditor::CreateControls(grid, property, pos, size);
    if (controls.GetSecondary() != nullptr) StyledWindow::ApplyCss(*controls.GetSecondary(), kRowSpinButtonCss);
    return controls;
  }
};

}  // namespace

wxPGEditor* RowSpinEditor() {
  static wxPGEditor* const editor = [] {
    // The spin editor this one builds on exists once registered.
    wxPropertyGrid::RegisterAdditionalEditors();
    return wxPropertyGrid::RegisterEditorClass(new CRowSpinEditor());
  }();
  return editor;
}

CSpinIntProperty::CSpinIntProperty(const wxString& label, const wxString& name, long value,
                                   long spinMin, long spinMax)
    : wxIntProperty(label, name, value) {
  // The spin buttons keep the value within these bounds.
  SetAttribute(wxPG_ATTR_MIN, spinMin);
  SetAttribute(wxPG_ATTR_MAX, spinMax);
  SetEditor(RowSpinEditor());
}

// The bounds are the spin buttons' only: any number typed is accepted.
bool CSpinIntProperty::ValidateValue(wxVariant&, wxPGValidationInfo&) const { return true; }
