/*
 * Holds the main frame's toolbars and the prompt texts of commands as constant data. CommandPrompt
 * looks a text up by id, and StatusPrompt and ToolTipText each cut their part out of it at the
 * first newline. A button's id is the only link between the two tables, and an id without a prompt
 * gives empty texts, not an error.
 */
#include "app/toolbar_resources.h"

#include <algorithm>
#include <iterator>

#include "platform/command_ids.h"

namespace {

struct Prompt {
  int id;
  std::wstring_view text;
};

// The views refer to string literals, so what CommandPrompt returns stays valid for the whole run.
constexpr Prompt kPrompts[] = {
    {ID_FILE_NEW, L"创建新文档\n新建"},
    {ID_FILE_OPEN, L"打开现有文档\n打开"},
    {ID_FILE_SAVE, L"保存活动文档\n保存"},
    {ID_EDIT_CUT, L"剪切所选内容，将其放入剪贴板\n剪切"},
    {ID_EDIT_COPY, L"复制所选内容，将其放入剪贴板\n复制"},
    {ID_EDIT_PASTE, L"插入剪贴板内容\n粘贴"},
    {ID_FILE_PRINT, L"打印活动文档\n打印"},
    {ID_APP_ABOUT, L"显示程序信息、版本号和版权信息\n关于"},
    {ID_SIM_STOP, L"停止仿真"},
    {ID_SIM_START, L"全步仿真"},
    {ID_SIM_STEP, L"单步仿真"},
    {ID_SIM_PAUSE, L"暂停仿真"},
    {ID_LIBRARY_MANAGE, L"元件库管理"},
    {ID_VIEW_FINDER, L"添加元件"},
    {ID_MAKE_COMPONENT, L"创建元件"},
    {ID_MAKE_GRAPHIC, L"创建图形"},
    {ID_BREAK_COMPONENT, L"打散元件"},
    {ID_PRESET_DATA, L"预置数据"},
    {ID_PIN_ASSIGN, L"引脚分配"},
    {ID_ADD_TEXT, L"添加单行自由文本"},
    {ID_ADD_NOTE_TEXT, L"添加多行自由文本"},
    {ID_ADD_POLYGON, L"添加直线、弧线、多边形"},
    {ID_ADD_ELLIPSE, L"添加圆形"},
    {ID_ADD_RECTANGLE, L"添加矩形"},
    {ID_ADD_WIRE, L"添加连线"},
    {ID_ADD_POWER, L"添加电源符号"},
    {ID_ADD_PIN, L"添加引脚"},
    {32792, L"添加未连接符号"},
    {32864, L"缩放"},
    {ID_HORZ_RESIZE, L"水平缩放"},
    {32910, L"引脚分配"},
    {32911, L"指定步数仿真"},
    {ID_PROPERTIES, L"编辑对象中的编辑"},
};

constexpr int kSep = kToolbarSeparator;

}  // namespace

const std::vector<ToolbarDef>& MainFrameToolbars() {
  // Built on the first call and shared by all later ones, so callers may keep references to the
  // definitions.
  static const std::vector<ToolbarDef> toolbars = {
      {310, L"仿真", {ID_SIM_STOP, ID_SIM_START, ID_SIM_STEP, ID_SIM_MULTI_STEP, ID_SIM_PAUSE}},
      {318,
       L"绘图",
       {ID_LIBRARY_MANAGE, ID_VIEW_FINDER, ID_MAKE_COMPONENT, ID_MAKE_GRAPHIC, ID_BREAK_COMPONENT,
        ID_PRESET_DATA, ID_PIN_ASSIGN, kSep, ID_ADD_TEXT, ID_ADD_NOTE_TEXT, ID_ADD_POLYGON,
        ID_ADD_ELLIPSE, ID_ADD_RECTANGLE, kSep, ID_ADD_WIRE, ID_ADD_POWER, ID_ADD_PIN}},
      {kStandardToolbarResource,
       L"标准",
       {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, kSep, ID_VIEW_CUT, ID_VIEW_COPY, ID_VIEW_PASTE,
        kSep, ID_FILE_PRINT, ID_APP_ABOUT}},
  };
  return toolbars;
}

std::wstring_view CommandPrompt(int id) {
  auto found = std::find_if(std::begin(kPrompts), std::end(kPrompts),
                            [id](const Prompt& prompt) { return prompt.id == id; });
  return found == std::end(kPrompts) ? std::wstring_view() : found->text;
}

std::wstring StatusPrompt(int id) {
  std::wstring_view prompt = CommandPrompt(id);
  // Without a newline find gives npos, and substr then takes the whole text: "停止仿真" is returned
  // unchanged, while "保存活动文档\n保存" gives "保存活动文档".
  return std::wstring(prompt.substr(0, prompt.find(L'\n')));
}

std::wstring ToolTipText(int id) {
  std::wstring_view prompt = CommandPrompt(id);
  const size_t newline = prompt.find(L'\n');
  // The npos case needs its own branch here, because npos + 1 wraps to 0 and would work only by
  // accident of that wrap.
  return std::wstring(newline == std::wstring_view::npos ? prompt : prompt.substr(newline + 1));
}
