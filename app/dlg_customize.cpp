/*
 * Builds three notebook pages and keeps their controls in step with the two customizers, which
 * hold the data. The pages are made first and filled afterwards, since filling the toolbars
 * touches controls of two pages. Edits of toolbars and keys go to a customizer, and the lists they
 * affect are then filled again from it. For commands, toolbars and buttons a row's index leads
 * back to the data, so rows and data must keep the same order; keys are found by their text.
 */
#include "app/dlg_customize.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <iterator>

#include "app/key_event_text.h"
#include "app/keyboard_customizer.h"
#include "app/toolbar_customizer.h"
#include "platform/format.h"

namespace {

// `control` must already be a child of `parent`; the sizer only places it. `proportion` decides
// whether it takes spare height: the lists pass 1, the one-line fields 0.
wxSizer* Labelled(wxWindow* parent, const wchar_t* label, wxWindow* control, int proportion) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxBOTTOM, 2);
  column->Add(control, proportion, wxEXPAND);
  return column;
}

// Both command pages: the categories are the groups' menus, the commands
// those of the chosen group.
void AppendCategories(wxItemContainer& categories, const std::vector<CommandGroup>& groups) {
  for (const CommandGroup& group : groups) categories.Append(wxString(group.menu));
  // Choosing in code sends no event, so the command list has to be filled separately. At least one
  // group is needed for row 0 to exist.
  categories.SetSelection(0);
}

// Appends the commands in the group's own order without skipping one, which lets ChosenCommand use
// the row number as an index into the same vector. With no category chosen the list is left empty.
void ListCommands(const wxItemContainerImmutable& categories,
                  const std::vector<CommandGroup>& groups, wxItemContainer& commands) {
  commands.Clear();
  const int group = categories.GetSelection();
  if (group == wxNOT_FOUND) return;
  for (const CustomCommand& command : groups[static_cast<size_t>(group)].commands)
    commands.Append(wxString(command.text));
}

// The id of the command chosen in the lists, or 0.
int ChosenCommand(const wxItemContainerImmutable& categories,
                  const std::vector<CommandGroup>& groups,
                  const wxItemContainerImmutable& commands) {
  const int group = categories.GetSelection();
  const int command = commands.GetSelection();
  // Both lists need a choice. After ListCommands has refilled the commands none is chosen, so this
  // gives 0 until the user picks a row.
  if (group == wxNOT_FOUND || command == wxNOT_FOUND) return 0;
  return groups[static_cast<size_t>(group)].commands[static_cast<size_t>(command)].id;
}

// The written form of the pressed combination when the keyboard page can
// give it; empty for any other key.
std::wstring AssignableKeyOf(const wxKeyEvent& event) {
  return CKeyboardCustomizer::AssignableKey(KeyTextOf(event));
}

}  // namespace

CDlgCustomize::CDlgCustomize(wxWindow* parent, CToolbarCustomizer& customizer,
                             CKeyboardCustomizer& keyboard)
    : wxDialog(parent, wxID_ANY, L"自定义", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      customizer_(customizer),
      keyboard_(keyboard) {
  // Each page is laid out at its own size as it is made: the notebook places a
  // page's controls before it lays the page out, and a list box still at its
  // default size is smaller than GTK lets its scroll bars be.
  auto* book = new wxNotebook(this, wxID_ANY);
  book->AddPage(CreateCommandsPage(book), L"命令");
  book->AddPage(CreateToolbarsPage(book), L"工具栏");
  book->AddPage(CreateKeyboardPage(book), L"键盘");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(book, 1, wxEXPAND | wxALL, 8);
  sizer->Add(new wxButton(this, wxID_CLOSE, L"关闭"), 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(sizer);
  SetSize(wxSize(560, 420));
  SetEscapeId(wxID_CLOSE);
  // Modeless: closing ends the dialog.
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); }, wxID_CLOSE);
  // Destroy deletes the dialog, so it has to be created with new, and both customizers must
  // outlive it.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
  // All three pages must exist by now: FillToolbars also fills the toolbar choice on the commands
  // page.
  FillCommands();
  FillToolbars();
  FillKeyCommands();
}

