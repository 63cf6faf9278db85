/*
 * Compares the application's menus, item by item, with the tables written out here, and checks
 * that the help documents name menu paths that exist. Each menu tree is flattened into rows of id
 * and label, so that one loop can compare bars and context menus alike. The tables for the two
 * menu bars share the common part of the view menu, which is joined in at its place. The last test
 * goes the other way, from the text of the documents to the design menu bar.
 */
#include "app/menu_resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text_convert.h"
#include "tests/app/user_guide_text.h"

namespace {

struct Row {
  int id;  // 0 for a separator, -1 for a pop-up
  // A command's label carries its shortcut after a tab, as in "新建(&N)\tCtrl+N"; a pop-up has only
  // its text and a separator an empty string.
  std::wstring label;
};

// The menus flattened in order, pop-ups opening with their own text.
void Flatten(const std::vector<MenuItemDef>& items, std::vector<Row>& rows) {
  for (const MenuItemDef& item : items) {
    switch (item.kind) {
      case MenuItemDef::Kind::Separator:
        rows.push_back({0, L""});
        break;
      case MenuItemDef::Kind::Popup:
        rows.push_back({-1, item.text});
        // The children follow directly after the pop-up's own row, at whatever depth. No row marks
        // the end of a pop-up, so the order of the rows alone shows where its items belong.
        Flatten(item.items, rows);
        break;
      case MenuItemDef::Kind::Command:
        rows.push_back({item.id, item.Label()});
        break;
    }
  }
}

std::vector<Row> Rows(const std::vector<MenuItemDef>& items) {
  std::vector<Row> rows;
  Flatten(items, rows);
  return rows;
}

void ExpectRows(const std::vector<MenuItemDef>& items, const std::vector<Row>& expected) {
  const std::vector<Row> rows = Rows(items);
  // Stops before the loop, which would otherwise read past the end of the shorter list. In a
  // helper this leaves only the helper; the calling test goes on.
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].id, expected[i].id) << "row " << i;
    EXPECT_EQ(rows[i].label, expected[i].label) << "row " << i;
  }
}

// The part of the view menu that both bars have. In the main bar it follows the 视图 title directly;
// in the design bar the grid items and a separator come first. The title row is therefore left to
// the tables around it.
const std::vector<Row> kViewCommon = {
    {-1, L"工具栏和停靠窗口(&T)"},    {59392, L"<占位符>"},       {59393, L"状态栏(&S)"},
    {-1, L"应用程序外观(&A)"},        {205, L"Windows 2000(&2)"}, {206, L"Office XP(&X)"},
    {207, L"Windows XP(&W)"},         {208, L"Office 2003(&3)"},  {209, L"Visual Studio 2005(&5)"},
    {210, L"Visual Studio 2008(&8)"}, {-1, L"Office 2007(&7)"},   {215, L"蓝色样式(&B)"},
    {216, L"黑色样式(&L)"},           {217, L"银色样式(&S)"},     {218, L"水绿色样式(&A)"},
};

