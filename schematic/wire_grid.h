// The wires of a sheet filed by square cells of the plane, so that the wires
// passing near a point are found without testing every wire of the sheet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "schematic/geometry.h"

class CDrawingObject;

class WireGrid {
 public:
  // Files each wire under the cells its box, grown by `margin`, covers.
  WireGrid(const std::vector<CDrawingObject*>& wires, double margin);

  // Positions in the list given of the wires whose grown box may hold `p`,
  // ascending: a superset of those that do.
  std::vector<size_t> Near(Point p) const;

 private:
  using Cell = std::pair<int64_t, int64_t>;
  struct CellHash {
    size_t operator()(const Cell& c) const;
  };
  static int64_t CellOf(double v);

  std::unordered_map<Cell, std::vector<size_t>, CellHash> cells;
  // Wires too large for the cells, or without a proper box: always offered.
  std::vector<size_t> wide;
};
