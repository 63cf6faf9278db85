#include "schematic/point_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Cells of coordinates beyond this many tolerances share the outermost cell:
// such points are still compared exactly, only less quickly.
constexpr double kCellLimit = 4.0e15;

int64_t CellCoordinate(double v) {
  if (std::isnan(v)) return std::numeric_limits<int64_t>::min();
  const double cell = std::floor(v / kEqualTolerance);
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

size_t PointIndex::CellHash::operator()(const Cell& c) const {
  return std::hash<int64_t>()(c.first) * 1000003u ^ std::hash<int64_t>()(c.second);
}

PointIndex::Cell PointIndex::CellOf(Point p) { return {CellCoordinate(p.x), CellCoordinate(p.y)}; }

void PointIndex::Add(Point p, size_t id) { cells[CellOf(p)].push_back(id); }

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
