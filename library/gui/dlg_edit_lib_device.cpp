/*
 * Lays out the component editor in dialog units and connects its controls to the model. An event
 * passes the new selection or the command to model_, then ShowModel copies the model's lists,
 * selections and enabled states back to the controls, so the model decides what is shown. The
 * model is built before the controls, and the last step of the constructor shows its first state.
 */
#include "library/gui/dlg_edit_lib_device.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

#include <functional>

#include "library/gui/dialog_controls.h"

CDlgEditLibDevice::CDlgEditLibDevice(wxWindow* parent, ILibraryHost& host,
                                     ISymbolDocHost& symbolHost)
    : wxDialog(parent, wxID_ANY, L"元件管理"), model_(host, symbolHost) {
  SetClientSize(ConvertDialogToPixels(wxSize(496, 305)));
  auto* sourceLabel = new wxStaticText(this, wxID_ANY, L"来源:");
  sourceLabel->SetSize(DialogRect(this, 7, 5, 40, 8));
  source_ = new wxChoice(this, wxID_ANY);
  source_->SetSize(DialogRect(this, 7, 17, 423, 12));
  list_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
  list_->SetSize(DialogRect(this, 7, 32, 423, 239));
  auto* destinationLabel = new wxStaticText(this, wxID_ANY, L"目的:");
  destinationLabel->SetSize(DialogRect(this, 7, 274, 40, 8));
  destination_ = new wxChoice(this, wxID_ANY);
  destination_->SetSize(DialogRect(this, 7, 286, 423, 12));

  // `button` is the address of the pointer to fill, so one loop can create the buttons and store
  // them in their members.
  struct ButtonDef {
    wxButton** button;
    const wchar_t* text;
    int y;
    std::function<void()> action;
  };
  // A local is enough, as ShowModel never enables or disables this button.
  wxButton* deleteAll = nullptr;
  const ButtonDef buttons[] = {
      {&edit_, L"编辑属性", 32, [this] { model_.EditAttributes(); }},
      {&duplicate_, L"创建副本", 55, [this] { model_.CreateCopy(); }},
      {&delete_, L"删除", 78, [this] { model_.Delete(); }},
      {&deleteAll, L"删除所有", 101, [this] { model_.DeleteAll(); }},
      {&copyTo_, L"复制到", 257, [this] { model_.CopyTo(); }},
  };
  const wxFont font = DialogFont();
  // Each handler keeps its own copy of the action, because `buttons` is gone when the constructor
  // returns.
  for (const ButtonDef& def : buttons) {
    *def.button = new wxButton(this, wxID_ANY, def.text);
    (*def.button)->SetSize(DialogRect(this, 439, def.y, 50, 14));
    (*def.button)->SetFont(font);
    (*def.button)->Bind(wxEVT_BUTTON, [this, action = def.action](wxCommandEvent&) {
      action();
      ShowModel();
    });
  }
  // The close button ends the dialog as Enter and Escape do.
  auto* close = new wxButton(this, wxID_CANCEL, L"关闭");
  close->SetSize(DialogRect(this, 439, 180, 50, 14));
  SetAffirmativeId(wxID_CANCEL);
  for (wxWindow* control : std::initializer_list<wxWindow*>{
           sourceLabel, destinationLabel, source_, destination_, list_, close})
    control->SetFont(font);

  source_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    model_.SelectSource(source_->GetSelection());
    ShowModel();
  });
  destination_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    model_.SelectDestination(destination_->GetSelection());
    ShowModel();
  });
  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
    model_.SelectComponent(list_->GetSelection());
    ShowModel();
  });
  ShowModel();
}

// Each control has its own revision counter, since the three lists change independently; the
// selections are set on every call.
void CDlgEditLibDevice::ShowModel() {
  ShowListModel(*source_, model_.Source(), sourceShown_);
  ShowListModel(*destination_, model_.Destination(), destinationShown_);
  ShowListModel(*list_, model_.Components(), listShown_);
  // 删除所有 is left out: it needs no selected component, and DeleteAll returns by itself without a
  // source library.
  for (wxButton* button : {edit_, duplicate_, delete_})
    button->Enable(model_.ComponentCommandsEnabled());
  copyTo_->Enable(model_.CopyToEnabled());
}
