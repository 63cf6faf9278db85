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
// for the caller. Each point sits in the slot of an open-addressing table of
// cells, so that finding one reads a slot or two and no other table.
class PointIndex {
 public:
  struct Entry {
    Point point;
    uint32_t number;
    uint32_t value;
  };

  // The newest point filed that coincides with `p` and for which
  // `match(entry)` holds, looking into the cells where such a point can lie
  // in a fixed order (the cell of `p`, then its neighbours across the
  // borders `p` is close to); when there is none, `p` is added with `value`.
  // The entry answered stays valid until the next point is added.
  template <typename Match>
  Entry& FindOrAdd(Point p, uint32_t value, Match&& match) {
    const Near near = NearCells(p);
    const int xs = near.stepX != 0 ? 2 : 1;
    const int ys = near.stepY != 0 ? 2 : 1;
    // Away from the borders, every coinciding point lies in the cell of
    // `p`; near one, a point found must be of the cell looked into.
    const bool border = xs * ys > 1;
    for (int i = 0; i < xs; ++i) {
      for (int j = 0; j < ys; ++j) {
        const PlaneCell cell{near.cell.first + i * near.stepX, near.cell.second + j * near.stepY};
        Entry* newest = nullptr;
        if (!slots.empty()) {
          for (size_t at = StartOf(cell);; at = (at + 1) & (slots.size() - 1)) {
            Entry& entry = slots[at];
            if (entry.number == kEmpty) break;
            if (!PointsCoincide(entry.point, p) || (border && CellOf(entry.point) != cell))
              continue;
            if ((newest == nullptr || entry.number > newest->number) && match(entry))
              newest = &entry;
          }
        }
        if (newest != nullptr) return *newest;
      }
    }
    return Add(near.cell, p, value);
  }
  void Reserve(size_t points);
  void Clear();

  // What FindOrAdd, matching every point, answers for each of `points`
  // added in order: the position in the list of the point that stands for
  // its place (the point itself when it is the first of its place). Most
  // points are grouped by cell with a counting sort and resolved cell by
  // cell, reading memory in order rather than one random slot per point;
  // only the points of cells shared with a point near a border go through
  // an index in their order.
  static std::vector<uint32_t> Places(const std::vector<Point>& points);

 private:
  static constexpr uint32_t kEmpty = UINT32_MAX;
  // A point's cell, and the neighbour to visit on each axis: -1 below, 1
  // above, 0 none.
  struct Near {
    PlaneCell cell;
    int64_t stepX;
    int64_t stepY;
  };
  static Near NearCells(Point p);
  // Whether a place of `p` may lie in a cell other than its own: it is near
  // a border, or so far out that rounding can blur the borders.
  static bool LooksBeyondItsCell(Point p, const Near& near);
  static PlaneCell CellOf(Point p);
  // The first slot of the probe run of `cell`.
  size_t StartOf(const PlaneCell& cell) const;
  void Grow(size_t points);
  // Files `p` under `cell`, its own.
  Entry& Add(const PlaneCell& cell, Point p, uint32_t value);

  // Linear probing, at most half full; the points of a cell lie in its
  // probe run, which ends at an empty slot (number kEmpty).
  std::vector<Entry> slots;
  size_t count = 0;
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