wxWindow* CDlgCustomize::CreateCommandsPage(wxWindow* book) {
  auto* page = new wxPanel(book);
  categories_ = new wxListBox(page, kCategoriesId);
  AppendCategories(*categories_, customizer_.Commands());
  commands_ = new wxListBox(page, kCommandsId);
  target_ = new wxChoice(page, kTargetToolbarId);
  image_ = new wxChoice(page, kImageId);
  // Entry 0 is the standard image and user image i sits at entry i + 1; OnAddCommand takes that 1
  // off again.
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
  page->SetSizerAndFit(sizer);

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
  page->SetSizerAndFit(sizer);

  toolbars_->Bind(wxEVT_CHECKLISTBOX, &CDlgCustomize::OnToolbarChecked, this);
  toolbars_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { FillButtons(); });
  create->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNewToolbar(); });
  remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteToolbar(); });
  remove_button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemoveButton(); });
  return page;
}

wxWindow* CDlgCustomize::CreateKeyboardPage(wxWindow* book) {
  auto* page = new wxPanel(book);
  key_categories_ = new wxChoice(page, kKeyCategoryId);
  AppendCategories(*key_categories_, keyboard_.Commands());
  key_commands_ = new wxListBox(page, kKeyCommandsId);
  current_keys_ = new wxListBox(page, kCurrentKeysId);
  new_key_ = new wxTextCtrl(page, kNewKeyId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxTE_READONLY);
  assigned_to_ = new wxStaticText(page, kAssignedToId, wxEmptyString);
  auto* assign = new wxButton(page, kAssignKeyId, L"指定(&A)");
  auto* remove = new wxButton(page, kRemoveKeyId, L"删除(&R)");
  auto* reset = new wxButton(page, kResetKeysId, L"全部重置(&S)");

  auto* commands = new wxBoxSizer(wxVERTICAL);
  commands->Add(Labelled(page, L"类别:", key_categories_, 0), 0, wxEXPAND | wxBOTTOM, 8);
  commands->Add(Labelled(page, L"命令:", key_commands_, 1), 1, wxEXPAND);
  auto* keys = new wxBoxSizer(wxVERTICAL);
  keys->Add(Labelled(page, L"当前键:", current_keys_, 1), 1, wxEXPAND | wxBOTTOM, 8);
  keys->Add(Labelled(page, L"按新快捷键:", new_key_, 0), 0, wxEXPAND | wxBOTTOM, 4);
  keys->Add(assigned_to_, 0, wxEXPAND | wxBOTTOM, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(assign, 0, wxRIGHT, 4);
  buttons->Add(remove, 0, wxRIGHT, 4);
  buttons->Add(reset);
  keys->Add(buttons);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(commands, 1, wxEXPAND | wxALL, 8);
  sizer->Add(keys, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 8);
  page->SetSizerAndFit(sizer);

  key_categories_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { FillKeyCommands(); });
  key_commands_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { FillCurrentKeys(); });
  current_keys_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
    FindWindow(kRemoveKeyId)->Enable(current_keys_->GetSelection() != wxNOT_FOUND);
  });
  // The hook sees a key before the dialog uses it for navigation or its buttons, so combinations
  // can be captured here. The field is read-only to typing; its text comes only from
  // OnNewKeyPressed.
  new_key_->Bind(wxEVT_CHAR_HOOK, &CDlgCustomize::OnNewKeyPressed, this);
  assign->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAssignKey(); });
  remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemoveKey(); });
  reset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnResetKeys(); });
  return page;
}

void CDlgCustomize::FillCommands() {
  ListCommands(*categories_, customizer_.Commands(), *commands_);
}

// Rebuilds both toolbar lists and the id vectors that run parallel to them. The choices are kept
// by position, not by id: with three user toolbars and the third as target, deleting one leaves
// two, position 2 no longer exists and the target falls back to 0. The list on the toolbars page
// has no such fallback; there nothing is chosen.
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
    // Only user toolbars can be a target for commands, so target_ids_ can be shorter than
    // toolbar_ids_ and a position in one must not be used in the other.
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

