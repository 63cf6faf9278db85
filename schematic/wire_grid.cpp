#include "schematic/wire_grid.h"

#include <algorithm>
#include <cmath>

#include "schematic/drawing_object.h"

namespace {

// Cell side, internal units.
constexpr double kCellSize = 64;
// A wire covering more cells than this is offered for every point instead.
constexpr int64_t kMostCells = 1024;
constexpr double kCellLimit = 1.0e15;

}  // namespace

size_t WireGrid::CellHash::operator()(const Cell& c) const {
  return std::hash<int64_t>()(c.first) * 1000003u ^ std::hash<int64_t>()(c.second);
}

int64_t WireGrid::CellOf(double v) {
  return static_cast<int64_t>(std::clamp(std::floor(v / kCellSize), -kCellLimit, kCellLimit));
}

WireGrid::WireGrid(const std::vector<CDrawingObject*>& wires, double margin) {
  for (size_t i = 0; i < wires.size(); ++i) {
    const CDrawingObject& wire = *wires[i];
    const double left = std::min(wire.point1.x, wire.point2.x) - margin;
    const double right = std::max(wire.point1.x, wire.point2.x) + margin;
    const double top = std::min(wire.point1.y, wire.point2.y) - margin;
    const double bottom = std::max(wire.point1.y, wire.point2.y) + margin;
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
      for (int64_t y = y1; y <= y2; ++y) cells[{x, y}].push_back(i);
  }
}

std::vector<size_t> WireGrid::Near(Point p) const {
  std::vector<size_t> found = wide;
  if (!std::isnan(p.x) && !std::isnan(p.y)) {
    const auto cell = cells.find({CellOf(p.x), CellOf(p.y)});
    if (cell != cells.end()) found.insert(found.end(), cell->second.begin(), cell->second.end());
  }
  std::sort(found.begin(), found.end());
  return found;
}
