/*
 * Numbers cells row by row, so Tab moves one step: in a 2x3 grid {0, 2} goes to {1, 0}.
 */
#include "platform/grid_tab_order.h"

std::optional<GridCell> NextTabCell(GridCell from, int rows, int columns, bool backward) {
  if (rows <= 0 || columns <= 0) return std::nullopt;
  const int index = from.row * columns + from.column + (backward ? -1 : 1);
  if (index < 0 || index >= rows * columns) return std::nullopt;
  return GridCell{index / columns, index % columns};
}
