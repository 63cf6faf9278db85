/*
 * Builds a dialog around one property grid and lets derived dialogs address its rows by integer
 * id. The constructor makes the grid, its page and the edit handling, in that order; AddRow and
 * AddButton rely on them. Afterwards the Row functions read values back, and an id without a row
 * reads as 0, false or empty text.
 */
#include "app/settings_dialog.h"

#include <wx/button.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>

#include "library/gui/dialog_controls.h"
#include "platform/gui/description_box.h"

namespace {

constexpr int kNameColumnWidth = 220;

// The grid finds rows by name, so an id serves as its decimal text: 12 becomes "12". Ids must
// differ within a dialog.
wxString RowName(int32_t id) { return wxString::Format("%d", id); }

}  // namespace

CSettingsDialog::CSettingsDialog(wxWindow* parent, const wchar_t* caption, const wxSize& size,
                                 const wxRect& grid, int descriptionRows)
    : wxDialog(parent, wxID_ANY, caption) {
  // Must come before a row asks for one of the extra editors, such as the spin control.
  wxPropertyGrid::RegisterAdditionalEditors();
  SetClientSize(ConvertDialogToPixels(size));
  SetFont(DialogFont());
  const wxRect rect = DialogRect(this, grid.x, grid.y, grid.width, grid.height);
  grid_ = new wxPropertyGridManager(this, kGridId, rect.GetPosition(), rect.GetSize(),
                                    wxPG_BOLD_MODIFIED);
  grid_->SetFont(DialogFont());
  // Each line gets the character height plus 2 pixels, and one more character height is added: 3
  // lines at a height of 16 give 3 * 18 + 16 = 70 pixels.
  AddDescriptionBox(*grid_, descriptionRows * (GetCharHeight() + 2) + GetCharHeight());
  page_ = grid_->AddPage();
  // Held in an optional because it needs the finished grid, which does not exist when the members
  // are initialised.
  edits_.emplace(*grid_->GetGrid());
}

wxPGProperty* CSettingsDialog::Row(int32_t id) const { return grid_->GetProperty(RowName(id)); }

wxButton* CSettingsDialog::AddButton(int id, const wchar_t* label, int x, int y) {
  auto* button = new wxButton(this, id, label);
  button->SetSize(DialogRect(this, x, y, 50, 14));
  button->SetFont(DialogFont());
  if (id == wxID_CANCEL) edits_->CancelWith(*button);
  return button;
}

wxPGProperty* CSettingsDialog::AddRow(wxPGProperty* row, int32_t id, const wchar_t* group,
                                      const wchar_t* description) {
  // The category goes in first, so that the row appended next falls under it.
  if (group != nullptr) page_->Append(new wxPropertyCategory(group, wxPG_LABEL));
  row->SetName(RowName(id));
  page_->Append(row);
  if (description != nullptr) row->SetHelpString(description);
  grid_->GetGrid()->SetSplitterPosition(kNameColumnWidth);
  return row;
}

int64_t CSettingsDialog::RowInteger(int32_t id) const {
  const wxPGProperty* row = Row(id);
  if (row == nullptr) return 0;
  const wxVariant value = row->GetValue();
  // The grid may hold an integer as a long or, for large numbers, as a wxLongLong; both are read,
  // and a row without a value counts as 0.
  if (value.GetType() == "longlong") return value.GetLongLong().GetValue();
  return value.IsNull() ? 0 : value.GetLong();
}

bool CSettingsDialog::RowChecked(int32_t id) const {
  const wxPGProperty* row = Row(id);
  return row != nullptr && row->GetValue().GetBool();
}

std::wstring CSettingsDialog::RowText(int32_t id) const {
  const wxPGProperty* row = Row(id);
  return row == nullptr ? std::wstring() : row->GetValueAsString().ToStdWstring();
}

void CSettingsDialog::ShowValue(int32_t id, const wxVariant& value) {
  if (wxPGProperty* row = Row(id)) row->SetValue(value);
}
