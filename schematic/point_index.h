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

// Points are numbered from 0 in the order added, and each carries a value
// for the caller, kept beside it so that a point found needs no other table.
class PointIndex {
 public:
  // Files `p` under its cell with `value`; answers its number.
  size_t Add(Point p, uint32_t value = 0);
  // Calls `visit(number, point)` with every point filed in the cells around
  // `p`, each cell's newest first: among them are all those that coincide
  // with `p`; the caller compares.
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
        for (uint32_t entry = HeadOf(cell); entry != kEnd; entry = entries[entry].next)
          visit(size_t{entry}, entries[entry].point);
      }
    }
  }
  // The value of point `number`.
  uint32_t& Value(size_t number) { return entries[number].value; }
  void Reserve(size_t count);
  void Clear();

 private:
  static constexpr uint32_t kEnd = UINT32_MAX;
  // A point's cell, and the neighbour to visit on each axis: -1 below, 1
  // above, 0 none.
  struct Near {
    PlaneCell cell;
    int64_t stepX;
    int64_t stepY;
  };
  struct Entry {
    Point point;
    uint32_t next;  // the entry filed before it in the same cell
    uint32_t value;
  };
  // A cell's last entry (kEnd: an empty slot) and the low half of the cell's
  // hash. The cell itself is that of its entries' points: a slot whose tag
  // matches is checked against the point of its last entry.
  struct Slot {
    uint32_t tag = 0;
    uint32_t head = kEnd;
  };
  static Near NearCells(Point p);
  static uint32_t TagOf(const PlaneCell& cell);
  // The last entry filed under `cell`, kEnd for none.
  uint32_t HeadOf(const PlaneCell& cell) const;
  // The slot of `cell`, or the empty slot where it would go.
  size_t SlotOf(const PlaneCell& cell, uint32_t tag) const;
  void Grow(size_t cells);

  // Open addressing with linear probing, at most half full: a lookup reads
  // one or two neighbouring slots of eight bytes, and a point only in the
  // slot of its own cell.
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
