#include "library/gui/dlg_lib_manage.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

#include <algorithm>

#include "library/gui/dialog_controls.h"

LibraryFileChooser FileDialogChooser() {
  LibraryFileChooser chooser;
  chooser.chooseNew = [](wxWindow* owner) -> std::optional<std::wstring> {
    wxFileDialog dialog(owner, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString,
                        L"Kestrolin Library (*.lib)|*.lib", wxFD_SAVE);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.GetPath().ToStdWstring();
  };
  chooser.chooseAdd = [](wxWindow* owner) {
    std::vector<std::wstring> files;
    wxFileDialog dialog(owner, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString,
                        L"Kestrolin Library (*.lib)|*.lib|All files (*.*)|*.*",
                        wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return files;
    wxArrayString paths;
    dialog.GetPaths(paths);
    for (const wxString& path : paths) files.push_back(path.ToStdWstring());
    return files;
  };
  return chooser;
}

CDlgLibManage::CDlgLibManage(wxWindow* parent, ILibraryHost& host, LibraryFileChooser chooser)
    : wxDialog(parent, wxID_ANY, L"库管理"), model_(host), chooser_(std::move(chooser)) {
  SetClientSize(ConvertDialogToPixels(wxSize(540, 226)));
  const wxFont font = DialogFont();
  list_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
  list_->SetSize(DialogRect(this, 7, 7, 468, 212));
  auto* create = new wxButton(this, wxID_ANY, L"新建");
  create->SetSize(DialogRect(this, 483, 7, 50, 14));
  auto* add = new wxButton(this, wxID_ANY, L"添加");
  add->SetSize(DialogRect(this, 483, 29, 50, 14));
  remove_ = new wxButton(this, wxID_ANY, L"移除");
  remove_->SetSize(DialogRect(this, 483, 65, 50, 14));
  auto* removeAll = new wxButton(this, wxID_ANY, L"移除所有");
  removeAll->SetSize(DialogRect(this, 483, 86, 50, 14));
  auto* reminder = new wxStaticText(this, wxID_ANY, L"");
  // Escape and the close box end the dialog as the hidden close button
  // does: the changes stay, but are not kept for the next start-up.
  auto* close = new wxButton(this, wxID_CANCEL, L"关闭");
  close->SetSize(DialogRect(this, 483, 176, 50, 14));
  close->Hide();
  auto* ok = new wxButton(this, wxID_OK, L"确定");
  ok->SetSize(DialogRect(this, 483, 206, 50, 14));
  ok->SetDefault();
  for (wxWindow* control : std::initializer_list<wxWindow*>{list_, remove_, create, add, ok,
                                                             removeAll, reminder})
    control->SetFont(font);

  // The reminder takes as many lines of its column as its text needs; when
  // they reach the OK button, the dialog grows below it.
  const wxRect column = DialogRect(this, 481, 133, 53, 65);
  reminder->SetLabel(WrapText(
      *reminder, L"提醒：如果想让修改状态在下次启动后仍然生效，请单击“确定“按钮！", column.width));
  const int grow = std::max(0, reminder->GetBestSize().y - column.height);
  reminder->SetSize(column.x, column.y, column.width, column.height + grow);
  if (grow > 0) {
    SetClientSize(GetClientSize() + wxSize(0, grow));
    list_->SetSize(list_->GetSize() + wxSize(0, grow));
    for (wxWindow* below : {static_cast<wxWindow*>(close), static_cast<wxWindow*>(ok)})
      below->Move(below->GetPosition() + wxPoint(0, grow));
  }

  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
    model_.SelectRow(list_->GetSelection());
    ShowModel();
  });
  create->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (const auto file = chooser_.chooseNew(this)) model_.New(*file);
    ShowModel();
  });
  add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    const std::vector<std::wstring> files = chooser_.chooseAdd(this);
    if (!files.empty()) model_.Add(files);
    ShowModel();
  });
  remove_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    model_.Remove();
    ShowModel();
    // The toolkit gives the keys of a disabled button to none of ours, so
    // Escape would no longer reach the dialog: the list takes them.
    if (!remove_->IsEnabled()) list_->SetFocus();
  });
  removeAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    model_.RemoveAll();
    ShowModel();
  });
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    model_.Ok();
    EndModal(wxID_OK);
  });
  // The toolkit takes Escape and the close box to a shown button only, and
  // with the close button hidden would take them to 确定, which saves.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE)
      Cancel();
    else
      event.Skip();
  });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Cancel(); });
  ShowModel();
}

void CDlgLibManage::Cancel() {
  if (IsModal()) EndModal(wxID_CANCEL);
}

void CDlgLibManage::ShowModel() {
  ShowListModel(*list_, model_.List(), listShown_);
  remove_->Enable(model_.RemoveEnabled());
}
