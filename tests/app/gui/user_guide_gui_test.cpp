// The user guide's dialogs, each opened as the guide says: the guide gives
// the menu path and the dialog's title; the path is a command of the design
// window's menu bar, and that command shows a dialog of that title.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/grid.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_library_host.h"
#include "document/kestrolin_doc.h"
#include "platform/text_convert.h"
#include "tests/app/gui/design_window_fixture.h"
#include "tests/app/user_guide_text.h"
#include "tests/common/help_table.h"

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

// The buttons and columns of the 预置数据 dialog that the guide's first
// design names, in its text and as the head of its table (but for its last
// column, 作用), are the dialog's own.
TEST_F(UserGuide, ThePresetDialogHasTheButtonsAndColumnsTheFirstDesignNames) {
  ASSERT_TRUE(OpenAndSelect(Selected::kComponent));
  std::set<std::wstring> buttons;
  std::vector<std::wstring> columns;
  const std::function<void(wxWindow&)> collect = [&](wxWindow& window) {
    if (auto* button = dynamic_cast<wxButton*>(&window)) buttons.insert(button->GetLabel().ToStdWstring());
    if (auto* grid = dynamic_cast<wxGrid*>(&window))
      for (int column = 0; column < grid->GetNumberCols(); ++column)
        columns.push_back(grid->GetColLabelValue(column).ToStdWstring());
    for (wxWindow* child : window.GetChildren()) collect(*child);
  };
  ASSERT_TRUE(Run<wxDialog>(testing_support::DesignMenuCommand(L"仿真", L"预置数据..."), [&](wxDialog& dialog) {
    collect(dialog);
    dialog.EndModal(wxID_CANCEL);
  }));
  const std::string heading = "## 第一个设计：在字符 LCD 上显示文字";
  const std::wstring guide =
      testing_support::HelpSource(testing_support::kHelpSources / "kestrolin_ug.txt");
  const size_t first = guide.find(platform::Utf8ToWide(heading));
  ASSERT_NE(first, std::wstring::npos);
  const std::wstring section = guide.substr(first, guide.find(L"\n## ", first + 1) - first);
  for (const wchar_t* button : {L"插入指令", L"插入数据", L"确定"}) {
    EXPECT_NE(section.find(std::wstring(L"\"") + button + L"\""), std::wstring::npos)
        << platform::WideToUtf8(button);
    EXPECT_TRUE(buttons.contains(button)) << platform::WideToUtf8(button);
  }
  const auto shown = [&columns](const std::wstring& column) {
    return std::find(columns.begin(), columns.end(), column) - columns.begin();
  };
  for (const std::wstring column : {L"附加", L"自定义备注"}) {
    EXPECT_NE(section.find(L"\"" + column + L"\""), std::wstring::npos) << platform::WideToUtf8(column);
    EXPECT_LT(shown(column), std::ssize(columns)) << platform::WideToUtf8(column);
  }
  // The table's columns but the last (作用) are the dialog's, in its order.
  const auto table = testing_support::HelpTableAfter(testing_support::kHelpSources / "kestrolin_ug.txt", heading);
  ASSERT_FALSE(table.empty());
  std::ptrdiff_t before = -1;
  for (size_t i = 0; i + 1 < table[0].size(); ++i) {
    const std::ptrdiff_t at = shown(platform::Utf8ToWide(table[0][i]));
    EXPECT_LT(at, std::ssize(columns)) << table[0][i];
    EXPECT_GT(at, before) << table[0][i] << " comes before a column the table lists ahead of it";
    before = at;
  }
}

}  // namespace
