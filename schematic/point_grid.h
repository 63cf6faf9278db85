// Points filed by square cells of the plane, so that the points a wire may
// pass are found without testing every point against every wire: the wires
// of a sheet are read once, in order, each asking for the points in the
// cells its box covers. Built for the few points that can lie inside wires
// (junctions, net labels), it stays small while the wires stream past.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "schematic/geometry.h"
#include "schematic/point_index.h"

class PointGrid {
 public:
  explicit PointGrid(const std::vector<Point>& points);

  // Calls `visit(position)` with the position in the list given of every
  // point whose cell the box of the segment from `a` to `b`, grown by
  // `margin`, covers, each once: a superset of the points within `margin`
  // of the segment. A segment too large for the cells, or without a proper
  // box, is offered every point, one without a place too.
  template <typename Visit>
  void ForEachNear(Point a, Point b, double margin, Visit&& visit) const {
    const Box box = BoxOf(a, b, margin);
    if (box.wide) {
      for (size_t i = 0; i < count; ++i) visit(i);
      return;
    }
    if (filed.empty()) return;
    for (int64_t x = box.x1; x <= box.x2; ++x) {
      for (int64_t y = box.y1; y <= box.y2; ++y) {
        const PlaneCell cell{x, y};
        const size_t bucket = BucketOf(cell);
        for (size_t at = starts[bucket]; at < starts[bucket + 1]; ++at)
          if (filed[at].first == cell) visit(size_t{filed[at].second});
      }
    }
  }

 private:
  // The cells a grown box covers, or `wide` for a box too large for the
  // cells or without a proper box.
  struct Box {
    bool wide;
    int64_t x1, x2, y1, y2;
  };
  static Box BoxOf(Point a, Point b, double margin);
  static int64_t CellOf(double v);
  size_t BucketOf(const PlaneCell& cell) const;

  size_t count;
  // (cell, point position) pairs grouped by the hash bucket of their cell:
  // bucket b holds the pairs from starts[b] to starts[b + 1]. Filing is
  // linear, and a lookup reads one bucket.
  std::vector<std::pair<PlaneCell, uint32_t>> filed;
  std::vector<size_t> starts;
};
