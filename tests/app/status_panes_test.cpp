/*
 * Pins the status bar's pane table and the texts of its grid and snap panes. The table is compared
 * row by row in pane order. The grid text is checked again under another numeric locale, which is
 * process-wide and so has to be put back.
 */
#include "app/status_panes.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

TEST(StatusPanes, IdsWidthsTextsAndTipsInPaneOrder) {
  struct Expected {
    int id;
    int width;
    const wchar_t* text;
    const wchar_t* tip;
    int progress_range;
  };
  const Expected expected[] = {
      {151, 100, L"", L"进度", 10},
      {153, 80, L"", L"当前栅格大小", 0},
      {152, 30, L"否", L"是否捕获当前栅格", 0},
      {154, 80, L"", L"当前X坐标", 0},
      {160, 80, L"", L"当前Y坐标", 0},
      {159, 40, L"毫米", L"当前设计单位", 0},
      {174, 30, L"", L"远程模块连接状态", 1},
  };
  // Fatal on purpose: the loop indexes StatusPanes() by the expected size, so a shorter table must
  // stop here.
  ASSERT_EQ(StatusPanes().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const StatusPaneDef& pane = StatusPanes()[i];
    EXPECT_EQ(pane.id, expected[i].id);
    EXPECT_EQ(pane.width, expected[i].width);
    EXPECT_EQ(pane.text, expected[i].text);
    EXPECT_EQ(pane.tip, expected[i].tip);
    EXPECT_EQ(pane.progress_range, expected[i].progress_range);
  }
}

TEST(StatusPanes, GridIsShownAsPercentFAndSnapAsYesOrNo) {
  EXPECT_EQ(GridPaneText(10), L"10.000000");
  EXPECT_EQ(GridPaneText(0.5), L"0.500000");
  EXPECT_EQ(SnapPaneText(0), L"否");
  EXPECT_EQ(SnapPaneText(1), L"是");
  EXPECT_EQ(SnapPaneText(-7), L"是");
}

TEST(StatusPanes, GridTextKeepsThePointUnderADecimalCommaLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string that old points to.
  const std::string saved = old ? old : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE locale";
  EXPECT_EQ(GridPaneText(2.5), L"2.500000");
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
