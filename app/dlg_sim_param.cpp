/*
 * Turns the model's row table into a property grid, choosing the editor by each row's kind, and
 * writes the values back on OK. Until then edits stay in the grid alone; the one change acted on
 * at once is the box that enables or disables the advanced rows.
 */
#include "app/dlg_sim_param.h"

#include <wx/button.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>

#include "platform/gui/help_document.h"
#include "platform/gui/spin_int_property.h"

CDlgSimParam::CDlgSimParam(wxWindow* parent, CKestrolinDoc& sheet, platform::IUserMessages& messages)
    : CSettingsDialog(parent, L"仿真参数", wxSize(296, 303), wxRect(7, 7, 282, 268), 5), model_(sheet) {
  BuildGrid();
  AddButton(kHelpId, L"帮助", 63, 282);
  AddButton(wxID_OK, L"确定", 146, 282)->SetDefault();
  AddButton(wxID_CANCEL, L"取消", 239, 282);
  Grid().Bind(wxEVT_PG_CHANGED, &CDlgSimParam::OnPropertyChanged, this);
  Bind(wxEVT_BUTTON, &CDlgSimParam::OnOK, this, wxID_OK);
  // `messages` is captured by reference, so it must outlive the dialog.
  Bind(
      wxEVT_BUTTON,
      [&messages](wxCommandEvent&) { OpenHelpDocument(CSimParamModel::kHelpDocument, messages); },
      kHelpId);
}

void CDlgSimParam::BuildGrid() {
  using Kind = CSimParamModel::RowKind;
  for (const CSimParamModel::Row& row : CSimParamModel::Rows()) {
    wxPGProperty* property = nullptr;
    switch (row.kind) {
      case Kind::kText: {
        wxPGChoices choices;
        choices.Add(CSimParamModel::kCustomType);
        property = new wxEnumProperty(row.label, wxPG_LABEL, choices);
        break;
      }
      case Kind::kInteger:
        // A number typed beyond the row's range is taken, and kept within
        // it on OK; one read from the file beyond it shows as changed.
        property = new CSpinIntProperty(row.label, wxPG_LABEL, static_cast<long>(model_.Value(row.id)),
                                        row.range.low, row.range.high);
        break;
      case Kind::kCheck:
        // Any number but 0 shows as ticked, 2 as well as 1.
        property = new wxBoolProperty(row.label, wxPG_LABEL, model_.Value(row.id) != 0);
        break;
    }
    AddRow(property, row.id, row.group, row.description);
    if (row.kind == Kind::kCheck) property->SetAttribute(wxPG_BOOL_USE_CHECKBOX, true);
    // OK will keep it within the range, as it keeps a typed value.
    if (model_.IsOutsideRange(row.id)) property->SetModifiedStatus(true);
  }
  // The advanced rows start disabled. EnableAdvancedRows finds them through Row, so this has to
  // follow the loop that adds them.
  EnableAdvancedRows(false);
}

void CDlgSimParam::EnableAdvancedRows(bool on) {
  for (const CSimParamModel::Row& row : CSimParamModel::Rows())
    if (CSimParamModel::IsAdvancedRow(row.id)) Grid().GetGrid()->EnableProperty(Row(row.id), on);
}

void CDlgSimParam::OnPropertyChanged(wxPropertyGridEvent& event) {
  if (event.GetProperty() == Row(CSimParamModel::kAllowChangeRow))
    EnableAdvancedRows(RowChecked(CSimParamModel::kAllowChangeRow));
}

void CDlgSimParam::OnOK(wxCommandEvent&) {
  // Nothing is stored while the open edit cannot be ended.
  if (!EndOpenEdit()) return;
  for (const CSimParamModel::Row& row : CSimParamModel::Rows()) {
    // Rows without a field are passed over.
    if (row.field != nullptr) model_.SetValue(row.id, RowInteger(row.id));
  }
  // Handled outside the loop because its value is a tick, kept as 1 or 0; it must be set before
  // Store.
  model_.SetValue(CSimParamModel::kRunInfoRow, RowChecked(CSimParamModel::kRunInfoRow) ? 1 : 0);
  model_.Store();
  EndModal(wxID_OK);
}
