/*
 * Builds the design window's menu bar and the accelerator table from their definitions, with no
 * frame around them, and checks the results directly and, for the menus, through the text that
 * DescribeMenuBar makes.
 */
#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/menu.h>

#include <memory>

#include "app/menu_builder.h"
#include "app/ui_report.h"
#include "platform/command_ids.h"

namespace {

TEST(MenuBuilder, DesignMenuBarCarriesIdsTextsAndPrompts) {
  // No frame takes the bar over, so the test has to delete it.
  std::unique_ptr<wxMenuBar> bar(BuildMenuBar(DesignMenuBar()));
  ASSERT_EQ(bar->GetMenuCount(), 8u);
  const wxString titles[] = {L"文件(&F)", L"编辑(&E)", L"视图(&V)", L"库(&L)",
                             L"仿真(&S)", L"选项(&O)", L"窗口(&W)", L"帮助(&H)"};
  for (size_t i = 0; i < std::size(titles); ++i) EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);
  const wxString report = DescribeMenuBar(*bar);
  for (const wxString line :
       {L"  item 32825 enabled 删除\\tDelete\n", L"  item 32783 enabled 开始\n",
        L"  item 33022 enabled 远程模块...\n", L"  item 57648 enabled 新建窗口(&N)\n",
        L"      item 218 enabled 水绿色样式(&A)\n"})
    EXPECT_TRUE(report.Contains(line)) << line;
  wxMenuItem* open = bar->FindItem(ToWxId(ID_FILE_OPEN));
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->GetHelp(), L"打开现有文档");
  // GetAccel returns a new entry that the caller owns.
  std::unique_ptr<wxAcceleratorEntry> accel(open->GetAccel());
  ASSERT_NE(accel, nullptr);
  EXPECT_EQ(accel->ToString(), L"Ctrl+O");
}

// Every key of the table is one wxWidgets reads and writes back the same.
TEST(MenuBuilder, EveryShortcutIsReadable) {
  for (const AcceleratorDef& accelerator : MainAccelerators()) {
    wxAcceleratorEntry entry;
    // Stops at the first text that cannot be read, since writing back an unread entry would tell
    // nothing.
    ASSERT_TRUE(entry.FromString(wxString(accelerator.keys)));
    EXPECT_EQ(entry.ToString(), wxString(accelerator.keys));
  }
  EXPECT_TRUE(BuildAcceleratorTable(MainAccelerators()).IsOk());
}

}  // namespace
