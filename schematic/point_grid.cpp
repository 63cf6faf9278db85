#include "schematic/point_grid.h"

#include <algorithm>
#include <cmath>

namespace {

// Cell side, internal units.
constexpr double kCellSize = 64;
// A box covering more cells than this is offered every point instead.
constexpr int64_t kMostCells = 1024;
constexpr double kCellLimit = 1.0e15;

}  // namespace

int64_t PointGrid::CellOf(double v) {
  return static_cast<int64_t>(std::clamp(std::floor(v / kCellSize), -kCellLimit, kCellLimit));
}

size_t PointGrid::BucketOf(const PlaneCell& cell) const {
  return PlaneCellHash()(cell) & (starts.size() - 2);
}

PointGrid::Box PointGrid::BoxOf(Point a, Point b, double margin) {
  const double left = std::min(a.x, b.x) - margin;
  const double right = std::max(a.x, b.x) + margin;
  const double top = std::min(a.y, b.y) - margin;
  const double bottom = std::max(a.y, b.y) + margin;
  if (std::isnan(left + right + top + bottom)) return {true, 0, 0, 0, 0};
  const Box box{false, CellOf(left), CellOf(right), CellOf(top), CellOf(bottom)};
  // Each side checked first, so that the product cannot overflow.
  const int64_t columns = box.x2 - box.x1 + 1;
  const int64_t rows = box.y2 - box.y1 + 1;
  if (columns > kMostCells || rows > kMostCells || columns * rows > kMostCells)
    return {true, 0, 0, 0, 0};
  return box;
}

PointGrid::PointGrid(const std::vector<Point>& points) : count(points.size()) {
  // The pairs in point order, then moved behind the counts of their buckets.
  std::vector<std::pair<PlaneCell, uint32_t>> pairs;
  pairs.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    const Point p = points[i];
    if (std::isnan(p.x) || std::isnan(p.y)) continue;
    pairs.push_back({{CellOf(p.x), CellOf(p.y)}, static_cast<uint32_t>(i)});
  }
  size_t buckets = 1;
  while (buckets < pairs.size()) buckets *= 2;
  starts.assign(buckets + 1, 0);
  std::vector<size_t> bucketOf(pairs.size());
  for (size_t k = 0; k < pairs.size(); ++k) {
    bucketOf[k] = BucketOf(pairs[k].first);
    ++starts[bucketOf[k] + 1];
  }
  for (size_t b = 1; b <= buckets; ++b) starts[b] += starts[b - 1];
  filed.resize(pairs.size());
  std::vector<size_t> next(starts.begin(), starts.end() - 1);
  for (size_t k = 0; k < pairs.size(); ++k) filed[next[bucketOf[k]]++] = pairs[k];
}
