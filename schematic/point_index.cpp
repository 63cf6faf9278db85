#include "schematic/point_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
