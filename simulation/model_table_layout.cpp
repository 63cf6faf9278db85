/*
 * Walks the rows once and turns them into a flat list of nodes linked by parent index. The array
 * of current groups, one per depth, decides where the next row goes.
 */
#include "simulation/model_table_layout.h"

#include <array>

namespace {

constexpr int kDepths = 5;

}  // namespace

ModelTableLayout LayOutModelTable(const ModelTable& table) {
  ModelTableLayout layout;
  // groups[0] is the current title, groups[d] the current heading of depth d.
  std::array<int, kDepths + 1> groups;
  groups.fill(-1);
  int firstTitle = -1;
  int firstHeading = -1;
  const auto add = [&layout](ModelTableNode node) {
    layout.nodes.push_back(std::move(node));
    return static_cast<int>(layout.nodes.size()) - 1;
  };
  for (const ModelTableRow& row : table.rows) {
    if (row.EndsTable()) return layout;
    if (row.IsHeading()) {
      // Id -1 gives depth 0, the title, and id -3 gives depth 2, whose parent is the current group
      // of depth 1.
      const int depth = ModelTableRow::kTitleId - row.id;
      const int parent = depth == 0 ? -1 : groups[depth - 1];
      groups[depth] = add({true, parent, row.name, L"", L"", 0});
      // Deeper groups belong to the previous chain; left in place, they would capture the rows
      // that follow this heading.
      for (int deeper = depth + 1; deeper <= kDepths; ++deeper) groups[deeper] = -1;
      if (depth == 0 && firstTitle < 0) firstTitle = groups[depth];
      if (depth == 1 && firstHeading < 0) firstHeading = groups[depth];
    } else {
      int parent = -1;
      for (int depth = kDepths; depth >= 0 && parent < 0; --depth) parent = groups[depth];
      // This group is not entered in `groups`, so the next row without a heading becomes a
      // top-level group as well.
      if (parent < 0)
        add({true, -1, row.name, L"", L"", 0});
      else
        add({false, parent, row.name, row.value, row.description, row.id});
    }
  }
  layout.complete = true;
  for (int group : {firstTitle, firstHeading})
    if (group >= 0) layout.expanded.push_back(group);
  return layout;
}
