/*
 * Pins the main frame's toolbars, with their ids, titles and button order, and the prompt strings
 * of commands. A prompt holds the status bar text and the tool tip in one string, and two
 * functions each return one part.
 */
#include "app/toolbar_resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ToolbarResources, ToolbarsInCreationOrderWithTheirButtons) {
  const std::vector<ToolbarDef>& toolbars = MainFrameToolbars();
  // The order here is that of creation, so the standard toolbar, 129, comes last although the
  // customizer lists it first.
  ASSERT_EQ(toolbars.size(), 3u);
  EXPECT_EQ(toolbars[0].resource, 310);
  EXPECT_EQ(toolbars[0].title, L"仿真");
  EXPECT_EQ(toolbars[0].buttons, (std::vector<int>{32782, 32783, 32784, 32918, 32785}));
  EXPECT_EQ(toolbars[1].resource, 318);
  EXPECT_EQ(toolbars[1].title, L"绘图");
  EXPECT_EQ(toolbars[1].buttons,
            (std::vector<int>{32787, 32776, 32853, 32916, 32858, 32886, 33019, 0, 32795, 32801,
                              32796, 32799, 32800, 0, 32789, 32791, 32794}));
  // The high-colour standard toolbar: the view's own cut, copy and paste.
  EXPECT_EQ(toolbars[2].resource, 129);
  EXPECT_EQ(toolbars[2].title, L"标准");
  EXPECT_EQ(toolbars[2].buttons,
            (std::vector<int>{57600, 57601, 57603, 0, 32836, 32837, 32838, 0, 57607, 57664}));
}

TEST(ToolbarResources, PromptSplitsIntoStatusTextAndToolTip) {
  struct Case {
    int id;
    std::wstring status;
    std::wstring tip;
  };
  // For 57600 the two texts differ, for 32783 both functions return the same text, and a command
  // without a prompt gives two empty strings.
  const Case cases[] = {
      {57600, L"创建新文档", L"新建"},
      {57635, L"剪切所选内容，将其放入剪贴板", L"剪切"},
      {57664, L"显示程序信息、版本号和版权信息", L"关于"},
      {32783, L"全步仿真", L"全步仿真"},
      {32796, L"添加直线、弧线、多边形", L"添加直线、弧线、多边形"},
      {32865, L"水平缩放", L"水平缩放"},
      {32911, L"指定步数仿真", L"指定步数仿真"},
      {135, L"编辑对象中的编辑", L"编辑对象中的编辑"},
      // Commands without a prompt string.
      {32918, L"", L""},
      {32836, L"", L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StatusPrompt(c.id), c.status) << c.id;
    EXPECT_EQ(ToolTipText(c.id), c.tip) << c.id;
  }
  // The unsplit form: status text, a newline, then the tip.
  EXPECT_EQ(CommandPrompt(57601), L"打开现有文档\n打开");
}

}  // namespace
