// The sheet's editing operations that combine the object store, the
// selection, the undo log and the junction utilities into one step.
#include <algorithm>
#include <cmath>
#include <optional>

#include "document/kestrolin_doc.h"
#include "document/undo_step.h"
#include "schematic/draw_junction.h"
#include "schematic/line_utils.h"
#include "schematic/object_kinds.h"
#include "schematic/point_index.h"

namespace {

double DistanceBetween(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The point of a slanted wire at x = g.x, or at y = g.y when `atY`, brought
// back to the end on its side when it lies beyond the wire.
Point OnSlantedWire(const CDrawingObject& wire, Point g, bool atY) {
  const Point a = wire.point1;
  const Point b = wire.point2;
  Point c = atY ? Point{a.x + (g.y - a.y) * (b.x - a.x) / (b.y - a.y), g.y}
                : Point{g.x, a.y + (g.x - a.x) * (b.y - a.y) / (b.x - a.x)};
  const auto& [lowX, highX] = a.x < b.x ? std::pair{a, b} : std::pair{b, a};
  if (c.x < lowX.x)
    c = lowX;
  else if (c.x > highX.x)
    c = highX;
  const auto& [lowY, highY] = a.y < b.y ? std::pair{a, b} : std::pair{b, a};
  if (c.y < lowY.y)
    c = lowY;
  else if (c.y > highY.y)
    c = highY;
  return c;
}

// The nearest candidate so far and the connections met at it.
struct SnapSearch {
  std::optional<Point> best;
  double distance = 0;
  int count = 0;

  void Offer(Point candidate, double d, bool passesThrough) {
    const bool atBest = best && PointsCoincide(candidate, *best);
    if (atBest) ++count;
    // A tie keeps the earlier candidate.
    if (best && distance <= d) return;
    if (!atBest) count = passesThrough ? 2 : 1;
    best = candidate;
    distance = d;
  }
};

}  // namespace

void CKestrolinDoc::AddJunction(Point p) {
  auto junction = std::make_unique<CDrawJunction>(this);
  junction->point1 = junction->point2 = p;
  CDrawingObject* added = junction.get();
  objects.push_back(std::move(junction));
  RecordUndo(UndoEntry::kAdded, added);
  added->Invalidate(1);
}

Point CKestrolinDoc::SnapToConnection(Point p, int32_t toObjects, int32_t toWires, int32_t& found,
                                      int32_t& junctionNeeded) {
  const Point g{SnapToGrid(grid, p.x), SnapToGrid(grid, p.y)};
  double range = options.AutoDragRange;
  if (viewTransform.zoom > 1) range = std::max(grid.spacing * 0.71, range / viewTransform.zoom);
  found = 0;
  junctionNeeded = 0;
  if (options.AutoSnap != 1) return g;
  SnapSearch search;
  for (const auto& owned : objects) {
    const CDrawingObject& object = *owned;
    if (object.GetType() == object_kinds::kWire.typeCode) {
      if (toWires == 0) continue;
      Point c;
      if (object.point1.x == object.point2.x || object.point1.y == object.point2.y) {
        CLineUtils(object.point1, object.point2).Distance(g, c);
      } else {
        const Point a = OnSlantedWire(object, g, false);
        const Point b = OnSlantedWire(object, g, true);
        c = DistanceBetween({g.x, p.y}, a) > DistanceBetween({p.x, g.y}, b) ? b : a;
      }
      const bool atEnd = PointsCoincide(c, object.point1) || PointsCoincide(c, object.point2);
      search.Offer(c, DistanceBetween(p, c), !atEnd);
      continue;
    }
    if (toObjects == 0) continue;
    if (p.x < std::min(object.point1.x, object.point2.x) - range ||
        p.x > std::max(object.point1.x, object.point2.x) + range ||
        p.y < std::min(object.point1.y, object.point2.y) - range ||
        p.y > std::max(object.point1.y, object.point2.y) + range)
      continue;
    ConnectionCursor cursor;
    object.BeginConnectionPoints(cursor);
    while (object.NextConnectionPoint(cursor))
      search.Offer(cursor.point, DistanceBetween(p, cursor.point), false);
  }
  if (!search.best || search.distance > range) return g;
  found = 1;
  junctionNeeded = options.AutoJunc == 1 && search.count > 1 ? 1 : 0;
  return *search.best;
}
