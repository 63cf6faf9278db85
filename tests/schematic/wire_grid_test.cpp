#include "schematic/wire_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Wires filed in cells, a wire too long for the cells and a wire without a
// box: a point is offered the wires filed in its cell and the other two, in
// the order of the list given.
TEST(WireGrid, NearOffersTheWiresAroundAPointInListOrder) {
  const double nan = std::nan("");
  const std::vector<WireGrid::Segment> wires = {
      {{0, 0}, {100, 0}},            // 0: along y = 0
      {{0, -1e7}, {0, 1e7}},         // 1: too long for the cells
      {{50, 0}, {50, 300}},          // 2: along x = 50
      {{nan, 0}, {10, 10}},          // 3: no box
      {{5000, 5000}, {5100, 5000}},  // 4: far away
      {{40, -10}, {60, 10}},         // 5: across (50, 0)
  };
  const WireGrid grid(wires, 1.0);
  struct Case {
    Point p;
    std::vector<size_t> near;
  };
  const Case cases[] = {
      {{50, 0}, {0, 1, 2, 3, 5}},
      {{5050, 5000}, {1, 3, 4}},
      {{-9000, -9000}, {1, 3}},
      {{nan, 0}, {1, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(grid.Near(c.p), c.near) << c.p.x << "," << c.p.y;
}

}  // namespace
