// The program's document manager: wxWidgets' own, telling the main frame
// of every design opened or saved under a name, for its recent-file list,
// and showing the print preview in a frame that Escape closes.
#pragma once

#include <wx/docview.h>

#include <functional>

#include "app/preview_frame.h"

class CDocManager : public wxDocManager {
 public:
  explicit CDocManager(std::function<void(const wxString&)> onFile = {})
      : onFile_(std::move(onFile)) {}

  void AddFileToHistory(const wxString& file) override {
    wxDocManager::AddFileToHistory(file);
    if (onFile_) onFile_(file);
  }

  wxPreviewFrame* CreatePreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent,
                                     const wxString& title) override {
    return new CPreviewFrame(preview, parent, title);
  }

 private:
  std::function<void(const wxString&)> onFile_;
};
