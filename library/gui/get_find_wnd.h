// The component finder pane: a library choice, a search text and a
// model-only switch narrow the list of components of the open libraries; the
// selected component is shown in the preview below the list, and a double
// click asks the design view to place it (command ID_SELECT_COMPONENT to
// the main window). A grip between the list and the preview changes the
// list's height, kept as "SymbolTreeHeightPx". The rules are CFinderModel's.
#pragma once

#include <cstdint>

#include "library/finder_model.h"
#include "library/gui/init_dialog_bar.h"

class CLibraryStore;
class CResizeWnd;
class CSymbolPreviewWnd;
class wxCheckBox;
class wxChoice;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

class CGetFindWnd : public CInitDialogBar {
 public:
  static constexpr int kMinWidth = 220;
  static constexpr int kMinHeight = 420;

  explicit CGetFindWnd(wxWindow* parent, wxWindowID id = wxID_ANY);

  // After the open libraries or their contents changed.
  void RefreshFinder();
  // Before `library` frees its records.
  void ReleaseLibrary(const CLibraryStore& library);
  // The chosen component for placing (it becomes a recent entry), or null.
  LibraryNameRecord* TakeChosenComponent();

  CFinderModel& Model() { return model_; }
  wxTextCtrl& SearchBox() { return *search_; }
  wxListBox& ResultList() { return *list_; }

 protected:
  bool OnInitDialogBar() override;

 private:
  // Shows the model's lists and its chosen component.
  void ShowModel();
  void LayoutControls();
  void OnSize(wxSizeEvent& event);
  void OnGripDragged(wxCommandEvent& event);
  void OnResultDoubleClick(wxCommandEvent& event);
  void OnResultMenu(wxContextMenuEvent& event);

  CFinderModel model_;
  wxStaticText* libraryLabel_ = nullptr;
  wxStaticText* searchLabel_ = nullptr;
  wxChoice* combo_ = nullptr;
  wxTextCtrl* search_ = nullptr;
  wxCheckBox* modelOnly_ = nullptr;
  wxListBox* list_ = nullptr;
  CSymbolPreviewWnd* preview_ = nullptr;
  CResizeWnd* grip_ = nullptr;
  uint64_t comboShown_ = ~uint64_t{0};
  uint64_t listShown_ = ~uint64_t{0};
  // The list's height as the grip last left it, before the layout's clamps.
  int listHeight_ = 0;
};
