// What the editor does with a placed component: hit tests on its drawing and
// field texts, handles, resizing by scale, placing, copying, turning, the
// connection points wires snap to, and the anchor.
//
// A symbol's part lies up and to the left of its reference point (its size
// is negative), so point 1 is usually the larger corner of the box; handles
// and turns work on the box's sides, whichever point holds them.
#include <algorithm>
#include <cmath>
#include <optional>

#include "document/kestrolin_doc.h"
#include "schematic/draw_method.h"
#include "schematic/draw_pin.h"
#include "schematic/grid_setting.h"
#include "schematic/junction_utils.h"
#include "schematic/object_kinds.h"
#include "schematic/orientation.h"
#include "schematic/rect_tracker.h"

namespace {

constexpr int32_t kFieldHandleBase = 1000;

bool IsPin(const CDrawingObject& object) { return object.GetType() == object_kinds::kPin.typeCode; }

// The tracker's answer at `p` for the box, in whole units as the framework
// rectangle has them.
int32_t TrackerHit(Point corner1, Point corner2, Point p) {
  const DeviceRect box{
      TruncateToInt(std::min(corner1.x, corner2.x)), TruncateToInt(std::min(corner1.y, corner2.y)),
      TruncateToInt(std::max(corner1.x, corner2.x)), TruncateToInt(std::max(corner1.y, corner2.y))};
  const RectTracker tracker(box, RectTracker::kDottedLine | RectTracker::kResizeOutside);
  return tracker.HitTest({TruncateToInt(p.x), TruncateToInt(p.y)});
}

// Moves the lower or the higher of two coordinates.
void MoveSide(double& a, double& b, bool lower, bool higher, double delta) {
  if (lower) (a <= b ? a : b) += delta;
  if (higher) (a <= b ? b : a) += delta;
}

}  // namespace

bool CDrawMethod::IntersectsRect(double left, double right, double top, double bottom) const {
  if (CDrawingObject::IntersectsRect(left, right, top, bottom)) {
    const Point a = SheetToSymbol({left, top});
    const Point b = SheetToSymbol({right, bottom});
    const double l = std::min(a.x, b.x);
    const double r = std::max(a.x, b.x);
    const double t = std::min(a.y, b.y);
    const double u = std::max(a.y, b.y);
    for (const CDrawingObject* object : PartDrawing()) {
      if (object->IntersectsRect(l, r, t, u)) return true;
    }
  }
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].show == 0) continue;
    const WorldRect box = FieldTextBox(i);
    if ((left < box.x2 || left <= box.x1) && box.x1 <= right && top <= box.y2 && box.y1 <= bottom)
      return true;
  }
  return false;
}

double CDrawMethod::DistanceTo(Point q) const {
  constexpr double kReach = 10;
  if ((point1.x < q.x - kReach && point2.x < q.x - kReach) ||
      (point1.x > q.x + kReach && point2.x > q.x + kReach) ||
      (point1.y < q.y - kReach && point2.y < q.y - kReach) ||
      (point1.y > q.y + kReach && point2.y > q.y + kReach))
    return 100;
  constexpr double kProbe = 0.0001;
  if (IntersectsRect(q.x - kProbe, q.x + kProbe, q.y - kProbe, q.y + kProbe)) return 0;
  const Point p = SheetToSymbol(q);
  double best = 100;
  for (const CDrawingObject* object : PartDrawing()) {
    best = std::min(best, object->DistanceTo(p));
    if (best == 0) break;
  }
  return best;
}

int32_t CDrawMethod::HitCode(Point q) const {
  const int32_t code = TrackerHit(point1, point2, q);
  if (code != RectTracker::kHitMiddle && canScale != 0) return code;
  const double zoom = document != nullptr ? document->viewTransform.zoom : 1.0;
  return IntersectsRect(q.x, q.x, q.y, q.y) || DistanceTo(q) <= 10 / zoom ? kHitBody : kHitNothing;
}

