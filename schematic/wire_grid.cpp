#include "schematic/wire_grid.h"

#include <algorithm>
#include <cmath>

namespace {

// Cell side, internal units.
constexpr double kCellSize = 64;
// A wire covering more cells than this is offered for every point instead.
constexpr int64_t kMostCells = 1024;
constexpr double kCellLimit = 1.0e15;

}  // namespace

int64_t WireGrid::CellOf(double v) {
  return static_cast<int64_t>(std::clamp(std::floor(v / kCellSize), -kCellLimit, kCellLimit));
}

size_t WireGrid::BucketOf(const PlaneCell& cell) const {
  return PlaneCellHash()(cell) & (starts.size() - 2);
}

WireGrid::WireGrid(const std::vector<Segment>& wires, double margin) {
  // The pairs in wire order, then moved behind the counts of their buckets.
  std::vector<std::pair<PlaneCell, size_t>> pairs;
  pairs.reserve(2 * wires.size());
  for (size_t i = 0; i < wires.size(); ++i) {
    const Segment& wire = wires[i];
    const double left = std::min(wire.a.x, wire.b.x) - margin;
    const double right = std::max(wire.a.x, wire.b.x) + margin;
    const double top = std::min(wire.a.y, wire.b.y) - margin;
    const double bottom = std::max(wire.a.y, wire.b.y) + margin;
    if (std::isnan(left + right + top + bottom)) {
      wide.push_back(i);
      continue;
    }
    const int64_t x1 = CellOf(left);
    const int64_t x2 = CellOf(right);
    const int64_t y1 = CellOf(top);
    const int64_t y2 = CellOf(bottom);
    if ((x2 - x1 + 1) * (y2 - y1 + 1) > kMostCells) {
      wide.push_back(i);
      continue;
    }
    for (int64_t x = x1; x <= x2; ++x)
      for (int64_t y = y1; y <= y2; ++y) pairs.push_back({{x, y}, i});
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

std::vector<size_t> WireGrid::Near(Point p) const {
  std::vector<size_t> found = wide;
  if (!std::isnan(p.x) && !std::isnan(p.y)) {
    const PlaneCell cell{CellOf(p.x), CellOf(p.y)};
    const size_t bucket = BucketOf(cell);
    for (size_t at = starts[bucket]; at < starts[bucket + 1]; ++at) {
      if (filed[at].first == cell) found.push_back(filed[at].second);
    }
  }
  // Both parts ascend, and no wire is in both.
  std::inplace_merge(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(wide.size()),
                     found.end());
  return found;
}
