/*
 * Pins the table of docking panes entry by entry, so that a changed id, caption, size, side,
 * visibility or column shows up, and so does a changed order.
 */
#include "app/docking_panes.h"

#include <gtest/gtest.h>

namespace {

TEST(DockingPanes, CaptionsIdsAndSidesInCreationOrder) {
  struct Expected {
    int id;
    const wchar_t* caption;
    int width;
    int height;
    DockSide side;
    bool visible;
    int column;
  };
  // The order of the rows counts, because entry i is compared with pane i. Just one pane, 163,
  // sits in column 1, and just one, 324, starts hidden.
  const Expected expected[] = {
      {134, L"预置数据", 200, 200, DockSide::Left, true, 0},
      {133, L"项目管理", 200, 200, DockSide::Left, true, 0},
      {149, L"输出", 100, 180, DockSide::Bottom, true, 0},
      {146, L"寄存器窗口", 200, 200, DockSide::Right, true, 0},
      {148, L"内存窗口", 200, 200, DockSide::Right, true, 0},
      {163, L"指令集窗口", 200, 200, DockSide::Right, true, 1},
      {324, L"选择元件", 200, 200, DockSide::Right, false, 0},
  };
  // Stops the test on a different count, so the loop never indexes past the shorter table.
  ASSERT_EQ(DockingPanes().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const DockingPaneDef& pane = DockingPanes()[i];
    EXPECT_EQ(pane.id, expected[i].id);
    EXPECT_EQ(pane.caption, expected[i].caption);
    EXPECT_EQ(pane.width, expected[i].width);
    EXPECT_EQ(pane.height, expected[i].height);
    EXPECT_EQ(pane.side, expected[i].side);
    EXPECT_EQ(pane.visible, expected[i].visible);
    EXPECT_EQ(pane.column, expected[i].column);
  }
}

}  // namespace