int32_t CDrawMethod::HandleAt(Point q) const {
  if (canScale != 0) {
    const int32_t code = TrackerHit(point1, point2, q);
    if (code != kHitNothing && code != RectTracker::kHitMiddle) return code;
  }
  const Point r{q.x - point1.x, q.y - point1.y};
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].show == 0) continue;
    const WorldRect box = FieldTextBox(i);
    const Point at = fields[i].position;
    const double w = box.x2 - box.x1;
    const double h = box.y2 - box.y1;
    if (at.x <= r.x && r.x <= at.x + w && at.y - h <= r.y && r.y <= at.y)
      return kFieldHandleBase + static_cast<int32_t>(i);
  }
  return kHitNothing;
}

void CDrawMethod::MoveHandle(int32_t handle, Point& delta) {
  Invalidate(1);
  if (handle >= kFieldHandleBase) {
    const auto index = static_cast<size_t>(handle - kFieldHandleBase);
    if (index < fields.size()) {
      fields[index].position.x += delta.x;
      fields[index].position.y += delta.y;
    }
    Invalidate(1);
    return;
  }
  double x1 = point1.x;
  double y1 = point1.y;
  double x2 = point2.x;
  double y2 = point2.y;
  const RectTracker::Sides sides = RectTracker::SidesOf(handle);
  MoveSide(x1, x2, sides.left, sides.right, delta.x);
  MoveSide(y1, y2, sides.top, sides.bottom, delta.y);

  // The new scales are the box over the part's unscaled, turned size.
  const double oldX = xScale;
  const double oldY = yScale;
  xScale = 1;
  yScale = 1;
  Point size;
  DrawingObjectList drawing;
  const bool measured = GetPartExtent(size, drawing, 0);
  const double width = std::fabs(point1.x - point2.x);
  const double height = std::fabs(point1.y - point2.y);
  if (!measured || width == 0 || height == 0) {
    // A part of no width or height cannot be scaled to a box.
    xScale = oldX;
    yScale = oldY;
    GetPartExtent(size, drawing, 0);
    Invalidate(1);
    return;
  }
  const double e = std::fabs((x2 - x1) / width);
  const double f = std::fabs((y2 - y1) / height);
  xScale = IsUpright() ? e : f;
  yScale = IsUpright() ? f : e;
  point1 = {x1, y1};
  point2 = {x2, y2};
  Invalidate(1);
}

void CDrawMethod::PlaceMove(Point snapped, Point raw) {
  snapped = KeptOnPage(snapped, raw);
  if (snapped.x != point1.x || snapped.y != point1.y) {
    Invalidate(1);
    awaitingFirstClick = false;
    point2 = {point2.x + snapped.x - point1.x, point2.y + snapped.y - point1.y};
    point1 = snapped;
    Invalidate(1);
  }
  connectionPoints.clear();
}

Point CDrawMethod::KeptOnPage(Point at, Point pointer) const {
  if (document == nullptr) return at;
  const SheetSettings& page = document->settings;
  if (pointer.x < 0 || pointer.y < 0 || pointer.x > page.width || pointer.y > page.height) return at;
  // What the component covers around point 1: its box and its shown field
  // texts.
  WorldRect cover{std::min(point1.x, point2.x), std::min(point1.y, point2.y),
                  std::max(point1.x, point2.x), std::max(point1.y, point2.y)};
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].show == 0) continue;
    const WorldRect text = FieldTextBox(i);
    cover = {std::min(cover.x1, text.x1), std::min(cover.y1, text.y1),
             std::max(cover.x2, text.x2), std::max(cover.y2, text.y2)};
  }
  // Point 1 goes no nearer an edge than the component reaches beyond it,
  // on a grid line when snapping; a component larger than the page keeps
  // its left or top side on the page.
  const GridSetting& grid = document->grid;
  const auto keep = [&grid](double p, double before, double after, int32_t size) {
    double lowest = before;
    double highest = size - after;
    if (grid.snap != 0 && grid.spacing > 0) {
      lowest = std::ceil(lowest / grid.spacing) * grid.spacing;
      highest = std::floor(highest / grid.spacing) * grid.spacing;
    }
    return std::max(std::min(p, highest), lowest);
  };
  return {keep(at.x, point1.x - cover.x1, cover.x2 - point1.x, page.width),
          keep(at.y, point1.y - cover.y1, cover.y2 - point1.y, page.height)};
}

