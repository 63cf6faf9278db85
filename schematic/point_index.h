// Points bucketed by cells of the plane, so that the points equal to a given
// one (closer than kEqualTolerance on both axes) are found without comparing
// against every point. Equality within a tolerance is not transitive, so it
// cannot order a std::set or std::map; callers keep their points in
// insertion order and ask this index for the candidates.
#pragma once

#include <cstddef>
#include <cstdint>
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
  // Calls `visit(id, point)` with every id filed in the cells around `p`
  // and the point it was filed with: among them are all those whose points
  // coincide with `p`; the caller compares.
  template <typename Visit>
  void ForEachNear(Point p, Visit&& visit) const {
    // A coinciding point lies in this cell or, when `p` is within the
    // tolerance of a border, in the neighbour across it.
    const Near near = NearCells(p);
    const int xs = near.stepX != 0 ? 2 : 1;
    const int ys = near.stepY != 0 ? 2 : 1;
    for (int i = 0; i < xs; ++i) {
      for (int j = 0; j < ys; ++j) {
        const PlaneCell cell{near.cell.first + i * near.stepX, near.cell.second + j * near.stepY};
        for (size_t entry = HeadOf(cell); entry != kEnd; entry = entries[entry].next)
          visit(entries[entry].id, entries[entry].point);
      }
    }
  }
  void Reserve(size_t count);
  void Clear();

 private:
  static constexpr size_t kEnd = static_cast<size_t>(-1);
  // A point's cell, and the neighbour to visit on each axis: -1 below, 1
  // above, 0 none.
  struct Near {
    PlaneCell cell;
    int64_t stepX;
    int64_t stepY;
  };
  // The point is kept with its id, so that comparing a candidate reads no
  // other table.
  struct Entry {
    Point point;
    size_t id;
    size_t next;  // the entry filed before it in the same cell
  };
  // A cell and its last entry; kEnd: an empty slot.
  struct Slot {
    PlaneCell cell;
    size_t head = kEnd;
  };
  static Near NearCells(Point p);
  // The last entry filed under `cell`, kEnd for none.
  size_t HeadOf(const PlaneCell& cell) const;
  // The slot of `cell`, or the empty slot where it would go.
  size_t SlotOf(const PlaneCell& cell) const;
  void Grow(size_t cells);

  // Open addressing with linear probing, at most half full: a lookup reads
  // one or two neighbouring slots rather than chasing list nodes.
  std::vector<Slot> slots;
  size_t usedSlots = 0;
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