// The first list is taken by value, so it can be extended and returned while the caller's table
// stays as it was.
std::vector<Row> Join(std::vector<Row> a, const std::vector<Row>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(MenuResources, MainMenuHasFileViewAndHelp) {
  // The titles are checked apart from the rows because a flattened top-level menu and a nested
  // pop-up both have the id -1.
  std::vector<std::wstring> titles;
  for (const MenuItemDef& popup : MainMenuBar()) titles.push_back(popup.text);
  EXPECT_EQ(titles, (std::vector<std::wstring>{L"文件(&F)", L"视图(&V)", L"帮助(&H)"}));
  ExpectRows(MainMenuBar(), Join(Join({{-1, L"文件(&F)"},
                                       {57600, L"新建(&N)\tCtrl+N"},
                                       {57601, L"打开(&O)...\tCtrl+O"},
                                       {57602, L"关闭(&C)"},
                                       {0, L""},
                                       {57606, L"打印设置(&R)..."},
                                       {0, L""},
                                       {57616, L"最近的文件"},
                                       {0, L""},
                                       {57665, L"退出(&X)"},
                                       {-1, L"视图(&V)"}},
                                      kViewCommon),
                                 {{-1, L"帮助(&H)"}, {57664, L"关于 Kestrolin(&A)..."}}));
}

TEST(MenuResources, DesignMenuHoldsEveryDesignCommand) {
  std::vector<std::wstring> titles;
  for (const MenuItemDef& popup : DesignMenuBar()) titles.push_back(popup.text);
  EXPECT_EQ(titles,
            (std::vector<std::wstring>{L"文件(&F)", L"编辑(&E)", L"视图(&V)", L"库(&L)",
                                       L"仿真(&S)", L"选项(&O)", L"窗口(&W)", L"帮助(&H)"}));
  // Ends inside the 视图 pop-up, after its grid items and their closing separator, so that
  // kViewCommon continues the same menu when the lists are joined.
  const std::vector<Row> before_view = {
      {-1, L"文件(&F)"},
      {57600, L"新建(&N)\tCtrl+N"},
      {57601, L"打开(&O)...\tCtrl+O"},
      {57602, L"关闭(&C)"},
      {57603, L"保存(&S)\tCtrl+S"},
      {57604, L"另存为(&A)..."},
      {0, L""},
      {57607, L"打印(&P)...\tCtrl+P"},
      {57609, L"打印预览(&V)"},
      {57606, L"打印设置(&R)..."},
      {0, L""},
      {57616, L"最近的文件"},
      {0, L""},
      {57665, L"退出(&X)"},
      {-1, L"编辑(&E)"},
      {32843, L"撤消(&U)\tCtrl+Z"},
      {32844, L"重做(&R)\tCtrl+Y"},
      {0, L""},
      {32876, L"放大\tCtrl+Q"},
      {32877, L"缩小\tCtrl+W"},
      {0, L""},
      {32966, L"插入图片..."},
      {0, L""},
      {32836, L"剪切(&T)\tCtrl+X"},
      {32837, L"复制(&C)\tCtrl+C"},
      {32838, L"粘贴(&P)\tCtrl+V"},
      {0, L""},
      {32878, L"逆时针旋转\tCtrl+L"},
      {32879, L"顺时针旋转\tCtrl+R"},
      {32880, L"镜像\tCtrl+M"},
      {0, L""},
      {32841, L"全部选择\tCtrl+A"},
      {0, L""},
      {32825, L"删除\tDelete"},
      {-1, L"视图(&V)"},
      {32990, L"显示栅格\tCtrl+D"},
      {32991, L"捕获栅格\tCtrl+G"},
      {0, L""},
      {32992, L"栅格:100\tCtrl+1"},
      {32993, L"栅格:50\tCtrl+2"},
      {32994, L"栅格:10\tCtrl+3"},
      {0, L""},
      {32995, L"栅格:1\tCtrl+4"},
      {0, L""},
  };
  // Takes up at the next top-level menu, since kViewCommon ends with the last item of 视图. A new
  // item at the end of the design bar's view menu would go at the top of this list.
  const std::vector<Row> after_view = {
      {-1, L"库(&L)"},
      {32776, L"添加元件..."},
      {0, L""},
      {32787, L"库管理..."},
      {32915, L"库元件管理..."},
      {0, L""},
      {32853, L"创建元件..."},
      {32858, L"打散元件..."},
      {0, L""},
      {32916, L"创建图形..."},
      {-1, L"仿真(&S)"},
      {32782, L"停止"},
      {32783, L"开始"},
      {32784, L"单步"},
      {32918, L"多步"},
      {32785, L"暂停"},
      {0, L""},
      {32886, L"预置数据..."},
      {33019, L"引脚分配..."},
      {-1, L"选项(&O)"},
      {32938, L"页面..."},
      {32870, L"设计..."},
      {32823, L"颜色..."},
      {32936, L"仿真..."},
      {0, L""},
      {33022, L"远程模块..."},
      {-1, L"窗口(&W)"},
      {57648, L"新建窗口(&N)"},
      {131, L"窗口(&W)..."},
      {-1, L"帮助(&H)"},
      {33016, L"仿真模型开发手册"},
      {33013, L"Kestrolin使用教程"},
      {33014, L"器件库参考手册"},
      {0, L""},
      {33024, L"USB驱动安装指南"},
      {0, L""},
      {33012, L"关于Kestrolin开发团队"},
      {57664, L"关于 Kestrolin(&A)..."},
  };
  ExpectRows(DesignMenuBar(), Join(Join(before_view, kViewCommon), after_view));
}

TEST(MenuResources, ContextMenusOfTheApplication) {
  EXPECT_EQ(EditContextMenu().resource, 119);
  EXPECT_EQ(EditContextMenu().name, L"编辑");
  // These labels also stand in the design menu bar but with other ids: 剪切 is 57635 here and 32836
  // there. Only a comparison of both id and label tells the commands apart.
  ExpectRows(
      EditContextMenu().items,
      {{57635, L"剪切(&T)\tCtrl+X"}, {57634, L"复制(&C)\tCtrl+C"}, {57637, L"粘贴(&P)\tCtrl+V"}});
  EXPECT_EQ(ExplorerContextMenu().resource, 174);
  EXPECT_EQ(ExplorerContextMenu().name, L"资源管理器");
  ExpectRows(ExplorerContextMenu().items, {{136, L"打开(&O)"},
                                           {137, L"打开方式(&W)...."},
                                           {0, L""},
                                           {138, L"编译(&C)"},
                                           {0, L""},
                                           {57635, L"剪切(&T)\tCtrl+X"},
                                           {57634, L"复制(&C)\tCtrl+C"},
                                           {57632, L"移除(&R)"},
                                           {0, L""},
                                           {135, L"属性(&P)..."}});
  EXPECT_EQ(OutputContextMenu().resource, 182);
  // The same id, 57632, reads 移除 in the explorer's menu and 清除 here, so a label cannot be looked
  // up by id alone.
  ExpectRows(OutputContextMenu().items, {{57632, L"清除(&C)"}});
}

// Every menu path the help documents give ("仿真 › 引脚分配...") names a
// command, or a pop-up, of the design window's menu bar as the menu shows
// it; the user guide gives the paths of the run commands and dialogs.
TEST(MenuResources, TheHelpDocumentsMenuPathsAreThoseOfTheMenuBar) {
  size_t paths = 0;
  // Visits the files directly in the folder, not those in subfolders. A missing folder throws,
  // which fails the test.
  for (const std::filesystem::directory_entry& entry :
       std::filesystem::directory_iterator(testing_support::kHelpSources)) {
    for (const auto& [menu, item] :
         testing_support::MenuPaths(testing_support::HelpSource(entry.path()))) {
      ++paths;
      // Zero means that the menu bar has no such item. The message gives the document and the
      // path, since one run covers many of both.
      EXPECT_NE(testing_support::DesignMenuCommand(menu, item), 0)
          << entry.path().filename() << ": " << platform::WideToUtf8(menu) << " › "
          << platform::WideToUtf8(item);
    }
  }
  const std::wstring guide =
      testing_support::HelpSource(testing_support::kHelpSources / "kestrolin_ug.txt");
  // The loop above proves that the paths given do exist; this one proves that these paths are
  // given. They are searched for as plain text, so the separator and the trailing dots must match
  // exactly.
  for (const wchar_t* path : {L"仿真 › 开始", L"仿真 › 单步", L"仿真 › 多步", L"仿真 › 暂停",
                              L"仿真 › 停止", L"仿真 › 预置数据...", L"仿真 › 引脚分配...",
                              L"库 › 添加元件...", L"选项 › 远程模块..."}) {
    EXPECT_NE(guide.find(path), std::wstring::npos) << platform::WideToUtf8(path);
  }
  // Without this, a path search that found nothing would pass, as the loop above would then check
  // nothing.
  EXPECT_GT(paths, 30u);
}

}  // namespace
