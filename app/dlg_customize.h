// The modeless customise dialog of command 126 "自定义...": a commands page
// that puts menu commands on user toolbars, a toolbars page that shows and
// hides toolbars and makes and deletes user toolbars, and a keyboard page
// that gives menu commands keys. Its rules are CToolbarCustomizer's and
// CKeyboardCustomizer's; the dialog only binds the controls.
#pragma once

#include <wx/dialog.h>

#include <vector>

class CKeyboardCustomizer;
class CToolbarCustomizer;
class wxCheckListBox;
class wxChoice;
class wxKeyEvent;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

class CDlgCustomize : public wxDialog {
 public:
  // Control ids, so that the controls can be found.
  enum : int {
    kCategoriesId = 1200,
    kCommandsId,
    kTargetToolbarId,
    kImageId,
    kAddCommandId,
    kToolbarsId,
    kTitleId,
    kNewToolbarId,
    kDeleteToolbarId,
    kButtonsId,
    kRemoveButtonId,
    kKeyCategoryId,
    kKeyCommandsId,
    kCurrentKeysId,
    kNewKeyId,
    kAssignedToId,
    kAssignKeyId,
    kRemoveKeyId,
    kResetKeysId,
  };

  CDlgCustomize(wxWindow* parent, CToolbarCustomizer& customizer, CKeyboardCustomizer& keyboard);

 private:
  wxWindow* CreateCommandsPage(wxWindow* book);
  wxWindow* CreateToolbarsPage(wxWindow* book);
  wxWindow* CreateKeyboardPage(wxWindow* book);
  // Fills the lists again from the customizer, keeping what is chosen.
  void FillCommands();
  void FillToolbars();
  void FillButtons();
  // The user toolbar chosen on the toolbars page, or 0.
  int ChosenUserToolbar() const;
  void FillKeyCommands();
  void FillCurrentKeys();
  // The command chosen on the keyboard page, or 0.
  int ChosenKeyCommand() const;

  void OnAddCommand();
  void OnToolbarChecked(wxCommandEvent& event);
  void OnNewToolbar();
  void OnDeleteToolbar();
  void OnRemoveButton();
  // The field for a new key takes every key it can give as the new key.
  void OnNewKeyPressed(wxKeyEvent& event);
  void ShowNewKey();
  void OnAssignKey();
  void OnRemoveKey();
  void OnResetKeys();

  CToolbarCustomizer& customizer_;
  CKeyboardCustomizer& keyboard_;
  wxListBox* categories_ = nullptr;
  wxListBox* commands_ = nullptr;
  wxChoice* target_ = nullptr;
  wxChoice* image_ = nullptr;
  wxCheckListBox* toolbars_ = nullptr;
  wxTextCtrl* title_ = nullptr;
  wxListBox* buttons_ = nullptr;
  wxChoice* key_categories_ = nullptr;
  wxListBox* key_commands_ = nullptr;
  wxListBox* current_keys_ = nullptr;
  wxTextCtrl* new_key_ = nullptr;
  wxStaticText* assigned_to_ = nullptr;
  // The toolbar ids of the entries of target_ and toolbars_.
  std::vector<int> target_ids_;
  std::vector<int> toolbar_ids_;
};