bool CDrawMethod::PlaceClick(Point snapped, Point raw) {
  if (document != nullptr) document->StartUndoStep();
  Invalidate(1);
  PlaceMove(snapped, raw);
  CommitCopy();
  // Wires that end on the placed pins get their junction dots.
  CJunctionUtils junctions(document);
  junctions.AddObject(*this);
  junctions.Update(true);
  Invalidate(1);
  return true;
}

CDrawingObject* CDrawMethod::CommitCopy() {
  return CommitToSheet(std::make_unique<CDrawMethod>(*this));
}

void CDrawMethod::Rotate(Point centre, int32_t how) {
  // Row: old orientation; column: how 2, 3, 4. The old orientation applies
  // first, then the turn or mirror.
  static constexpr uint8_t kTurned[8][3] = {{6, 3, 4}, {7, 2, 5}, {1, 4, 3}, {0, 5, 2},
                                            {2, 7, 0}, {3, 6, 1}, {5, 0, 7}, {4, 1, 6}};
  if (how < kRotateCounterClockwise || how > kRotateMirror) return;
  const uint8_t turned = kTurned[rotate & 7][how - kRotateCounterClockwise];
  if (std::fabs(centre.x) >= kEqualTolerance || std::fabs(centre.y) >= kEqualTolerance) {
    CDrawingObject::Rotate(centre, how);
    // Point 1 goes to the corner from which the turned size reaches the
    // other one, so the box stays where the turn put it.
    const Point size = PartSize();
    const Point scaled{xScale * size.x, yScale * size.y};
    const Point extent = IsQuarterTurned(turned) ? Point{scaled.y, scaled.x} : scaled;
    const double x = extent.x >= 0 ? std::min(point1.x, point2.x) : std::max(point1.x, point2.x);
    const double y = extent.y >= 0 ? std::min(point1.y, point2.y) : std::max(point1.y, point2.y);
    point1 = {x, y};
  }
  rotate = turned;
  UpdateLayout();
  connectionPoints.clear();
}

void CDrawMethod::BeginConnectionPoints(ConnectionCursor& cursor) const {
  if (connectionPoints.empty()) {
    for (const CDrawingObject* object : PartDrawing()) {
      if (!IsPin(*object)) continue;
      if (static_cast<const CDrawPin&>(*object).IsHiddenOnSheet()) continue;
      connectionPoints.push_back(SymbolToSheet(object->point1));
    }
  }
  cursor.position = 0;
  cursor.end = connectionPoints.size();
}

bool CDrawMethod::NextConnectionPoint(ConnectionCursor& cursor) const {
  if (cursor.position >= cursor.end || cursor.position >= connectionPoints.size()) return false;
  cursor.point = connectionPoints[cursor.position++];
  return true;
}

Point CDrawMethod::GetAnchor(Point& out) {
  std::optional<Point> anchor;
  if (CSymbolRecord* symbol = GetSymbol()) {
    const Point p = symbol->GetPartAnchor(part, showPower != 0);
    if (!std::isnan(p.x) && !std::isnan(p.y)) anchor = SymbolToSheet(p);
  }
  if (!anchor) {
    for (const CDrawingObject* object : PartDrawing()) {
      if (!IsPin(*object)) continue;
      const auto& pin = static_cast<const CDrawPin&>(*object);
      if (pin.which == 4 || pin.powerPinShown != 0) continue;
      const Point p = SymbolToSheet(pin.point1);
      const bool better =
          !anchor || p.x < anchor->x - kEqualTolerance ||
          (std::fabs(p.x - anchor->x) < kEqualTolerance && p.y < anchor->y - kEqualTolerance);
      if (better) anchor = p;
    }
  }
  const Point p = anchor.value_or(Point{(point1.x + point2.x) / 2, (point1.y + point2.y) / 2});
  const GridSetting grid = document != nullptr ? document->grid : GridSetting{};
  out = {SnapToGrid(grid, p.x), SnapToGrid(grid, p.y)};
  return out;
}
