// The main frame's docking panes: caption, id (which also shows and hides
// the pane from the View menu), first size, side and the column of that side
// (0 at the frame's edge, 1 inside it), in creation order; the component
// finder pane comes last and starts hidden. The output pane has room for 7
// lines; the instruction-set pane has the right side's inner column to
// itself, so that it and the register and memory panes beside it each show
// a good part of their tables.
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
  int column = 0;
};

const std::vector<DockingPaneDef>& DockingPanes();
