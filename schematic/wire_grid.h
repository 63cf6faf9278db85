// The wires of a sheet filed by square cells of the plane, so that the wires
// passing near a point are found without testing every wire of the sheet.
// It is built from the wires' end points, gathered once by the caller, so
// that the wire objects themselves are read only for the candidates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "schematic/geometry.h"
#include "schematic/point_index.h"

class WireGrid {
 public:
  struct Segment {
    Point a;
    Point b;
  };
  // Files each wire under the cells its box, grown by `margin`, covers.
  WireGrid(const std::vector<Segment>& wires, double margin);

  // Positions in the list given of the wires whose grown box may hold `p`,
  // ascending: a superset of those that do.
  std::vector<size_t> Near(Point p) const;

 private:
  static int64_t CellOf(double v);
  size_t BucketOf(const PlaneCell& cell) const;

  // (cell, wire position) pairs grouped by the hash bucket of their cell,
  // each bucket's in ascending wire position: bucket b holds the pairs from
  // starts[b] to starts[b + 1]. Filing is linear, and a lookup reads one
  // bucket rather than searching the whole list.
  std::vector<std::pair<PlaneCell, size_t>> filed;
  std::vector<size_t> starts;
  // Wires too large for the cells, or without a proper box: always offered.
  std::vector<size_t> wide;
};
