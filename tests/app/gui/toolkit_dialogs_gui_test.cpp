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

}  // namespace
