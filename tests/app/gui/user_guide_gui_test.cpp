// The user guide's dialogs, each opened as the guide says: the guide gives
// the menu path and the dialog's title; the path is a command of the design
// window's menu bar, and that command shows a dialog of that title.
#include <gtest/gtest.h>
#include <wx/dialog.h>

#include <set>
#include <string>
#include <string_view>

#include "app/app_library_host.h"
#include "document/kestrolin_doc.h"
#include "platform/text_convert.h"
#include "tests/app/gui/design_window_fixture.h"
#include "tests/app/user_guide_text.h"

namespace {

// What is selected when the command is chosen.
enum class Selected { kNothing, kComponent, kDrawing };

class UserGuide : public testing_support::DesignWindow {
 protected:
  void SetUp() override {
    DesignWindow::SetUp();
    // The library dialogs open as the program opens them, on its libraries.
    frame_->SetLibraryHost(&libraryHost_);
  }

  // Opens a design with components, or one with drawings only, and
  // selects its first object as `selected` asks.
  bool OpenAndSelect(Selected selected) {
    CKestrolinView* view =
        Open(selected == Selected::kDrawing ? "editor/view_sheet.dsn" : "simulate/remote_loopback.dsn");
    if (view == nullptr) return false;
    CKestrolinDoc& sheet = *view->ActiveSheet();
    sheet.ClearSelection();
    if (selected != Selected::kNothing) sheet.Select(sheet.objects.front().get());
    return true;
  }

  // The title of the dialog that `command` shows, which is then cancelled;
  // empty when none showed.
  std::wstring DialogTitle(int command) {
    std::wstring title;
    Run<wxDialog>(command, [&](wxDialog& dialog) {
      title = dialog.GetTitle().ToStdWstring();
      dialog.EndModal(wxID_CANCEL);
    });
    return title;
  }

  CAppLibraryHost libraryHost_{messages_};
};

TEST_F(UserGuide, EachDialogItNamesOpensFromItsMenuPathWithItsTitle) {
  struct Dialog {
    const wchar_t* menu;
    const wchar_t* item;
    const wchar_t* title;
    Selected selected;
  };
  const Dialog dialogs[] = {
      {L"选项", L"页面...", L"页面设置", Selected::kNothing},
      {L"选项", L"设计...", L"设计环境", Selected::kNothing},
      {L"选项", L"颜色...", L"颜色设置", Selected::kNothing},
      {L"选项", L"仿真...", L"仿真参数", Selected::kNothing},
      {L"选项", L"远程模块...", L"远程模块", Selected::kNothing},
      {L"仿真", L"引脚分配...", L"引脚分配", Selected::kNothing},
      {L"仿真", L"预置数据...", L"预置数据", Selected::kComponent},
      {L"库", L"库管理...", L"库管理", Selected::kNothing},
      {L"库", L"库元件管理...", L"元件管理", Selected::kNothing},
      {L"库", L"创建元件...", L"创建元件", Selected::kDrawing},
      {L"库", L"创建图形...", L"创建图形", Selected::kDrawing},
  };
  const std::wstring guide =
      testing_support::HelpSource(testing_support::kHelpSources / "kestrolin_ug.txt");
  // Every dialog the guide names ("..."对话框) is one of those opened here.
  std::set<std::wstring> named;
  static constexpr std::wstring_view kDialog = L"\"对话框";
  for (size_t at = guide.find(kDialog); at != std::wstring::npos; at = guide.find(kDialog, at + 1)) {
    const size_t open = guide.rfind(L'"', at - 1);
    if (open != std::wstring::npos) named.insert(guide.substr(open + 1, at - open - 1));
  }
  for (const Dialog& d : dialogs) named.erase(d.title);
  for (const std::wstring& title : named) ADD_FAILURE() << "not opened: " << platform::WideToUtf8(title);

  for (const Dialog& d : dialogs) {
    SCOPED_TRACE(platform::WideToUtf8(d.title));
    EXPECT_NE(guide.find(std::wstring(d.menu) + L" › " + d.item), std::wstring::npos);
    EXPECT_NE(guide.find(L"\"" + std::wstring(d.title) + L"\"对话框"), std::wstring::npos);
    const int command = testing_support::DesignMenuCommand(d.menu, d.item);
    ASSERT_GT(command, 0);
    ASSERT_TRUE(OpenAndSelect(d.selected));
    EXPECT_EQ(platform::WideToUtf8(DialogTitle(command)), platform::WideToUtf8(d.title));
    manager_.CloseDocuments(true);
  }
}

}  // namespace
