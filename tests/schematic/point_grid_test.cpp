#include "schematic/point_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Points filed in cells and a point without a place: a wire is offered the
// points in the cells its grown box covers; a wire too long for the cells,
// or without a box, is offered every point.
TEST(PointGrid, AWireIsOfferedThePointsAroundIt) {
  const double nan = std::nan("");
  const PointGrid grid({{50, 0}, {5050, 5000}, {-9000, -9000}, {nan, 0}});
  struct Case {
    Point a;
    Point b;
    std::vector<size_t> near;
  };
  const Case cases[] = {
      {{0, 0}, {100, 0}, {0}},                 // along y = 0
      {{0, -1e7}, {0, 1e7}, {0, 1, 2, 3}},     // too long for the cells
      {{-1e300, -1e300}, {1e300, 1e300}, {0, 1, 2, 3}},  // far too long
      {{50, 0}, {50, 300}, {0}},               // along x = 50
      {{nan, 0}, {10, 10}, {0, 1, 2, 3}},      // no box
      {{5000, 5000}, {5100, 5000}, {1}},       // far away
      {{40, -10}, {60, 10}, {0}},              // across (50, 0)
      {{70, 70}, {120, 70}, {}},               // near no point
  };
  for (const Case& c : cases) {
    std::vector<size_t> near;
    grid.ForEachNear(c.a, c.b, 1.0, [&](size_t i) { near.push_back(i); });
    std::sort(near.begin(), near.end());
    EXPECT_EQ(near, c.near) << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
  }
}

}  // namespace
