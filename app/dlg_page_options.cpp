/*
 * Lets the user set a page's paper, orientation and size, with the model deciding how they depend
 * on each other. After an edit the changed value goes to the model, the rows are shown again from
 * it, and only then are the two sizes checked and marked. OK leaves the result of the dialog to
 * the model.
 */
#include "app/dlg_page_options.h"

#include <wx/button.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>

#include "platform/gui/marked_row.h"
#include "platform/gui/spin_int_property.h"
#include "schematic/word_lists.h"

namespace {

template <size_t N>
wxArrayString Choices(const std::array<std::wstring_view, N>& words) {
  wxArrayString choices;
  // A view need not end in a null character, so its length is passed along.
  for (std::wstring_view word : words) choices.Add(wxString(word.data(), word.size()));
  return choices;
}

}  // namespace

CDlgPageOptions::CDlgPageOptions(wxWindow* parent, int32_t pageWidth, int32_t pageHeight,
                                 platform::IUserMessages& messages)
    : CSettingsDialog(parent, L"页面设置", wxSize(207, 196), wxRect(7, 7, 193, 164), 3),
      model_(pageWidth, pageHeight),
      messages_(messages) {
  using Model = CPageOptionsModel;
  AddRow(new wxEditEnumProperty(L"代码", wxPG_LABEL, Choices(PaperSizeNames)), Model::kCodeRow, L"原理图页",
         nullptr);
  AddRow(new wxEditEnumProperty(L"方向", wxPG_LABEL, Choices(OrientationNames)), Model::kOrientationRow,
         nullptr, nullptr);
  AddRow(new CSpinIntProperty(L"宽度", wxPG_LABEL, 0, Model::kSpinMin, Model::kWidthSpinMax),
         Model::kWidthRow, L"大小(mm)", L"指定原理图页的宽度");
  AddRow(new CSpinIntProperty(L"高度", wxPG_LABEL, 0, Model::kSpinMin, Model::kHeightSpinMax),
         Model::kHeightRow, nullptr, L"指定原理图页的高度");
  // The size rows were made with 0; this puts in the model's values.
  ShowRows();
  AddButton(wxID_OK, L"确定", 77, 175)->SetDefault();
  AddButton(wxID_CANCEL, L"取消", 150, 175);
  Grid().Bind(wxEVT_PG_CHANGED, &CDlgPageOptions::OnPropertyChanged, this);
  Bind(wxEVT_BUTTON, &CDlgPageOptions::OnOK, this, wxID_OK);
}

void CDlgPageOptions::ShowRows() {
  using Model = CPageOptionsModel;
  ShowValue(Model::kCodeRow, wxVariant(wxString(model_.Code())));
  ShowValue(Model::kOrientationRow, wxVariant(wxString(model_.Orientation())));
  ShowValue(Model::kWidthRow, wxVariant(static_cast<long>(model_.Width())));
  ShowValue(Model::kHeightRow, wxVariant(static_cast<long>(model_.Height())));
  // Set on each refresh, because an edit can change whether the model lets the sizes be typed.
  for (int32_t id : {Model::kWidthRow, Model::kHeightRow})
    Row(id)->ChangeFlag(wxPG_PROP_READONLY, !model_.SizeEditable());
  Grid().GetGrid()->Refresh();
}

void CDlgPageOptions::OnPropertyChanged(wxPropertyGridEvent& event) {
  using Model = CPageOptionsModel;
  long id = 0;
  if (!event.GetProperty()->GetName().ToLong(&id)) return;
  if (id == Model::kCodeRow)
    model_.SetCode(RowText(Model::kCodeRow));
  else if (id == Model::kOrientationRow)
    model_.SetOrientation(RowText(Model::kOrientationRow));
  else
    model_.SetSize(RowInteger(Model::kWidthRow), RowInteger(Model::kHeightRow));
  // A code or orientation may have changed width and height, and the checks below read the rows,
  // so these are refreshed first.
  ShowRows();
  // A size the page does not take as typed is marked and told; the marks
  // follow the sizes a chosen paper or orientation gives.
  for (int32_t row : {Model::kWidthRow, Model::kHeightRow}) {
    const wxPGProperty* size = Row(row);
    const std::wstring note = Model::SizeNote(size->GetLabel().ToStdWstring(), RowInteger(row));
    // Only the edited row gives a message. After a new code or orientation both sizes are marked
    // or unmarked silently.
    if (size == event.GetProperty())
      ReportRowValue(*Row(row), note, messages_);
    else
      MarkRow(*Row(row), !note.empty());
  }
}

void CDlgPageOptions::OnOK(wxCommandEvent&) {
  // An edit that cannot be ended keeps the dialog open.
  if (!EndOpenEdit()) return;
  EndModal(model_.Ok() ? wxID_OK : wxID_CANCEL);
}
