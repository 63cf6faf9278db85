// The modeless customise dialog of command 126 "自定义...": a commands page
// that puts menu commands on user toolbars, and a toolbars page that shows
// and hides toolbars and makes and deletes user toolbars. Its rules are
// CToolbarCustomizer's; the dialog only binds the controls.
#pragma once

#include <wx/dialog.h>

#include <vector>

class CToolbarCustomizer;
class wxCheckListBox;
class wxChoice;
class wxListBox;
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
  };

  CDlgCustomize(wxWindow* parent, CToolbarCustomizer& customizer);

 private:
  wxWindow* CreateCommandsPage(wxWindow* book);
  wxWindow* CreateToolbarsPage(wxWindow* book);
  // Fills the lists again from the customizer, keeping what is chosen.
  void FillCommands();
  void FillToolbars();
  void FillButtons();
  // The user toolbar chosen on the toolbars page, or 0.
  int ChosenUserToolbar() const;

  void OnAddCommand();
  void OnToolbarChecked(wxCommandEvent& event);
  void OnNewToolbar();
  void OnDeleteToolbar();
  void OnRemoveButton();

  CToolbarCustomizer& customizer_;
  wxListBox* categories_ = nullptr;
  wxListBox* commands_ = nullptr;
  wxChoice* target_ = nullptr;
  wxChoice* image_ = nullptr;
  wxCheckListBox* toolbars_ = nullptr;
  wxTextCtrl* title_ = nullptr;
  wxListBox* buttons_ = nullptr;
  // The toolbar ids of the entries of target_ and toolbars_.
  std::vector<int> target_ids_;
  std::vector<int> toolbar_ids_;
};
