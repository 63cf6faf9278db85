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

WireGrid::WireGrid(const std::vector<Segment>& wires, double margin) {
  filed.reserve(2 * wires.size());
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
      for (int64_t y = y1; y <= y2; ++y) filed.push_back({{x, y}, i});
  }
  std::sort(filed.begin(), filed.end());
}

std::vector<size_t> WireGrid::Near(Point p) const {
  std::vector<size_t> found = wide;
  if (!std::isnan(p.x) && !std::isnan(p.y)) {
    const PlaneCell cell{CellOf(p.x), CellOf(p.y)};
    auto at = std::lower_bound(filed.begin(), filed.end(), std::pair{cell, size_t{0}});
    for (; at != filed.end() && at->first == cell; ++at) found.push_back(at->second);
  }
  std::sort(found.begin(), found.end());
  return found;
}
