#include "schematic/point_index.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "schematic/counting_sort.h"

namespace {

// The side of a cell, in internal units. Cells are centred on whole units,
// where drawn points mostly lie, so such a point is far from every border
// and one cell holds all the points that can coincide with it; points
// within the tolerance of a border look into the neighbour as well.
constexpr double kCellSize = 1.0;
// A little more than the tolerance, so that rounding in the cell arithmetic
// can only add a neighbour to look into, never leave one out.
constexpr double kBorderReach = 2 * kEqualTolerance;
// Cells of coordinates beyond this many cell sides share the outermost cell:
// such points are still compared exactly, only less quickly.
constexpr double kCellLimit = 4.0e15;

// The cell of a coordinate.
int64_t CellCoordinate(double v) {
  if (std::isnan(v)) return std::numeric_limits<int64_t>::min() / 2;
  return static_cast<int64_t>(std::clamp(std::floor(v / kCellSize + 0.5), -kCellLimit, kCellLimit));
}

// The neighbour of the cell of a coordinate across the border it lies close
// to: -1 below, 1 above, 0 neither.
int64_t BorderStep(double v) {
  if (std::isnan(v)) return 0;
  const double scaled = v / kCellSize + 0.5;
  const double offset = (scaled - std::floor(scaled)) * kCellSize;
  if (offset < kBorderReach) return -1;
  return kCellSize - offset < kBorderReach ? 1 : 0;
}

// Beyond this magnitude a coordinate's last bits come near the tolerance,
// so its cell is left to the index, which checks every border.
constexpr double kPlainLimit = 1.0e9;

// A point to be resolved by cell: its coordinates, its bucket (high bits of
// its cell's hash) and its position in the list. Without initialisers, so
// that a table of them is written only once.
struct CellItem {
  double x;
  double y;
  uint32_t bucket;
  uint32_t number;
  Point At() const { return {x, y}; }
};

// A strict order of coordinates in which NaN comes after every number.
bool CoordinateLess(double a, double b) {
  if (std::isnan(a)) return false;
  return std::isnan(b) || a < b;
}

}  // namespace

bool PointsCoincide(Point a, Point b) {
  return std::fabs(a.x - b.x) < kEqualTolerance && std::fabs(a.y - b.y) < kEqualTolerance;
}

bool PointLess(Point a, Point b) {
  if (CoordinateLess(a.x, b.x)) return true;
  return !CoordinateLess(b.x, a.x) && CoordinateLess(a.y, b.y);
}

size_t PlaneCellHash::operator()(const PlaneCell& cell) const {
  // The two coordinates mixed by the finaliser of SplitMix64.
  uint64_t z =
      static_cast<uint64_t>(cell.first) * 0x9E3779B97F4A7C15u + static_cast<uint64_t>(cell.second);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return static_cast<size_t>(z ^ (z >> 31));
}

PointIndex::Near PointIndex::NearCells(Point p) {
  return {CellOf(p), BorderStep(p.x), BorderStep(p.y)};
}

bool PointIndex::LooksBeyondItsCell(Point p, const Near& near) {
  return near.stepX != 0 || near.stepY != 0 || std::fabs(p.x) > kPlainLimit ||
         std::fabs(p.y) > kPlainLimit;
}

PlaneCell PointIndex::CellOf(Point p) { return {CellCoordinate(p.x), CellCoordinate(p.y)}; }

size_t PointIndex::StartOf(const PlaneCell& cell) const {
  return PlaneCellHash()(cell) & (slots.size() - 1);
}

void PointIndex::Grow(size_t points) {
  size_t size = 16;
  while (size < 2 * points) size *= 2;
  if (size <= slots.size()) return;
  std::vector<Entry> old = std::move(slots);
  slots.assign(size, Entry{{}, kEmpty, 0});
  for (const Entry& entry : old) {
    if (entry.number == kEmpty) continue;
    size_t at = StartOf(CellOf(entry.point));
    while (slots[at].number != kEmpty) at = (at + 1) & (size - 1);
    slots[at] = entry;
  }
}

PointIndex::Entry& PointIndex::Add(const PlaneCell& cell, Point p, uint32_t value) {
  Grow(count + 1);
  size_t at = StartOf(cell);
  while (slots[at].number != kEmpty) at = (at + 1) & (slots.size() - 1);
  slots[at] = {p, static_cast<uint32_t>(count++), value};
  return slots[at];
}

void PointIndex::Reserve(size_t points) { Grow(points); }

std::vector<uint32_t> PointIndex::Places(const std::vector<Point>& points) {
  // The cells a point looks into besides its own, with its own: every
  // point of such a cell goes through the index, in order. A point of any
  // other cell can only coincide with points of its cell.
  std::unordered_set<PlaneCell, PlaneCellHash> shared;
  int bits = 1;
  while (bits < 24 && (size_t{1} << bits) < points.size()) ++bits;
  std::vector<uint32_t> buckets;
  buckets.reserve(points.size());
  for (const Point p : points) {
    const Near near = NearCells(p);
    if (LooksBeyondItsCell(p, near)) {
      for (const int64_t i : {int64_t{0}, near.stepX})
        for (const int64_t j : {int64_t{0}, near.stepY})
          shared.insert({near.cell.first + i, near.cell.second + j});
    }
    buckets.push_back(static_cast<uint32_t>(PlaneCellHash()(near.cell) >> (64 - bits)));
  }
  std::vector<uint32_t> places(points.size());
  if (!shared.empty()) {
    // The points of shared cells, in order, through the index; the others
    // stay to be grouped.
    PointIndex index;
    for (size_t k = 0; k < points.size(); ++k) {
      if (!shared.contains(CellOf(points[k]))) continue;
      places[k] = index.FindOrAdd(points[k], static_cast<uint32_t>(k), [](const Entry&) {
        return true;
      }).value;
      buckets[k] = kLeftOut;
    }
  }
  // Bucket by bucket, the points in order: each takes the newest place
  // before it that it coincides with (of its own cell, as none is near a
  // border), or is a place of its own.
  std::vector<const CellItem*> filed;
  const auto resolve = [&](const CellItem* first, const CellItem* last) {
    while (first != last) {
      filed.clear();
      const CellItem* item = first;
      for (; item != last && item->bucket == first->bucket; ++item) {
        const auto found = std::find_if(filed.rbegin(), filed.rend(), [&](const CellItem* place) {
          return PointsCoincide(place->At(), item->At());
        });
        if (found != filed.rend()) {
          places[item->number] = (*found)->number;
        } else {
          places[item->number] = item->number;
          filed.push_back(item);
        }
      }
      first = item;
    }
  };
  ForEachGroupInKeyOrder(
      buckets, bits,
      [&](size_t k) {
        return CellItem{points[k].x, points[k].y, buckets[k], static_cast<uint32_t>(k)};
      },
      [](const CellItem& item) { return uint64_t{item.bucket}; }, resolve);
  return places;
}

void PointIndex::Clear() {
  slots.clear();
  count = 0;
}

bool TolerantPointSet::Insert(Point p) {
  if (index.FindOrAdd(p, 0, [](const PointIndex::Entry&) { return true; }).number != points.size())
    return false;
  points.push_back(p);
  return true;
}

std::vector<Point> TolerantPointSet::Sorted() const {
  std::vector<Point> sorted = points;
  std::sort(sorted.begin(), sorted.end(), PointLess);
  return sorted;
}

void TolerantPointSet::Clear() {
  points.clear();
  index.Clear();
}
