// The program's document manager: wxWidgets' own, telling the main frame
// of every design opened or saved under a name, for its recent-file list.
#pragma once

#include <wx/docview.h>

#include <functional>

class CDocManager : public wxDocManager {
 public:
  explicit CDocManager(std::function<void(const wxString&)> onFile)
      : onFile_(std::move(onFile)) {}

  void AddFileToHistory(const wxString& file) override {
    wxDocManager::AddFileToHistory(file);
    if (onFile_) onFile_(file);
  }

 private:
  std::function<void(const wxString&)> onFile_;
};