// Follows the choice on the toolbars page. When it is not a user toolbar the lookup gives null, so
// the delete and remove buttons are disabled and the list stays empty.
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
  const int command = ChosenCommand(*categories_, customizer_.Commands(), *commands_);
  const int target = target_->GetSelection();
  if (command == 0 || target == wxNOT_FOUND) return;
  // Choice 0, the standard image, is passed as kNoUserImage; choice 1 becomes user image 0 and
  // choice 3 user image 2.
  const int image = image_->GetSelection() > 0 ? image_->GetSelection() - 1 : kNoUserImage;
  // The target may be another toolbar than the one chosen on the toolbars page; FillButtons then
  // lists the chosen one again.
  if (customizer_.AddCommand(target_ids_[static_cast<size_t>(target)], command, image))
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
  // Relies on the customizer listing a new toolbar last, so that it is the final entry in both id
  // vectors.
  target_->SetSelection(static_cast<int>(target_ids_.size()) - 1);
  // FillToolbars listed the buttons of the earlier choice, and choosing in code sends no event, so
  // they are listed again.
  FillButtons();
}

void CDlgCustomize::OnDeleteToolbar() {
  if (customizer_.DeleteToolbar(ChosenUserToolbar())) FillToolbars();
}

void CDlgCustomize::OnRemoveButton() {
  // The row number is the button's index in the toolbar, as FillButtons appends one row per button
  // in order.
  const int button = buttons_->GetSelection();
  if (button != wxNOT_FOUND &&
      customizer_.RemoveCommand(ChosenUserToolbar(), static_cast<size_t>(button)))
    FillButtons();
}

void CDlgCustomize::FillKeyCommands() {
  ListCommands(*key_categories_, keyboard_.Commands(), *key_commands_);
  FillCurrentKeys();
}

// Runs after a command is chosen and after keys are assigned, removed or reset. It ends with
// ShowNewKey because the command that holds the key in the field, and whether that key can be
// assigned, may have changed too.
void CDlgCustomize::FillCurrentKeys() {
  current_keys_->Clear();
  const int command = ChosenKeyCommand();
  if (command != 0)
    for (const std::wstring& key : keyboard_.KeysOf(command)) current_keys_->Append(wxString(key));
  // The refilled list has no row chosen, so there is nothing to remove yet.
  FindWindow(kRemoveKeyId)->Enable(false);
  ShowNewKey();
}

int CDlgCustomize::ChosenKeyCommand() const {
  return ChosenCommand(*key_categories_, keyboard_.Commands(), *key_commands_);
}

void CDlgCustomize::OnNewKeyPressed(wxKeyEvent& event) {
  const std::wstring key = AssignableKeyOf(event);
  if (key.empty()) {
    event.Skip();  // Tab, Esc and typing keep their meaning
    return;
  }
  new_key_->ChangeValue(wxString(key));
  ShowNewKey();
}

// An empty field gives a blank label and disables the assign button. A key without a command shows
// the unassigned text. A key that already belongs to a command shows that command, and the button
// is still enabled as long as a command is chosen.
void CDlgCustomize::ShowNewKey() {
  const std::wstring key = new_key_->GetValue().ToStdWstring();
  const std::wstring command = keyboard_.AssignedTo(key);
  assigned_to_->SetLabel(
      key.empty() ? wxString()
                  : wxString(L"当前指定到: " + (command.empty() ? L"[未指定]" : command)));
  FindWindow(kAssignKeyId)->Enable(!key.empty() && ChosenKeyCommand() != 0);
}

void CDlgCustomize::OnAssignKey() {
  if (keyboard_.Assign(new_key_->GetValue().ToStdWstring(), ChosenKeyCommand())) FillCurrentKeys();
}

void CDlgCustomize::OnRemoveKey() {
  const int key = current_keys_->GetSelection();
  // The row's text is itself the key handed to Remove, so the list must show keys exactly as
  // KeysOf gives them.
  if (key != wxNOT_FOUND && keyboard_.Remove(current_keys_->GetString(key).ToStdWstring()))
    FillCurrentKeys();
}

void CDlgCustomize::OnResetKeys() {
  // The reset is not limited to one command, but only the chosen command's keys are on show; those
  // of another are read when it is chosen.
  keyboard_.Reset();
  FillCurrentKeys();
}
