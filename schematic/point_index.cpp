#include "schematic/point_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Cells of coordinates beyond this many tolerances share the outermost cell:
// such points are still compared exactly, only less quickly.
constexpr double kCellLimit = 4.0e15;

// The cell of a coordinate, cells being twice the tolerance wide, and
// whether the coordinate lies in the upper half of its cell.
int64_t CellCoordinate(double v, bool& upperHalf) {
  upperHalf = false;
  if (std::isnan(v)) return std::numeric_limits<int64_t>::min() / 2;
  const double scaled = v / (2 * kEqualTolerance);
  const double cell = std::floor(scaled);
  upperHalf = scaled - cell >= 0.5;
  return static_cast<int64_t>(std::clamp(cell, -kCellLimit, kCellLimit));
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
  bool upperX = false;
  bool upperY = false;
  const PlaneCell cell{CellCoordinate(p.x, upperX), CellCoordinate(p.y, upperY)};
  return {cell, upperX ? 1 : -1, upperY ? 1 : -1};
}

void PointIndex::Add(Point p, size_t id) {
  const auto [slot, added] = first.try_emplace(NearCells(p).cell, entries.size());
  entries.push_back({id, added ? kEnd : slot->second});
  slot->second = entries.size() - 1;
}

void PointIndex::Reserve(size_t count) {
  first.reserve(count);
  entries.reserve(count);
}

void PointIndex::Clear() {
  first.clear();
  entries.clear();
}

bool TolerantPointSet::Insert(Point p) {
  bool present = false;
  index.ForEachNear(p, [&](size_t id) { present = present || PointsCoincide(points[id], p); });
  if (present) return false;
  index.Add(p, points.size());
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
