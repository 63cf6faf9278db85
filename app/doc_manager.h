// The program's document manager: wxWidgets' own, telling the main frame
// of every design opened or saved under a name, for its recent-file list,
// showing the print preview in a frame of its own (preview_frame.h), and
// the printer set-up titled 打印设置.
#pragma once

#include <wx/app.h>
#include <wx/docview.h>

#include <functional>

#include "app/preview_frame.h"
#include "app/print_setup_dialog.h"

class CDocManager : public wxDocManager {
 public:
  explicit CDocManager(std::function<void(const wxString&)> onFile = {})
      : onFile_(std::move(onFile)) {
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) { ShowPrintSetup(wxTheApp->GetTopWindow(), GetPageSetupDialogData()); },
        wxID_PRINT_SETUP);
  }

  void AddFileToHistory(const wxString& file) override {
    wxDocManager::AddFileToHistory(file);
    if (onFile_) onFile_(file);
  }

  wxPreviewFrame* CreatePreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent,
                                     const wxString&) override {
    return new CPreviewFrame(preview, parent);
  }

 private:
  std::function<void(const wxString&)> onFile_;
};
