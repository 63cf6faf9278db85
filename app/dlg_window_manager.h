// The window-manager dialog of the Window menu's item "窗口(&W)...": the
// open design windows in a list (several may be selected) and buttons that
// activate, save or close the selected ones. Its rules are
// CWindowManagerModel's; the dialog only binds the controls.
#pragma once

#include <wx/dialog.h>

#include "app/window_manager_model.h"

class wxButton;
class wxListBox;

class CDlgWindowManager : public wxDialog {
 public:
  // Control ids of the list and of the buttons; wxID_CANCEL closes.
  static constexpr int kListId = 1001;
  static constexpr int kActivateId = 1002;
  static constexpr int kSaveId = 1003;
  static constexpr int kCloseWindowsId = 1004;

  CDlgWindowManager(wxWindow* parent, IDesignWindows& windows);

  const CWindowManagerModel& Model() const { return model_; }
  wxListBox& List() { return *list_; }

 private:
  // Shows the model's list and selection and enables the buttons.
  void ShowModel();
  void UpdateButtons();
  void OnSelect();

  CWindowManagerModel model_;
  wxListBox* list_;
  wxButton* activate_;
  wxButton* save_;
  wxButton* close_;
};
