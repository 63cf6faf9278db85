// The GUI tests' main frame with design windows opened on fixture designs,
// and what the tests ask of it: the output lines and the commands.
#pragma once

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/docview.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/aui/auibook.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/app_profile.h"
#include "app/doc_manager.h"
#include "app/document_templates.h"
#include "app/file_view.h"
#include "app/main_frame.h"
#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "editor/design_document.h"
#include "editor/kestrolin_view.h"
#include "platform/command_ids.h"
#include "platform/registry.h"
#include "platform/user_messages.h"
#include "simulation/gui/output_list.h"
#include "simulation/gui/output_wnd.h"
#include "tests/app/gui/gui_test_support.h"
#include "tests/platform/config_dir.h"

namespace testing_support {

// The dialog's button of control id `id`.
inline wxButton& Button(wxWindow& dialog, int id) {
  auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(id));
  if (button == nullptr) throw std::runtime_error("no button " + std::to_string(id));
  return *button;
}

// The main frame with a design window open on a fixture design.
class DesignWindow : public ::testing::Test {
 protected:
  void SetUp() override { ShowFrame(); }
  // Registers the document templates and shows a new main frame, placed as
  // the program places it on a first start.
  void ShowFrame() {
    RegisterDocumentTemplates(manager_);
    frame_ = new CMainFrame(profile_, FrameMessages());
    ASSERT_TRUE(frame_->Create(&manager_));
    wxTheApp->SetTopWindow(frame_);
    frame_->LoadWindowPlacement();
    frame_->Show();
    WaitUntilDrawn(*frame_);
  }
  void TearDown() override {
    manager_.CloseDocuments(true);
    frame_->Destroy();
    wxTheApp->SetTopWindow(nullptr);
    Settle();
    CRegistry::Close();
  }

  // Lets the edited designs close without asking to be saved, as 否 to
  // the question before closing does.
  void DiscardEdits() {
    for (wxDocument* document : manager_.GetDocumentsVector()) document->Modify(false);
  }

  // The message boxes of the frame and its dialogs: recorded, unless a
  // test shows real ones.
  virtual platform::IUserMessages& FrameMessages() { return messages_; }

  CKestrolinView* Open(const char* fixture) {
    return OpenFile(wxString::FromUTF8(std::string(KESTROLIN_FIXTURES_DIR "/") + fixture));
  }

  // Opens a copy of the fixture design named `name` in the test's own
  // folder (CopyPath), which saving may overwrite.
  CKestrolinView* OpenCopy(const char* fixture, const char* name) {
    std::filesystem::copy_file(std::string(KESTROLIN_FIXTURES_DIR "/") + fixture, CopyPath(name));
    return OpenFile(wxString(CopyPath(name).wstring()));
  }
  std::filesystem::path CopyPath(const char* name) const { return config_.path() / name; }

  CKestrolinView* OpenFile(const wxString& path) {
    if (manager_.CreateDocument(path, wxDOC_SILENT) == nullptr) return nullptr;
    CKestrolinView* view = frame_->ActiveView();
    if (view != nullptr) PumpUntil([view] { return view->PaintCount() > 0; });
    return view;
  }

  std::vector<wxString> Lines(OutputTab tab) {
    const COutputList& list = frame_->OutputPane().List(tab);
    std::vector<wxString> lines;
    for (unsigned i = 0; i < list.GetCount(); ++i) lines.push_back(list.GetString(i));
    return lines;
  }

  // Clicks the tab of `page` with the mouse, as the user does.
  void ClickTab(wxAuiNotebook& tabs, size_t page) {
    wxAuiTabCtrl* strip = nullptr;
    int index = 0;
    ASSERT_TRUE(tabs.FindTab(tabs.GetPage(page), &strip, &index));
    const wxRect rect = strip->GetPage(static_cast<size_t>(index)).rect;
    ClickAt(*strip, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
  }

  wxAuiNotebook& DesignTabs() { return *frame_->GetClientWindow(); }

  size_t TreeEntries() {
    wxTreeCtrl& tree = frame_->FileView().Tree();
    return tree.GetChildrenCount(tree.GetRootItem(), false);
  }

  void Command(int command) {
    wxCommandEvent event(wxEVT_MENU, ToWxId(command));
    frame_->GetEventHandler()->ProcessEvent(event);
  }

  // Sends the command and runs `script` on its dialog once it shows; the
  // script ends the dialog with its buttons. False when no dialog showed.
  template <typename Dialog>
  bool Run(int command, const std::function<void(Dialog&)>& script) {
    bool shown = false;
    // Runs in the dialog's modal loop, or after the command when it showed
    // no dialog.
    frame_->CallAfter([&] {
      Dialog* dialog = ShownDialog<Dialog>();
      if (dialog == nullptr) return;
      shown = true;
      if (WaitUntilDrawn(*dialog)) script(*dialog);
      Settle();
      // A script that did not end the dialog fails, not hangs.
      if (dialog->IsModal()) {
        ADD_FAILURE() << "the dialog is still open";
        dialog->EndModal(wxID_ABORT);
      }
    });
    Command(command);
    Settle();
    return shown;
  }

  ConfigDir config_;
  CKestrolinRegistry registry_;
  platform::RecordingUserMessages messages_;
  CAppProfile profile_{&messages_};
  CDocManager manager_;
  CMainFrame* frame_ = nullptr;
};

}  // namespace testing_support
