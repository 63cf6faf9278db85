// The toolkit's own dialogs that the design window's commands open carry
// the program's titles: the window the toolkit shows is read, then
// cancelled as its Cancel button does.
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>

#include <string>

#include "document/kestrolin_doc.h"
#include "platform/command_ids.h"
#include "schematic/drawing_object.h"
#include "schematic/object_kinds.h"
#include "tests/app/gui/design_window_fixture.h"
#include "tests/app/gui/gtk_windows.h"

namespace {

using testing_support::PumpUntil;

using testing_support::Gtk;
using testing_support::ShownGtkWindow;

// The title of a GTK window, as the window shows it.
std::string GtkTitle(void* window) {
  const char* title = Gtk<const char* (*)(void*)>("gtk_window_get_title")(window);
  return title != nullptr ? title : "";
}

void CancelGtkDialog(void* dialog) { testing_support::RespondToGtkDialog(dialog, testing_support::kGtkResponseCancel); }

class ToolkitDialogs : public testing_support::DesignWindow {
 protected:
  void TearDown() override {
    DiscardEdits();
    DesignWindow::TearDown();
  }
};

// 文件 › 打印设置 shows the toolkit's page set-up titled "打印设置", not
// "页面设置" as 选项 › 页面's dialog is.
TEST_F(ToolkitDialogs, PrintSetupIsTitledAsItsCommand) {
  ASSERT_NE(Open("sheets/boxes.dsn"), nullptr);
  std::string title = "(not shown)";
  // Runs within the dialog's own loop.
  frame_->CallAfter([&title] {
    void* dialog = nullptr;
    if (!PumpUntil([&dialog] { return (dialog = ShownGtkWindow("GtkPageSetupUnixDialog")) != nullptr; })) return;
    title = GtkTitle(dialog);
    CancelGtkDialog(dialog);
  });
  Command(ID_FILE_PRINT_SETUP);
  EXPECT_EQ(title, "打印设置");
  EXPECT_EQ(ShownGtkWindow("GtkPageSetupUnixDialog"), nullptr);
}

// 编辑 › 插入图片 asks for the file in a chooser titled "打开"; cancelled,
// it leaves the sheet as it was, with the edit tracker as its tool.
TEST_F(ToolkitDialogs, InsertPictureChooserIsTitledOpen) {
  CKestrolinView* view = Open("sheets/boxes.dsn");
  ASSERT_NE(view, nullptr);
  CKestrolinDoc& sheet = *view->ActiveSheet();
  const size_t objects = sheet.objects.size();
  class Chooser : public wxModalDialogHook {
   public:
    Chooser() { Register(); }
    ~Chooser() override { Unregister(); }
    std::string title = "(not shown)";

   protected:
    int Enter(wxDialog* dialog) override {
      auto* files = dynamic_cast<wxFileDialog*>(dialog);
      // A file dialog's showing passes here twice, the second time within
      // the first.
      if (files == nullptr || depth_++ > 0) return wxID_NONE;
      wxTheApp->CallAfter([this, files] {
        title = GtkTitle(files->GetHandle());
        CancelGtkDialog(files->GetHandle());
      });
      return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
      if (dynamic_cast<wxFileDialog*>(dialog) != nullptr) --depth_;
    }

   private:
    int depth_ = 0;
  } chooser;
  Command(ID_INSERT_PICTURE);
  EXPECT_EQ(chooser.title, "打开");
  EXPECT_EQ(sheet.objects.size(), objects);
  EXPECT_EQ(sheet.GetCurrentTool()->GetType(), object_kinds::kEditItem.typeCode);
}

// 文件 › 另存为 gives the toolkit's chooser the name it proposes only once
// the chooser is sure to show. A save chooser holding a name fills the
// name's completion in the background; one that a hook cancels before it
// shows (as the program's end does) and that held a name had that work end
// on what it had freed, with critical errors of the toolkit. The chooser
// that shows proposes the design's name.
TEST_F(ToolkitDialogs, SaveAsNamesTheFileOnlyInAChooserThatShows) {
  ASSERT_NE(OpenCopy("sheets/boxes.dsn", "boxes.dsn"), nullptr);
  // The name the chooser holds as it is asked to show and, when it is let
  // show, once shown; it is then cancelled.
  class Chooser : public wxModalDialogHook {
   public:
    explicit Chooser(bool letShow) : letShow_(letShow) { Register(); }
    ~Chooser() override { Unregister(); }
    std::string asked = "(not asked)";
    std::string shown = "(not shown)";

   protected:
    int Enter(wxDialog* dialog) override {
      auto* files = dynamic_cast<wxFileDialog*>(dialog);
      // A file dialog's showing passes here more than once, each time
      // within the one before.
      if (files == nullptr || depth_++ > 0) return wxID_NONE;
      asked = CurrentName(files->GetHandle());
      if (!letShow_) return wxID_CANCEL;
      wxTheApp->CallAfter([this, files] {
        shown = CurrentName(files->GetHandle());
        CancelGtkDialog(files->GetHandle());
      });
      return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
      if (dynamic_cast<wxFileDialog*>(dialog) != nullptr) --depth_;
    }

   private:
    static std::string CurrentName(void* chooser) {
      char* name = Gtk<char* (*)(void*)>("gtk_file_chooser_get_current_name")(chooser);
      std::string text = name != nullptr ? name : "";
      g_free(name);
      return text;
    }
    bool letShow_;
    int depth_ = 0;
  };
  {
    Chooser cancelled(false);
    Command(ID_FILE_SAVE_AS);
    EXPECT_EQ(cancelled.asked, "");
  }
  Chooser shows(true);
  Command(ID_FILE_SAVE_AS);
  EXPECT_EQ(shows.shown, "boxes.dsn");
}

}  // namespace
