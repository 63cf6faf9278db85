// The library manager dialog: the open libraries and the buttons that
// create, add and remove libraries (CLibManageModel's rules). The file
// dialogs are asked through a chooser, which tests replace.
#pragma once

#include <wx/dialog.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "library/lib_manage_model.h"

class wxButton;
class wxListBox;

struct LibraryFileChooser {
  // The file of a new library, or none when cancelled.
  std::function<std::optional<std::wstring>(wxWindow* owner)> chooseNew;
  // The library files to add, in the order the dialog gives them.
  std::function<std::vector<std::wstring>(wxWindow* owner)> chooseAdd;
};

// The program's file dialogs.
LibraryFileChooser FileDialogChooser();

class CDlgLibManage : public wxDialog {
 public:
  CDlgLibManage(wxWindow* parent, ILibraryHost& host,
                LibraryFileChooser chooser = FileDialogChooser());

  CLibManageModel& Model() { return model_; }

 private:
  // Escape and the close box: closes, saving nothing.
  void Cancel();
  void ShowModel();

  CLibManageModel model_;
  LibraryFileChooser chooser_;
  wxListBox* list_ = nullptr;
  wxButton* remove_ = nullptr;
  uint64_t listShown_ = ~uint64_t{0};
};
