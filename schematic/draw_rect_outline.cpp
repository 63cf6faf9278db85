/*
 * Gives box-shaped sheet objects their grips, resizing, repainting and two-click placement. Hits
 * are found in device pixels, while resizing works on world coordinates and writes the result back
 * to the two corner points. Placement turns on the flag for the awaited first click: one click
 * sets the anchor, the next commits a copy and hands the sheet to its edit tool.
 */
#include "schematic/draw_rect_outline.h"

#include <algorithm>
#include <cmath>

#include "document/kestrolin_doc.h"
#include "schematic/context.h"
#include "schematic/rect_tracker.h"

namespace {

// The sides a handle moves: a grip's, or all four for the body.
RectTracker::Sides SidesOf(int32_t handle) {
  if (handle == RectTracker::kHitMiddle || handle == kHitBody) return {true, true, true, true};
  return RectTracker::SidesOf(handle);
}

// A drag this short after the first click counts as a click.
constexpr double kDragThreshold = 10.0;

}  // namespace

void CDrawRectOutline::Invalidate(int32_t flag) {
  if (document != nullptr)
    document->InvalidateRect(point1.x, point1.y, point2.x, point2.y, flag, 10, false);
}

void CDrawRectOutline::DrawSelection(CContext& context) {
  context.DrawTracker({point1.x, point1.y, point2.x, point2.y});
}

int32_t CDrawRectOutline::HandleAt(Point p) const {
  // A box of no sheet is seen at zoom 1.
  static const ViewTransform kUnzoomed;
  const ViewTransform& transform = document != nullptr ? document->viewTransform : kUnzoomed;
  // Hit testing in pixels keeps the grips the same size on screen at any zoom.
  const DevicePoint a = transform.MapPoint(point1);
  const DevicePoint b = transform.MapPoint(point2);
  const RectTracker tracker({a.x, a.y, b.x, b.y},
                            RectTracker::kDottedLine | RectTracker::kResizeOutside);
  const int32_t hit = tracker.HitTest(transform.MapPoint(p));
  return hit == RectTracker::kHitMiddle ? kHitBody : hit;
}

void CDrawRectOutline::MoveHandle(int32_t handle, Point& delta) {
  Invalidate(1);
  double left = std::min(point1.x, point2.x);
  double right = std::max(point1.x, point2.x);
  double top = std::min(point1.y, point2.y);
  double bottom = std::max(point1.y, point2.y);
  const RectTracker::Sides sides = SidesOf(handle);
  if (sides.left) left += delta.x;
  if (sides.right) right += delta.x;
  if (sides.top) top += delta.y;
  if (sides.bottom) bottom += delta.y;
  // The sorted sides go back to the points they came from. With point 1 at x 50 and point 2 at 10,
  // moving the right side by 5 sets point 1 to 55. A side may be dragged past its opposite; the
  // next call sorts them afresh.
  if (point1.x < point2.x) {
    point1.x = left;
    point2.x = right;
  } else {
    point1.x = right;
    point2.x = left;
  }
  if (point1.y < point2.y) {
    point1.y = top;
    point2.y = bottom;
  } else {
    point1.y = bottom;
    point2.y = top;
  }
  Invalidate(1);
}

int32_t CDrawRectOutline::HitCode(Point p) const { return HandleAt(p); }

bool CDrawRectOutline::PlaceBoxClick(Point snapped, Point raw) {
  // Kept in a local because the tool is gone once SetEditTool returns, and members can no longer
  // be read.
  CKestrolinDoc* sheet = document;
  if (sheet != nullptr) sheet->StartUndoStep();
  point2 = snapped;
  if (awaitingFirstClick) {
    point1 = snapped;
    awaitingFirstClick = false;
    Invalidate(1);
    return false;
  }
  Invalidate(1);
  // Must precede PlaceFinish, which restarts the tool's placement.
  CDrawingObject* placed = CommitCopy();
  PlaceFinish(snapped, raw);
  if (sheet != nullptr) {
    sheet->ClearSelection();
    if (placed != nullptr) sheet->Select(placed);
    sheet->SetEditTool();
  }
  return false;
}

void CDrawRectOutline::PlaceBoxDragRelease(Point snapped, Point raw) {
  // Measures the box as it stands, not up to `snapped`: 10 by 10 still counts as a click and waits
  // for the next one, 11 by 0 is committed.
  if (std::fabs(point1.x - point2.x) <= kDragThreshold &&
      std::fabs(point1.y - point2.y) <= kDragThreshold)
    return;
  PlaceClick(snapped, raw);
}

bool CDrawRectOutline::PlaceBoxFinish() {
  Invalidate(1);
  // Read before the flag is reset, since it decides the result.
  const bool wasPlacing = !awaitingFirstClick;
  awaitingFirstClick = true;
  return wasPlacing;
}
