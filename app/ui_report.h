// A text description of the main frame as the user sees it: the menu bar
// with every item's id, state and text, the toolbars, the status-bar panes,
// the docking panes, the finder, the active design window, the keyboard
// focus and the output lists. Tests read it.
//
//   menu 文件(&F)
//     item 57600 enabled 新建(&N)\tCtrl+N
//     separator
//   toolbar 标准: 57600 57601 57603 | ...
//   status 6 毫米
//   pane 149 shown bottom 输出
//   rows 146 9        (rows the pane of that id has room for: the register,
//                      memory and instruction-set grids, the output list shown)
//   finder library: 所有库 00 - LCD
//   finder search <the search box's text>
//   finder line [LCD1602] 16x2 character LCD
//   finder list <screen x> <screen y> <width> <height>
//   view <design title> <screen x> <screen y> <client width> <client height>
//   sheet tool <type code of the active sheet's current tool, or none>
//   sheet objects <number of objects on the active sheet>
//   focus <finder search, finder list, view, none, or the window's class>
//   output 状态: 操作状态显示在此处
#pragma once

#include <wx/string.h>

class CMainFrame;
class wxMenuBar;

wxString DescribeMenuBar(wxMenuBar& menu_bar);
// Brings the states of menu items up to date first; toolbar buttons show the
// states of the last idle time, as id+ (enabled) or id- (disabled), with |
// for a separator.
wxString DescribeMainFrame(CMainFrame& frame);
