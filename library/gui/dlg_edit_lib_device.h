// The library component editor: the components of a source library, a
// destination library and the buttons that edit, copy and delete them
// (CEditLibDeviceModel's rules).
#pragma once

#include <wx/dialog.h>

#include <cstdint>

#include "library/edit_lib_device_model.h"

class wxButton;
class wxChoice;
class wxListBox;

class CDlgEditLibDevice : public wxDialog {
 public:
  CDlgEditLibDevice(wxWindow* parent, ILibraryHost& host, ISymbolDocHost& symbolHost);

  CEditLibDeviceModel& Model() { return model_; }

 private:
  void ShowModel();

  CEditLibDeviceModel model_;
  wxChoice* source_ = nullptr;
  wxChoice* destination_ = nullptr;
  wxListBox* list_ = nullptr;
  wxButton* edit_ = nullptr;
  wxButton* duplicate_ = nullptr;
  wxButton* delete_ = nullptr;
  wxButton* copyTo_ = nullptr;
  uint64_t sourceShown_ = ~uint64_t{0};
  uint64_t destinationShown_ = ~uint64_t{0};
  uint64_t listShown_ = ~uint64_t{0};
};
