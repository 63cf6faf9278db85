#include "app/dlg_customize.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/toolbar_customizer.h"
#include "platform/format.h"

namespace {

wxSizer* Labelled(wxWindow* parent, const wchar_t* label, wxWindow* control, int proportion) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxBOTTOM, 2);
  column->Add(control, proportion, wxEXPAND);
  return column;
}

}  // namespace

CDlgCustomize::CDlgCustomize(wxWindow* parent, CToolbarCustomizer& customizer)
    : wxDialog(parent, wxID_ANY, L"自定义", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      customizer_(customizer) {
  auto* book = new wxNotebook(this, wxID_ANY);
  book->AddPage(CreateCommandsPage(book), L"命令");
  book->AddPage(CreateToolbarsPage(book), L"工具栏");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(book, 1, wxEXPAND | wxALL, 8);
  sizer->Add(new wxButton(this, wxID_CLOSE, L"关闭"), 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(sizer);
  SetSize(wxSize(560, 420));
  SetEscapeId(wxID_CLOSE);
  // Modeless: closing ends the dialog.
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); }, wxID_CLOSE);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
  FillCommands();
  FillToolbars();
}

wxWindow* CDlgCustomize::CreateCommandsPage(wxWindow* book) {
  auto* page = new wxPanel(book);
  categories_ = new wxListBox(page, kCategoriesId);
  for (const CommandGroup& group : customizer_.Commands()) categories_->Append(group.menu);
  categories_->SetSelection(0);
  commands_ = new wxListBox(page, kCommandsId);
  target_ = new wxChoice(page, kTargetToolbarId);
  image_ = new wxChoice(page, kImageId);
  image_->Append(L"标准图像");
  for (int i = 0; i < customizer_.UserImageCount(); ++i)
    image_->Append(wxString(platform::FormatW(L"用户图像 %d", i + 1)));
  image_->SetSelection(0);
  image_->Enable(customizer_.UserImageCount() > 0);
  auto* add = new wxButton(page, kAddCommandId, L"添加到工具栏");

  auto* lists = new wxBoxSizer(wxHORIZONTAL);
  lists->Add(Labelled(page, L"类别:", categories_, 1), 1, wxEXPAND | wxRIGHT, 8);
  lists->Add(Labelled(page, L"命令:", commands_, 1), 2, wxEXPAND);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(Labelled(page, L"工具栏:", target_, 0), 1, wxRIGHT, 8);
  row->Add(Labelled(page, L"图像:", image_, 0), 1, wxRIGHT, 8);
  row->Add(add, 0, wxALIGN_BOTTOM);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(lists, 1, wxEXPAND | wxALL, 8);
  sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  page->SetSizer(sizer);

  categories_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { FillCommands(); });
  add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddCommand(); });
  return page;
}

wxWindow* CDlgCustomize::CreateToolbarsPage(wxWindow* book) {
  auto* page = new wxPanel(book);
  toolbars_ = new wxCheckListBox(page, kToolbarsId);
  title_ = new wxTextCtrl(page, kTitleId);
  auto* create = new wxButton(page, kNewToolbarId, L"新建(&N)");
  auto* remove = new wxButton(page, kDeleteToolbarId, L"删除(&D)");
  buttons_ = new wxListBox(page, kButtonsId);
  auto* remove_button = new wxButton(page, kRemoveButtonId, L"移除(&R)");

  auto* actions = new wxBoxSizer(wxVERTICAL);
  actions->Add(new wxStaticText(page, wxID_ANY, L"工具栏名称:"), 0, wxBOTTOM, 2);
  actions->Add(title_, 0, wxEXPAND | wxBOTTOM, 4);
  actions->Add(create, 0, wxEXPAND | wxBOTTOM, 4);
  actions->Add(remove, 0, wxEXPAND | wxBOTTOM, 12);
  actions->Add(Labelled(page, L"按钮:", buttons_, 1), 1, wxEXPAND | wxBOTTOM, 4);
  actions->Add(remove_button, 0, wxEXPAND);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(Labelled(page, L"工具栏:", toolbars_, 1), 1, wxEXPAND | wxALL, 8);
  sizer->Add(actions, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 8);
  page->SetSizer(sizer);

  toolbars_->Bind(wxEVT_CHECKLISTBOX, &CDlgCustomize::OnToolbarChecked, this);
  toolbars_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { FillButtons(); });
  create->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNewToolbar(); });
  remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteToolbar(); });
  remove_button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemoveButton(); });
  return page;
}

