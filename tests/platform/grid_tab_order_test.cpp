/*
 * Checks Tab movement through a grid: forward from a row's last column to the next row's first,
 * backward from a first column to the previous row's last, and nullopt past either end.
 */
#include "platform/grid_tab_order.h"

#include <gtest/gtest.h>

namespace {

struct TabCase {
  GridCell from;
  bool backward;
  std::optional<GridCell> expected;
};

TEST(GridTabOrder, MovesAlongRowsAndLeavesAtTheEnds) {
  // A grid of 3 rows of 6 columns.
  const TabCase cases[] = {
      {{0, 0}, false, GridCell{0, 1}},
      {{0, 5}, false, GridCell{1, 0}},
      {{2, 4}, false, GridCell{2, 5}},
      {{2, 5}, false, std::nullopt},
      {{1, 3}, true, GridCell{1, 2}},
      {{1, 0}, true, GridCell{0, 5}},
      {{0, 0}, true, std::nullopt},
  };
  for (const TabCase& c : cases) {
    EXPECT_EQ(NextTabCell(c.from, 3, 6, c.backward), c.expected)
        << c.from.row << "," << c.from.column << (c.backward ? " back" : "");
  }
}

TEST(GridTabOrder, AnEmptyGridIsLeftAtOnce) {
  // With no rows even {0, 0} lies outside the grid.
  EXPECT_EQ(NextTabCell({0, 0}, 0, 6, false), std::nullopt);
  EXPECT_EQ(NextTabCell({0, 0}, 0, 6, true), std::nullopt);
}

}  // namespace
