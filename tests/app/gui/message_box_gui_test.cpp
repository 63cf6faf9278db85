// Real message boxes raised while a modal dialog runs come up over that
// dialog: the toolkit keeps each box above the dialog, not above the main
// frame, so that once the box closes the dialog is the window in front, still
// modal, and it answers.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/grid.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/dlg_sim_param.h"
#include "app/gui_user_messages.h"
#include "document/kestrolin_doc.h"
#include "schematic/drawing_object.h"
#include "simulation/gui/dlg_preload_data.h"
#include "tests/app/gui/design_window_fixture.h"
#include "tests/app/gui/gtk_windows.h"

namespace {

using testing_support::Button;
using testing_support::Click;

using testing_support::Gtk;

// Answers every message box with its OK button from within the box's own
// loop, once it shows, after noting its text, the window it was given as
// parent and the window the toolkit keeps it above.
class MessageBoxAnswerer : public wxModalDialogHook {
 public:
  struct Box {
    wxString text;
    wxWindow* parent = nullptr;
    void* above = nullptr;
  };

  MessageBoxAnswerer() { Register(); }
  ~MessageBoxAnswerer() override { Unregister(); }
  MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
  MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

  std::vector<Box> boxes;

 protected:
  int Enter(wxDialog* dialog) override {
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
      wxTheApp->CallAfter([this, box] { Answer(*box); });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

 private:
  void Answer(wxMessageDialog& box) {
    void* window = box.GetHandle();
    const auto transientFor = Gtk<void* (*)(void*)>("gtk_window_get_transient_for");
    boxes.push_back({box.GetMessage(), box.GetParent(), transientFor(window)});
    testing_support::RespondToGtkDialog(window, testing_support::kGtkResponseOk);
  }
};

class MessageBoxes : public testing_support::DesignWindow {
 protected:
  platform::IUserMessages& FrameMessages() override { return boxes_; }

  // Checks that the one box shown so far said `text` over `dialog`, and that
  // the dialog runs on.
  void ExpectOneBoxOver(wxDialog& dialog, const wxString& text) {
    ASSERT_EQ(answerer_.boxes.size(), 1u);
    const MessageBoxAnswerer::Box& box = answerer_.boxes.front();
    EXPECT_TRUE(box.text.Contains(text)) << box.text;
    EXPECT_EQ(box.parent, &dialog);
    EXPECT_EQ(box.above, dialog.GetHandle());
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_TRUE(dialog.IsModal());
  }

  CGuiUserMessages boxes_;
  MessageBoxAnswerer answerer_;
};

// 预置数据 › 删除所有 asks first; answered, the rows are gone, and the
// dialog takes a click on 取消.
TEST_F(MessageBoxes, ThePresetDataConfirmationComesUpOverItsDialog) {
  CKestrolinView* view = Open("../../examples/hello.dsn");
  ASSERT_NE(view, nullptr);
  CKestrolinDoc& sheet = *view->ActiveSheet();
  for (const auto& object : sheet.objects)
    if (object->GetType() == 50 && object->ReferenceText() == L"LCD1") sheet.selection = {object.get()};
  ASSERT_EQ(sheet.selection.size(), 1u);
  bool cancelled = false;
  ASSERT_TRUE(Run<CDlgPreloadData>(ID_PRESET_DATA, [&](CDlgPreloadData& dialog) {
    ASSERT_GT(dialog.Grid().GetNumberRows(), 0);
    Click(*dialog.Button(L"删除所有"));
    ExpectOneBoxOver(dialog, L"确定要删除所有预置数据?");
    EXPECT_EQ(dialog.Grid().GetNumberRows(), 0);
    Click(*dialog.Button(L"取消"));
    cancelled = !dialog.IsModal();
  }));
  EXPECT_TRUE(cancelled);
}

// 选项 › 仿真... › 帮助 without a program to open the document says so over
// the dialog, which then takes a click on 取消.
TEST_F(MessageBoxes, TheHelpFailureComesUpOverTheSimulationDialog) {
  namespace fs = std::filesystem;
  ASSERT_NE(Open("editor/view_sheet.dsn"), nullptr);
  // Nothing on the PATH opens documents while the test runs.
  const fs::path empty = fs::temp_directory_path() / ("kestrolin-no-opener-" + std::to_string(::getpid()));
  fs::create_directories(empty);
  const std::string path = std::getenv("PATH");
  ::setenv("PATH", empty.c_str(), 1);
  bool cancelled = false;
  EXPECT_TRUE(Run<CDlgSimParam>(ID_OPTIONS_SIMULATION, [&](CDlgSimParam& dialog) {
    Click(Button(dialog, CDlgSimParam::kHelpId));
    ExpectOneBoxOver(dialog, L"simulation_param.pdf");
    Click(Button(dialog, wxID_CANCEL));
    cancelled = !dialog.IsModal();
  }));
  ::setenv("PATH", path.c_str(), 1);
  fs::remove_all(empty);
  EXPECT_TRUE(cancelled);
}

}  // namespace