void CDlgCustomize::FillCommands() {
  commands_->Clear();
  const int group = categories_->GetSelection();
  if (group == wxNOT_FOUND) return;
  for (const CustomCommand& command : customizer_.Commands()[static_cast<size_t>(group)].commands)
    commands_->Append(wxString(command.text));
}

void CDlgCustomize::FillToolbars() {
  const int chosen_target = target_->GetSelection();
  const int chosen = toolbars_->GetSelection();
  target_->Clear();
  target_ids_.clear();
  toolbars_->Clear();
  toolbar_ids_.clear();
  for (const ToolbarRow& row : customizer_.Toolbars()) {
    const unsigned item = toolbars_->Append(wxString(row.title));
    toolbars_->Check(item, customizer_.IsShown(row.id));
    toolbar_ids_.push_back(row.id);
    if (!row.user) continue;
    target_->Append(wxString(row.title));
    target_ids_.push_back(row.id);
  }
  if (!target_ids_.empty())
    target_->SetSelection(chosen_target >= 0 && chosen_target < static_cast<int>(target_ids_.size())
                              ? chosen_target
                              : 0);
  if (chosen >= 0 && chosen < static_cast<int>(toolbar_ids_.size()))
    toolbars_->SetSelection(chosen);
  title_->ChangeValue(wxString(customizer_.NextTitle()));
  FindWindow(kNewToolbarId)->Enable(customizer_.CanCreate());
  FillButtons();
}

void CDlgCustomize::FillButtons() {
  buttons_->Clear();
  const UserToolbar* toolbar = customizer_.UserToolbarOf(ChosenUserToolbar());
  FindWindow(kDeleteToolbarId)->Enable(toolbar != nullptr);
  FindWindow(kRemoveButtonId)->Enable(toolbar != nullptr);
  if (toolbar == nullptr) return;
  for (const UserToolbarButton& button : toolbar->buttons)
    buttons_->Append(wxString(customizer_.CommandText(button.command)));
}

int CDlgCustomize::ChosenUserToolbar() const {
  const int chosen = toolbars_->GetSelection();
  if (chosen < 0 || chosen >= static_cast<int>(toolbar_ids_.size())) return 0;
  const int id = toolbar_ids_[static_cast<size_t>(chosen)];
  return customizer_.UserToolbarOf(id) != nullptr ? id : 0;
}

void CDlgCustomize::OnAddCommand() {
  const int group = categories_->GetSelection();
  const int command = commands_->GetSelection();
  const int target = target_->GetSelection();
  if (group == wxNOT_FOUND || command == wxNOT_FOUND || target == wxNOT_FOUND) return;
  const CustomCommand& chosen =
      customizer_.Commands()[static_cast<size_t>(group)].commands[static_cast<size_t>(command)];
  const int image = image_->GetSelection() > 0 ? image_->GetSelection() - 1 : kNoUserImage;
  if (customizer_.AddCommand(target_ids_[static_cast<size_t>(target)], chosen.id, image))
    FillButtons();
}

void CDlgCustomize::OnToolbarChecked(wxCommandEvent& event) {
  const unsigned item = static_cast<unsigned>(event.GetInt());
  if (item < toolbar_ids_.size())
    customizer_.SetShown(toolbar_ids_[item], toolbars_->IsChecked(item));
}

void CDlgCustomize::OnNewToolbar() {
  if (customizer_.NewToolbar(title_->GetValue().ToStdWstring()) == 0) return;
  FillToolbars();
  // The new toolbar is the one chosen on both pages.
  toolbars_->SetSelection(static_cast<int>(toolbar_ids_.size()) - 1);
  target_->SetSelection(static_cast<int>(target_ids_.size()) - 1);
  FillButtons();
}

void CDlgCustomize::OnDeleteToolbar() {
  if (customizer_.DeleteToolbar(ChosenUserToolbar())) FillToolbars();
}

void CDlgCustomize::OnRemoveButton() {
  const int button = buttons_->GetSelection();
  if (button != wxNOT_FOUND &&
      customizer_.RemoveCommand(ChosenUserToolbar(), static_cast<size_t>(button)))
    FillButtons();
}
