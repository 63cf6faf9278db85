/*
 * Fills a property grid with one row per colour of the model and carries edits back into the
 * model. A changed row goes straight to the model, the defaults button resets the model and then
 * shows its values again, and OK applies the model before closing.
 */
#include "app/dlg_colours.h"

#include <wx/button.h>
#include <wx/propgrid/manager.h>

#include "editor/panes/gui/colour_row_property.h"

namespace {

wxVariant ColourValue(COLORREF colour) {
  wxVariant value;
  // COLORREF and wxColour's number both hold red in the low byte, so 0x0000FF stays red without
  // swapping.
  value << wxColour(static_cast<unsigned long>(colour));
  return value;
}

}  // namespace

CDlgColours::CDlgColours(wxWindow* parent, CKestrolinDoc& sheet)
    : CSettingsDialog(parent, L"颜色设置", wxSize(259, 374), wxRect(7, 7, 244, 340), 3), model_(sheet) {
  for (const CColoursModel::Row& row : CColoursModel::Rows()) {
    AddRow(new CColourRowProperty(row.label, wxPG_LABEL, wxColour(static_cast<unsigned long>(model_.Colour(row.id)))),
           row.id, row.group, row.description);
  }
  AddButton(kDefaultsId, L"默认", 7, 353);
  AddButton(wxID_OK, L"确定", 127, 353)->SetDefault();
  AddButton(wxID_CANCEL, L"关闭", 201, 353);
  Grid().Bind(wxEVT_PG_CHANGED, &CDlgColours::OnPropertyChanged, this);
  Bind(wxEVT_BUTTON, &CDlgColours::OnOK, this, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    model_.RestoreDefaults();
    ShowColours();
  }, kDefaultsId);
}

void CDlgColours::ShowColours() {
  for (const CColoursModel::Row& row : CColoursModel::Rows()) ShowValue(row.id, ColourValue(model_.Colour(row.id)));
}

void CDlgColours::OnPropertyChanged(wxPropertyGridEvent& event) {
  long id = 0;
  if (!event.GetProperty()->GetName().ToLong(&id)) return;
  wxColour colour;
  colour << event.GetProperty()->GetValue();
  if (colour.IsOk()) model_.SetColour(static_cast<ColourId>(id), colour.GetRGB());
}

void CDlgColours::OnOK(wxCommandEvent&) {
  // The open editor is ended first, so that a value still being typed reaches the model before
  // Apply.
  if (!EndOpenEdit()) return;
  model_.Apply();
  EndModal(wxID_OK);
}
