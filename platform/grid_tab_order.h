// Where Tab takes the cursor of a dialog's grid: along the row, then on to
// the next row (Shift+Tab: back along the row, then to the end of the row
// above). Past the last cell (Shift+Tab: before the first) the focus leaves
// the grid for the dialog's next (previous) control.
#pragma once

#include <optional>

struct GridCell {
  int row = 0;
  int column = 0;
  bool operator==(const GridCell&) const = default;
};

// The cell after (`backward`: before) `from` in a grid of `rows` x
// `columns`; none when the focus leaves the grid.
std::optional<GridCell> NextTabCell(GridCell from, int rows, int columns, bool backward);
