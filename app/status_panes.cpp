/*
 * Supplies the fixed table of status-bar panes, built on the first call and then shared, and the
 * texts for grid and snap.
 */
#include "app/status_panes.h"

#include "platform/format.h"

const std::vector<StatusPaneDef>& StatusPanes() {
  // The row order gives the pane numbers, not the ids: 153 stands second and is kStatusGridPane.
  static const std::vector<StatusPaneDef> panes = {
      {151, 100, L"", L"进度", 10, L""},
      {153, 80, L"", L"当前栅格大小", 0, GridPaneText(100)},
      {152, 30, L"否", L"是否捕获当前栅格", 0, L"否"},
      {154, 80, L"", L"当前X坐标", 0, L"X:  9999.99"},
      {160, 80, L"", L"当前Y坐标", 0, L"Y:  9999.99"},
      {159, 40, L"毫米", L"当前设计单位", 0, L"毫米"},
      {174, 30, L"", L"远程模块连接状态", 1, L""},
  };
  return panes;
}

// Six decimals: 100 gives "100.000000".
std::wstring GridPaneText(double grid) { return platform::FormatW(L"%f", grid); }

std::wstring SnapPaneText(int snap) { return snap != 0 ? L"是" : L"否"; }
