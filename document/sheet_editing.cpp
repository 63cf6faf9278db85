// The sheet's editing operations that combine the object store, the
// selection, the undo log and the connection geometry into one step.
#include <algorithm>
#include <cmath>
#include <optional>

#include "document/kestrolin_doc.h"
#include "schematic/drawing_object.h"
#include "schematic/grid_setting.h"
#include "schematic/line_utils.h"
#include "schematic/object_kinds.h"

namespace {

double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool SamePoint(Point a, Point b) {
  return std::fabs(a.x - b.x) < kEqualTolerance && std::fabs(a.y - b.y) < kEqualTolerance;
}

// The point of a slanted segment a-b at x = g.x (or at y = g.y), brought back
// onto the segment when it lies beyond it, first in x, then in y.
Point OnSlantedWire(Point a, Point b, Point g, bool atY) {
  Point c = atY ? Point{a.x + (g.y - a.y) * (b.x - a.x) / (b.y - a.y), g.y}
                : Point{g.x, a.y + (g.x - a.x) * (b.y - a.y) / (b.x - a.x)};
  const Point& left = a.x < b.x ? a : b;
  const Point& right = a.x < b.x ? b : a;
  if (c.x < left.x) c = left;
  if (c.x > right.x) c = right;
  const Point& top = a.y < b.y ? a : b;
  const Point& bottom = a.y < b.y ? b : a;
  if (c.y < top.y) c = top;
  if (c.y > bottom.y) c = bottom;
  return c;
}

// The nearest candidate met so far and how many connections meet there.
struct Nearest {
  std::optional<Point> point;
  double distance = 0;
  int count = 0;

  // `through`: a wire that passes through the point (not one of its ends).
  void Offer(Point candidate, double d, bool through) {
    const bool atBest = point && SamePoint(candidate, *point);
    if (atBest) ++count;
    if (point && distance <= d) return;
    if (!atBest) count = through ? 2 : 1;
    point = candidate;
    distance = d;
  }
};

}  // namespace

Point CKestrolinDoc::SnapToConnection(Point p, int32_t toObjects, int32_t toWires, int32_t& found,
                                      int32_t& junctionNeeded) {
  const Point g{SnapToGrid(grid, p.x), SnapToGrid(grid, p.y)};
  double range = options.AutoDragRange;
  if (viewTransform.zoom > 1) range = std::max(grid.spacing * 0.71, range / viewTransform.zoom);
  found = 0;
  junctionNeeded = 0;
  if (options.AutoSnap != 1) return g;
  Nearest nearest;
  for (const auto& owned : objects) {
    const CDrawingObject& object = *owned;
    const Point a = object.point1;
    const Point b = object.point2;
    if (object.GetType() == object_kinds::kWire.typeCode) {
      if (toWires == 0) continue;
      Point c;
      if (a.x == b.x || a.y == b.y) {
        CLineUtils(a, b).Distance(g, c);
      } else {
        const Point alongX = OnSlantedWire(a, b, g, false);
        const Point alongY = OnSlantedWire(a, b, g, true);
        c = Distance({g.x, p.y}, alongX) > Distance({p.x, g.y}, alongY) ? alongY : alongX;
      }
      nearest.Offer(c, Distance(p, c), !SamePoint(c, a) && !SamePoint(c, b));
      continue;
    }
    if (toObjects == 0) continue;
    if (p.x < std::min(a.x, b.x) - range || p.x > std::max(a.x, b.x) + range ||
        p.y < std::min(a.y, b.y) - range || p.y > std::max(a.y, b.y) + range)
      continue;
    ConnectionCursor cursor;
    object.BeginConnectionPoints(cursor);
    while (object.NextConnectionPoint(cursor))
      nearest.Offer(cursor.point, Distance(p, cursor.point), false);
  }
  if (!nearest.point || nearest.distance > range) return g;
  found = 1;
  junctionNeeded = options.AutoJunc == 1 && nearest.count > 1 ? 1 : 0;
  return *nearest.point;
}
