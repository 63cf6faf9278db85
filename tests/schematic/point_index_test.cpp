#include "schematic/point_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Points crowded around cell borders (cells are centred on whole units), on
// both axes, many enough that the index grows several times: the set keeps
// exactly the points that coincide with no point kept before, as a
// comparison with every kept point finds.
TEST(TolerantPointSet, KeepsThePointsThatCoincideWithNoneKeptBefore) {
  const double offsets[] = {0, 0.0004, -0.0009, 0.4995, 0.4999, 0.5, 0.5004, -0.5008, 0.25};
  std::mt19937 random(3);
  std::uniform_int_distribution<int> unit(-20, 20);
  std::uniform_int_distribution<size_t> offset(0, std::size(offsets) - 1);
  TolerantPointSet set;
  std::vector<Point> kept;
  for (int i = 0; i < 3000; ++i) {
    const Point p{unit(random) + offsets[offset(random)], unit(random) + offsets[offset(random)]};
    const bool fresh = std::none_of(kept.begin(), kept.end(),
                                    [&](Point q) { return PointsCoincide(p, q); });
    if (fresh) kept.push_back(p);
    ASSERT_EQ(set.Insert(p), fresh) << i << ": " << p.x << "," << p.y;
  }
  std::sort(kept.begin(), kept.end(), PointLess);
  const std::vector<Point> members = set.Sorted();
  ASSERT_EQ(members.size(), kept.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(members[i].x, kept[i].x) << i;
    EXPECT_EQ(members[i].y, kept[i].y) << i;
  }
}

// Points on whole units and a little off them, some crowded around cell
// borders, some far out or without a place, in a random order and many
// enough for a two-pass sort: resolved together, each gets the place that
// adding the points one by one gives.
TEST(PointIndex, PlacesMatchAddingThePointsInOrder) {
  const double offsets[] = {0, 0, 0, 0.0004, -0.0009, 0.25, 0.4995, 0.4999, 0.5, 0.5004, -0.5008};
  std::mt19937 random(7);
  std::uniform_int_distribution<int> unit(-40, 40);
  std::uniform_int_distribution<size_t> offset(0, std::size(offsets) - 1);
  std::vector<Point> points;
  for (int i = 0; i < 6000; ++i) {
    const double x = unit(random) + offsets[offset(random)];
    points.push_back({x, unit(random) + offsets[offset(random)]});
  }
  for (const Point odd : {Point{3e12, 1}, Point{3e12 + 0.0005, 1}, Point{1, -7e15},
                          Point{std::nan(""), 2}, Point{std::nan(""), 2}})
    points.insert(points.begin() + static_cast<long>(random() % points.size()), odd);
  PointIndex index;
  std::vector<uint32_t> expected;
  for (size_t k = 0; k < points.size(); ++k) {
    expected.push_back(index
                           .FindOrAdd(points[k], static_cast<uint32_t>(k),
                                      [](const PointIndex::Entry&) { return true; })
                           .value);
  }
  EXPECT_EQ(PointIndex::Places(points), expected);
  EXPECT_TRUE(PointIndex::Places({}).empty());
}

}  // namespace
