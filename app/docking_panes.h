// The main frame's docking panes: caption, id (which also shows and hides
// the pane from the View menu), first size and side, in creation order; the
// component finder pane comes last and starts hidden.
#pragma once

#include <string>
#include <vector>

enum class DockSide { Left, Right, Bottom };

struct DockingPaneDef {
  int id = 0;
  std::wstring caption;
  int width = 0;
  int height = 0;
  DockSide side = DockSide::Left;
  bool visible = true;
};

const std::vector<DockingPaneDef>& DockingPanes();
