/*
 * Shows the grid settings and the unit as property rows and keeps the model in step with them. A
 * change makes ReadRows pass the rows to the model, and OK stores the model and closes; cancelling
 * stores nothing.
 */
#include "app/dlg_global_options.h"

#include <wx/button.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>

#include "platform/gui/marked_row.h"

CDlgGlobalOptions::CDlgGlobalOptions(wxWindow* parent, CKestrolinDoc& sheet, platform::IUserMessages& messages)
    : CSettingsDialog(parent, L"设计环境", wxSize(207, 201), wxRect(7, 7, 193, 169), 3),
      model_(sheet),
      messages_(messages) {
  using Model = CGlobalOptionsModel;
  AddRow(new wxBoolProperty(L"显示", wxPG_LABEL, model_.ShowGrid()), Model::kShowRow, L"栅格",
         L"是否显示用于辅助设计的栅格")
      ->SetAttribute(wxPG_BOOL_USE_CHECKBOX, true);
  AddRow(new wxIntProperty(L"间距", wxPG_LABEL, model_.SpacingRow()), Model::kSpacingRow, nullptr,
         L"设置栅格，单位为0.1mm");
  AddRow(new wxBoolProperty(L"捕获", wxPG_LABEL, model_.Snap()), Model::kSnapRow, nullptr, L"是否捕获至栅格")
      ->SetAttribute(wxPG_BOOL_USE_CHECKBOX, true);
  // Millimetres are the single choice, so ReadRows does not read this row.
  wxPGChoices units;
  units.Add(Model::kMillimetres);
  AddRow(new wxEnumProperty(L"单位", wxPG_LABEL, units), Model::kUnitRow, L"设计单位", L"设计单位");
  AddButton(wxID_OK, L"确定", 77, 180)->SetDefault();
  AddButton(wxID_CANCEL, L"取消", 150, 180);
  Grid().Bind(wxEVT_PG_CHANGED, &CDlgGlobalOptions::ReadRows, this);
  Bind(wxEVT_BUTTON, &CDlgGlobalOptions::OnOK, this, wxID_OK);
}

void CDlgGlobalOptions::ReadRows(wxPropertyGridEvent& event) {
  using Model = CGlobalOptionsModel;
  // Only an edit of the spacing row itself is judged and reported, so ticking a box does not
  // repeat the message about an old spacing.
  if (event.GetProperty() == Row(Model::kSpacingRow)) {
    // The row keeps what was typed; the spacing stays as it was.
    ReportRowValue(*Row(Model::kSpacingRow), model_.SpacingNote(RowInteger(Model::kSpacingRow)), messages_);
  }
  model_.ReadRows(RowChecked(Model::kShowRow), RowChecked(Model::kSnapRow), RowInteger(Model::kSpacingRow));
}

void CDlgGlobalOptions::OnOK(wxCommandEvent&) {
  // Ends the open edit first, so that Store sees its value.
  if (!EndOpenEdit()) return;
  model_.Store();
  EndModal(wxID_OK);
}
