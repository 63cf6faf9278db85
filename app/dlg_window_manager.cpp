/*
 * Shows the model's windows and selection in a list and hands the user's selection and button
 * presses back to it. After a save or close the whole list is rebuilt from the model, while a mere
 * selection only updates the buttons.
 */
#include "app/dlg_window_manager.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

CDlgWindowManager::CDlgWindowManager(wxWindow* parent, IDesignWindows& windows)
    : wxDialog(parent, wxID_ANY, L"窗口", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      model_(windows) {
  list_ = new wxListBox(this, kListId, wxDefaultPosition, wxSize(320, 200), 0, nullptr,
                        wxLB_EXTENDED | wxLB_NEEDED_SB);
  activate_ = new wxButton(this, kActivateId, L"激活(&A)");
  save_ = new wxButton(this, kSaveId, L"保存(&S)");
  close_ = new wxButton(this, kCloseWindowsId, L"关闭窗口(&C)");
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  for (wxButton* button : {activate_, save_, close_}) buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 6);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_CANCEL, L"关闭"), 0, wxEXPAND);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(list_, 1, wxEXPAND | wxALL, 10);
  sizer->Add(buttons, 0, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, 10);
  SetSizerAndFit(sizer);
  activate_->SetDefault();

  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelect(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // When Activate reports failure the dialog stays open.
    if (model_.Activate()) EndModal(wxID_OK);
  }, kActivateId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    model_.Save();
    ShowModel();
  }, kSaveId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    model_.Close();
    ShowModel();
  }, kCloseWindowsId);
  ShowModel();
  CentreOnParent();
}

void CDlgWindowManager::ShowModel() {
  // Clearing drops the list's selection, so it is put back from the model. Selecting in code sends
  // no event, so OnSelect does not run halfway through.
  list_->Clear();
  for (const DesignWindowInfo& window : model_.Windows()) list_->Append(window.title);
  for (size_t row : model_.Selection()) list_->SetSelection(static_cast<int>(row));
  UpdateButtons();
}

void CDlgWindowManager::UpdateButtons() {
  activate_->Enable(model_.CanActivate());
  save_->Enable(model_.CanSave());
  close_->Enable(model_.CanClose());
}

void CDlgWindowManager::OnSelect() {
  wxArrayInt rows;
  // The list allows several rows, so the full set is read each time. Row numbers are positions in
  // the model's Windows(): rows 0 and 2 give {0, 2}.
  list_->GetSelections(rows);
  std::vector<size_t> selected;
  for (int row : rows) selected.push_back(static_cast<size_t>(row));
  model_.Select(selected);
  UpdateButtons();
}
