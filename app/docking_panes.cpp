/*
 * Keeps the one table that describes the docking panes, a row for each pane with its values in the
 * field order of DockingPaneDef.
 */
#include "app/docking_panes.h"

#include "platform/command_ids.h"

const std::vector<DockingPaneDef>& DockingPanes() {
  // Built on the first call and shared by later ones. A row without a seventh value gets column 0.
  static const std::vector<DockingPaneDef> panes = {
      {ID_VIEW_PRESETVIEW, L"预置数据", 200, 200, DockSide::Left, true},
      {ID_VIEW_FILEVIEW, L"项目管理", 200, 200, DockSide::Left, true},
      {ID_VIEW_OUTPUTWND, L"输出", 100, 180, DockSide::Bottom, true},
      {ID_VIEW_REGISTERWND, L"寄存器窗口", 200, 200, DockSide::Right, true},
      {ID_VIEW_MEMORYWND, L"内存窗口", 200, 200, DockSide::Right, true},
      {ID_VIEW_COMMANDWND, L"指令集窗口", 200, 200, DockSide::Right, true, 1},
      {ID_VIEW_FINDERWND, L"选择元件", 200, 200, DockSide::Right, false},
  };
  return panes;
}
