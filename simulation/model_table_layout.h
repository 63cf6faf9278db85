// How a pane shows a model table: the table's rows walked into nested groups
// (a title, headings of depth 1 to 5) holding the value rows. Each row goes
// into the deepest group of the heading chain it follows; a heading starts a
// new chain below its own depth, so a shallower heading is never captured
// by a deeper group of an earlier one. A heading whose parent does not exist
// stands at the top level, and so does a row before any group, as a group
// named by the row.
#pragma once

#include <string>
#include <vector>

#include "simulation/model_table.h"

struct ModelTableNode {
  // A group (title, heading, or a row that has no group to go into); else a
  // value row.
  bool group = false;
  // Index of the enclosing group, -1 at the top level.
  int parent = -1;
  std::wstring name;
  std::wstring value;
  std::wstring description;
  // The row's id (its identity for refreshing values); 0 for a group.
  int id = 0;

  bool operator==(const ModelTableNode&) const = default;
};

struct ModelTableLayout {
  // In creation order: a parent comes before its children.
  std::vector<ModelTableNode> nodes;
  // The walk reached the table's end (no end row): the pane collapses every
  // group and expands only `expanded`.
  bool complete = false;
  // The first title and the first depth-1 heading, those that exist.
  std::vector<int> expanded;
};

ModelTableLayout LayOutModelTable(const ModelTable& table);
