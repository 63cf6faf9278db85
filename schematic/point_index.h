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

// Cells of the plane, by their integer coordinates, and a hash that
// spreads neighbouring cells over the buckets.
using PlaneCell = std::pair<int64_t, int64_t>;
struct PlaneCellHash {
  size_t operator()(const PlaneCell& cell) const;
};

class PointIndex {
 public:
  // Files `id` under the cell of `p`.
  void Add(Point p, size_t id);
  // Calls `visit` with every id filed in the cells around `p`: among them
  // are all those whose points coincide with `p`; the caller compares.
  template <typename Visit>
  void ForEachNear(Point p, Visit&& visit) const {
    // Cells are twice the tolerance wide: a coinciding point lies in this
    // cell or in the neighbour on the side of the cell that `p` is nearer.
    const Near near = NearCells(p);
    for (int64_t x : {near.cell.first, near.cell.first + near.stepX})
      for (int64_t y : {near.cell.second, near.cell.second + near.stepY}) {
        const auto found = first.find({x, y});
        if (found == first.end()) continue;
        for (size_t entry = found->second; entry != kEnd; entry = entries[entry].next)
          visit(entries[entry].id);
      }
  }
  void Reserve(size_t count);
  void Clear();

 private:
  static constexpr size_t kEnd = static_cast<size_t>(-1);
  struct Near {
    PlaneCell cell;
    int64_t stepX;
    int64_t stepY;
  };
  struct Entry {
    size_t id;
    size_t next;  // the entry filed before it in the same cell
  };
  static Near NearCells(Point p);

  std::unordered_map<PlaneCell, size_t, PlaneCellHash> first;
  std::vector<Entry> entries;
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
