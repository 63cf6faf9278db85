// Points bucketed by cells as wide as the equality tolerance, so that the
// points equal to a given one (closer than kEqualTolerance on both axes) are
// found without comparing against every point. Equality within a tolerance
// is not transitive, so it cannot order a std::set or std::map; callers keep
// their points in insertion order and ask this index for the candidates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "schematic/geometry.h"

// Both coordinates differ by less than kEqualTolerance.
bool PointsCoincide(Point a, Point b);
// A strict order of points: ascending x, then ascending y; NaN after every
// number.
bool PointLess(Point a, Point b);

class PointIndex {
 public:
  // Files `id` under the cell of `p`.
  void Add(Point p, size_t id);
  // Calls `visit` with every id filed in the cells around `p`: among them
  // are all those whose points coincide with `p`; the caller compares.
  template <typename Visit>
  void ForEachNear(Point p, Visit&& visit) const {
    const Cell centre = CellOf(p);
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy) {
        const auto found = cells.find({centre.first + dx, centre.second + dy});
        if (found == cells.end()) continue;
        for (size_t id : found->second) visit(id);
      }
  }
  void Clear() { cells.clear(); }

 private:
  using Cell = std::pair<int64_t, int64_t>;
  struct CellHash {
    size_t operator()(const Cell& c) const;
  };
  static Cell CellOf(Point p);

  std::unordered_map<Cell, std::vector<size_t>, CellHash> cells;
};

// A set of points in which points that coincide count as one: the first one
// added stands for the others.
class TolerantPointSet {
 public:
  // Adds `p` unless a member coincides with it; answers whether it was added.
  bool Insert(Point p);
  // The members in ascending x, then ascending y.
  std::vector<Point> Sorted() const;
  bool Empty() const { return points.empty(); }
  void Clear();

 private:
  std::vector<Point> points;
  PointIndex index;
};
