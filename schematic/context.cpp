/*
 * Turns drawing calls in world coordinates into device-pixel calls on a Canvas. Points go through
 * the view transform, which the origin, zoom and scale setters change between calls, and the
 * mapped points of lines and shapes also widen a running drawn rectangle. Colours pass through the
 * selection, monochrome and dimming rules before a pen is looked up, made if new, and selected.
 * The canvas keeps pointers to the cached pens and brushes, so its state is saved on construction
 * and restored on destruction.
 */
#include "schematic/context.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "schematic/rect_tracker.h"

namespace {

// Dash patterns in device pixels, on and off alternating.
constexpr int32_t kDash[] = {8, 8};
constexpr int32_t kDot[] = {4, 4};
constexpr int32_t kDashDot[] = {8, 4, 4, 4};
constexpr int32_t kDashDotDot[] = {8, 4, 4, 4, 4, 4};
constexpr int32_t kMarquee[] = {8, 4, 3, 4};

constexpr int32_t kStyleNull = 5;

// The pen of a style code. Codes without a pattern of their own draw solid.
CanvasPen MakePen(int32_t style, int32_t width, COLORREF colour, double zoom) {
  CanvasPen pen{true, width, colour, {}, false};
  auto scaled = [&](std::span<const int32_t> lengths) {
    // Lengths truncate: at zoom 0.3 the pattern 8, 8 becomes 2, 2, and at 0.2 the pattern 4, 4
    // becomes 0, 0, which the test below turns into a solid pen.
    for (int32_t length : lengths) pen.dashes.push_back(TruncateToInt(length * zoom));
  };
  switch (style) {
    case 1:
      scaled(kDash);
      break;
    case 2:
    case 8:
      scaled(kDot);
      break;
    case 3:
      scaled(kDashDot);
      break;
    case 4:
      scaled(kDashDotDot);
      break;
    case kStyleNull:
      pen.visible = false;
      break;
    case 9:
      // Styles 9 and 10 take their lengths unscaled, so their dots and dashes keep the same size
      // in device pixels at any zoom.
      pen.dashes.assign(std::begin(kDot), std::end(kDot));
      break;
    case 10:
      pen.dashes.assign(std::begin(kMarquee), std::end(kMarquee));
      break;
    default:
      break;
  }
  // At a zoom small enough to truncate every length to zero, or a negative
  // zoom, no pattern is left to draw: the pen is solid.
  const bool drawable = std::all_of(pen.dashes.begin(), pen.dashes.end(), [](int32_t v) { return v >= 0; }) &&
                        std::any_of(pen.dashes.begin(), pen.dashes.end(), [](int32_t v) { return v > 0; });
  if (!drawable) pen.dashes.clear();
  return pen;
}

// Fill 0 is solid, 1 to 6 the hatches 0 to 5; anything else fills nothing.
CanvasBrush MakeBrush(COLORREF colour, int32_t fill) {
  if (fill == 0) return {CanvasBrush::Kind::kSolid, colour, 0};
  if (fill >= 1 && fill <= 6) return {CanvasBrush::Kind::kHatch, colour, fill - 1};
  return {CanvasBrush::Kind::kHollow, colour, 0};
}

COLORREF Halved(COLORREF colour) {
  // The channels are halved one by one, as shifting the whole value would carry a low bit into the
  // channel below.
  const COLORREF r = (colour & 0xFF) >> 1;
  const COLORREF g = ((colour >> 8) & 0xFF) >> 1;
  const COLORREF b = ((colour >> 16) & 0xFF) >> 1;
  return r | (g << 8) | (b << 16);
}

// A light colour (R + G + B/2 of 384 or more) is highlighted in black.
bool IsDarkColour(COLORREF colour) {
  const uint32_t r = colour & 0xFF;
  const uint32_t g = (colour >> 8) & 0xFF;
  const uint32_t b = (colour >> 16) & 0xFF;
  // Yellow sums to 510 and is light; pure blue counts 127 and pure green 255, so both are dark.
  return r + g + (b >> 1) < 384;
}

}  // namespace

// Draws on a client canvas the context owns. The window must not be null here, and `ownedDC` must
// be declared before `dc` in the class, because members are initialised in declaration order and
// `dc` refers to it.
CContext::CContext(DrawingWindow* window, const ViewTransform& transform)
    : transform(transform),
      ownedDC(window->CreateClientCanvas()),
      window(window),
      dc(*ownedDC),
      savedDCState(dc.SaveState()) {}

// Draws on the caller's canvas, which must outlive the context since the destructor restores its
// state. A null window is allowed and turns the invalidation methods into no-ops.
CContext::CContext(Canvas* dc, const ViewTransform& transform, DrawingWindow* window)
    : transform(transform), window(window), dc(*dc), savedDCState(dc->SaveState()) {}

CContext::~CContext() {
  // Nothing cached may stay selected once the caches are gone.
  dc.RestoreState(savedDCState);
}

// Moves the origin to an object's position and sets its orientation, shifting by the extent on the
// axis that the turn or mirroring would carry to the wrong side. From origin (0, 0), position (10,
// 20) and extent (30, 40), orientation 1 gives (-10, -60), and with the mirror flag (-40, -60).
// The old origin is returned for RestoreOrigin.
Point CContext::OffsetOrigin(Point pos, Point extent, int32_t orientation) {
  const Point previous{transform.originX, transform.originY};
  const int32_t o = orientation & 3;
  transform.originX -= pos.x;
  transform.originY -= pos.y;
  if (o == 1) transform.originY -= extent.y;
  if (o == 3) transform.originX -= extent.y;
  if (orientation & kOrientationMirror) {
    if (o == 2 || o == 3) {
      transform.originY -= extent.x;
    } else {
      transform.originX -= extent.x;
    }
  }
  transform.orientation = orientation;
  return previous;
}

// Ends what OffsetOrigin began. The orientation goes back to 0, not to an earlier value, so the
// pair is meant for a context that is not turned.
void CContext::RestoreOrigin(Point origin) {
  SetOrigin(origin);
  transform.orientation = 0;
}

void CContext::SetOrigin(Point origin) {
  transform.originX = origin.x;
  transform.originY = origin.y;
}

void CContext::SetZoom(double zoom) {
  transform.zoom = zoom;
}

void CContext::SetScale(int32_t orientation, double sx, double sy) {
  if (IsQuarterTurned(orientation)) std::swap(sx, sy);
  transform.scaleX = sx;
  transform.scaleY = sy;
}

void CContext::SetDeviceOffset(int32_t dx, int32_t dy) {
  transform.deviceOffsetX = dx;
  transform.deviceOffsetY = dy;
}

int32_t CContext::SelectPen(const PENDATA& pen, int32_t mode, COLORREF selectedColour,
                            COLORREF highlightColour) {
  return SelectPenEx(pen.style, pen.width, pen.color, mode, selectedColour, highlightColour);
}

// The rules apply in order: mode 1 takes the selected colour, mode 2 the highlight colour for dark
// pens and black for light ones, then monochrome forces black and dimming halves what is left.
// Both modes draw a null pen solid, so an object without an outline still shows as selected. A
// width of 3 at zoom 0.5 truncates to 1.
int32_t CContext::SelectPenEx(int32_t style, int32_t width, COLORREF colour, int32_t mode,
                              COLORREF selectedColour, COLORREF highlightColour) {
  if (mode == 1 || mode == 2) {
    colour = mode == 1 ? selectedColour : IsDarkColour(colour) ? highlightColour : 0;
    if (style == kStyleNull) style = 0;
  }
  if (monochrome) colour = 0;
  if (dimmed) colour = Halved(colour);
  // Thin pens stay one pixel wide on the screen at any zoom.
  if (width > 1 || printing) width = TruncateToInt(width * transform.zoom);
  // The key holds the final width and colour, so different requests that end in the same pen share
  // one entry. The canvas stores the entry's address, so it must not move or be erased while
  // selected.
  auto [it, inserted] = penCache.try_emplace(PenKey{width, colour, style});
  if (inserted) it->second = MakePen(style, width, colour, transform.zoom);
  dc.SelectPen(it->second);
  return 1;
}

int32_t CContext::SelectHollowBrush() {
  dc.SelectBrush(Canvas::StockHollowBrush());
  return 1;
}

int32_t CContext::SelectBrush(const FILLDATA& fill) {
  return SelectBrushCached(fill.color, fill.style);
}

int32_t CContext::SelectBrushCached(COLORREF colour, int32_t fill) {
  // White stays white in monochrome, so that white fills do not turn into black areas.
  if (monochrome && colour != 0xFFFFFF) colour = 0;
  auto [it, inserted] = brushCache.try_emplace(BrushKey{colour, fill});
  if (inserted) it->second = MakeBrush(colour, fill);
  dc.SelectBrush(it->second);
  return 1;
}

// Acts only on what is selected afterwards; a pen, brush or text colour already set on the canvas
// stays as it is.
void CContext::SetMonochrome(bool on) {
  monochrome = on;
}

int32_t CContext::SetROP2(int32_t mode) {
  return dc.SetROP2(mode);
}

void CContext::SetTextColor(COLORREF colour) {
  dc.SetTextColor(monochrome ? 0 : colour);
}

uint32_t CContext::SetTextAlign(uint32_t flags) {
  return dc.SetTextAlign(flags);
}

int32_t CContext::SetBkMode(int32_t mode) {
  return dc.SetBkMode(mode);
}

void CContext::SetDimmed(bool on) {
  dimmed = on;
}

bool CContext::IsMonochrome() {
  return monochrome;
}

// Reverses the zoom and origin steps of the mapping: device x 100 at zoom 2 with originX 30 gives
// 100 / 2 + 30 = 80. Scale, orientation and device offset do not enter into it.
WorldRect CContext::GetVisibleRect() {
  const DeviceRect r = dc.PaintRect();
  const double z = transform.zoom;
  return {r.left / z + transform.originX, r.top / z + transform.originY, r.right / z + transform.originX,
          r.bottom / z + transform.originY};
}

bool CContext::IsYFlipped() {
  return transform.flipY != 0;
}

void CContext::InvalidateAll() {
  if (window) window->InvalidateAll();
}

void CContext::InvalidateWorldRect(WorldRect& rect, bool erase, int32_t margin) {
  if (!window) return;
  // The caller's rectangle is overwritten with the ordered, widened one, so passing it again
  // widens it again. The margin is in world units and is therefore scaled by the zoom.
  rect = {std::min(rect.x1, rect.x2) - margin, std::min(rect.y1, rect.y2) - margin,
          std::max(rect.x1, rect.x2) + margin, std::max(rect.y1, rect.y2) + margin};
  const DevicePoint a = Map({rect.x1, rect.y1});
  const DevicePoint b = Map({rect.x2, rect.y2});
  // Ordered again after mapping, since a turned or flipped view can swap the corners.
  window->InvalidateRect(Normalized({a.x, a.y, b.x, b.y}), erase);
}

DeviceRect CContext::MapShapeBox(const WorldRect& r, bool inclusive) {
  const DevicePoint a = Map({r.x1, r.y1});
  const DevicePoint b = Map({r.x2, r.y2});
  ExtendDrawnRect(a);
  ExtendDrawnRect(b);
  // Hatch patterns are anchored to the shape.
  dc.SetBrushOrigin(a);
  // Canvas boxes exclude their right and bottom edges, so the inclusive shapes add one pixel: a
  // corner mapped to 50 becomes 51 and pixel 50 is covered. The sum is 64-bit, so a coordinate
  // already at the limit saturates and does not overflow.
  const int32_t grow = inclusive ? 1 : 0;
  return {a.x, a.y, SaturateToInt(int64_t{b.x} + grow), SaturateToInt(int64_t{b.y} + grow)};
}

void CContext::Ellipse(const WorldRect& r) {
  dc.Ellipse(MapShapeBox(r, false));
}

void CContext::EllipseInclusive(const WorldRect& r) {
  dc.Ellipse(MapShapeBox(r, true));
}

void CContext::Rectangle(const WorldRect& r) {
  dc.Rectangle(MapShapeBox(r, false));
}

void CContext::RectangleInclusive(const WorldRect& r) {
  dc.Rectangle(MapShapeBox(r, true));
}

int32_t CContext::MapX(double x) {
  // Scale comes first, then origin, zoom, rounding and the device offset: x 10 at scale 1, originX
  // 4, zoom 1.5 and offset 5 gives 9 + 5 = 14.
  return SaturateToInt(int64_t{RoundHalfAwayFromZero((x * transform.scaleX - transform.originX) * transform.zoom)} +
                       transform.deviceOffsetX);
}

// Subtracting the mapped zero point cancels origin and offset and leaves a pure size. It can come
// out negative; CanvasShape::Append takes the absolute value of corner sizes.
DevicePoint CContext::MapSize(Point v) {
  const DevicePoint a = Map(v);
  const DevicePoint b = Map({0.0, 0.0});
  return {SaturateToInt(int64_t{a.x} - b.x), SaturateToInt(int64_t{a.y} - b.y)};
}

void CContext::RoundRect(const WorldRect& r, Point corner) {
  const DeviceRect box = MapShapeBox(r, false);
  const DevicePoint c = MapSize(corner);
  dc.RoundRect(box, c.x, c.y);
}

void CContext::RoundRectInclusive(const WorldRect& r, Point corner) {
  const DeviceRect box = MapShapeBox(r, true);
  const DevicePoint c = MapSize(corner);
  dc.RoundRect(box, c.x, c.y);
}

void CContext::Polygon(const std::vector<Point>& points, Point offset, const FILLDATA* fill) {
  std::vector<DevicePoint> mapped;
  mapped.reserve(points.size());
  for (const Point& p : points) {
    mapped.push_back(Map({p.x + offset.x, p.y + offset.y}));
    ExtendDrawnRect(mapped.back());
  }
  // Without a fill, or with just two points, the line is left open and the selected brush is not
  // changed.
  if (fill == nullptr || points.size() == 2) {
    dc.Polyline(mapped);
    return;
  }
  SelectBrush(*fill);
  // The hatch is anchored at the leftmost vertex (the topmost among those,
  // the first among equals).
  auto leftmost = std::min_element(mapped.begin(), mapped.end(), [](DevicePoint a, DevicePoint b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  // An empty point list has no leftmost vertex to dereference.
  if (leftmost != mapped.end()) dc.SetBrushOrigin(*leftmost);
  dc.Polygon(mapped);
}

void CContext::LineTo(Point p) {
  const DevicePoint d = Map(p);
  ExtendDrawnRect(d);
  dc.LineTo(d);
}

void CContext::MoveTo(Point p) {
  const DevicePoint d = Map(p);
  ExtendDrawnRect(d);
  dc.MoveTo(d);
}

void CContext::SetPixel(Point p, COLORREF colour) {
  dc.SetPixel(Map(p), colour);
}

// The quarter of the ellipse centred on (b.x, a.y) through a and b.
void CContext::Arc(Point a, Point b) {
  // Mirrors the quarter about its centre to get the whole ellipse's box: a (10, 0) and b (0, -10)
  // have centre (0, 0) and give the corners (-10, -10) and (10, 10).
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  const DevicePoint c1 = Map({b.x - dx, b.y});
  const DevicePoint c2 = Map({a.x, a.y + dy});
  ExtendDrawnRect(c1);
  ExtendDrawnRect(c2);
  const DevicePoint pa = Map(a);
  const DevicePoint pb = Map(b);
  // Halving the 64-bit difference avoids overflow for corners far apart.
  const int64_t cx = c1.x + (int64_t{c2.x} - c1.x) / 2;
  const int64_t cy = c1.y + (int64_t{c2.y} - c1.y) / 2;
  auto angle = [&](DevicePoint p) {
    return std::atan2(static_cast<double>(p.x - cx), static_cast<double>(p.y - cy));
  };
  // With x as the first argument of atan2, angles start straight down and grow counter-clockwise
  // on the screen, the direction Canvas::Arc draws in. In the example above, a is at pi/2 and b at
  // pi, so d is -pi/2 and a stays the start. The test below also handles pairs on either side of
  // the jump from pi to -pi, where the plain sign of d would pick the other three quarters.
  const double d = angle(pa) - angle(pb);
  DevicePoint start = pa;
  DevicePoint end = pb;
  if (d < -std::numbers::pi || (d > 0 && d < std::numbers::pi)) std::swap(start, end);
  if (transform.flipY) std::swap(start, end);
  dc.Arc({c1.x, c1.y, c2.x, c2.y}, start, end);
}

void CContext::PolyBezier(const Point* points, int32_t count) {
  if (points == nullptr || count <= 0) return;
  std::vector<DevicePoint> mapped;
  mapped.reserve(count);
  for (int32_t i = 0; i < count; ++i) {
    mapped.push_back(Map(points[i]));
    ExtendDrawnRect(mapped.back());
  }
  if (!transform.flipY) {
    dc.PolyBezier(mapped);
    return;
  }
  // Too few points for a segment: they are joined by straight lines.
  if (count < 4) {
    dc.Polyline(mapped);
    return;
  }
  // With the y axis flipped only the first segment is drawn, as line pieces
  // at t = 0, 0.02, ... in single precision (the last t is just below 1).
  float px[4];
  float py[4];
  for (int i = 0; i < 4; ++i) {
    px[i] = static_cast<float>(mapped[i].x);
    py[i] = static_cast<float>(mapped[i].y);
  }
  // The points are already mapped and counted in the drawn rectangle, so this calls the canvas
  // directly; the context's own MoveTo would map them a second time.
  dc.MoveTo(mapped[0]);
  for (float t = 0.0f; t <= 1.0f; t += 0.02f) {
    const float u = 1.0f - t;
    // The four weights sum to 1. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, so x values 0, 0, 8, 8
    // give 4.
    const float w0 = u * u * u;
    const float w1 = 3.0f * t * u * u;
    const float w2 = 3.0f * t * t * u;
    const float w3 = t * t * t;
    dc.LineTo({TruncateToInt(w0 * px[0] + w1 * px[1] + w2 * px[2] + w3 * px[3]),
               TruncateToInt(w0 * py[0] + w1 * py[1] + w2 * py[2] + w3 * py[3])});
  }
}

int32_t CContext::GetBkMode() {
  return dc.GetBkMode();
}

DeviceRect CContext::GetDrawnRect() {
  return drawnRect;
}

// Tracks mapped points only, so a pen's width reaches beyond the rectangle. The first point sets
// all four edges; otherwise the initial values would count as drawn. Pixels, pictures, hotspots
// and trackers are not included.
void CContext::ExtendDrawnRect(DevicePoint p) {
  if (!drawnRectValid) {
    drawnRect = {p.x, p.y, p.x, p.y};
    drawnRectValid = true;
    return;
  }
  drawnRect.left = std::min(drawnRect.left, p.x);
  drawnRect.right = std::max(drawnRect.right, p.x);
  drawnRect.top = std::min(drawnRect.top, p.y);
  drawnRect.bottom = std::max(drawnRect.bottom, p.y);
}

void CContext::ExtendDrawnRect(const DeviceRect& r) {
  ExtendDrawnRect(DevicePoint{r.left, r.top});
  ExtendDrawnRect(DevicePoint{r.right, r.bottom});
}

// Leaves the hollow brush, the red pen and copy mode selected on the canvas, so a caller who needs
// its own must select them again.
void CContext::DrawHotspot(Point p) {
  SelectHollowBrush();
  const DevicePoint c = Map(p);
  SelectPenEx(0, 0, 0x0000FF, 0, 0, 0);
  SetROP2(kRopCopyPen);
  // The radius follows the zoom, 20 pixels at zoom 2, and stops growing at 4000.
  const int64_t r = TruncateToInt(std::min(4000.0, transform.zoom * 10.0));
  dc.Ellipse({SaturateToInt(c.x + r), SaturateToInt(c.y + r), SaturateToInt(c.x - r), SaturateToInt(c.y - r)});
}

void CContext::DrawPicture(CSheetImage* picture, const WorldRect& r) {
  dc.DrawPicture(picture, Map({r.x1, r.y1}), Map({r.x2, r.y2}),
                 static_cast<uint32_t>(transform.orientation), printing);
}

void CContext::DrawTracker(const WorldRect& r) {
  const DevicePoint a = Map({r.x1, r.y1});
  const DevicePoint b = Map({r.x2, r.y2});
  // One pixel is added on each side before the tracker is built, so its frame lies around the
  // mapped rectangle.
  const RectTracker tracker({SaturateToInt(int64_t{a.x} - 1), SaturateToInt(int64_t{a.y} - 1),
                             SaturateToInt(int64_t{b.x} + 1), SaturateToInt(int64_t{b.y} + 1)},
                            RectTracker::kDottedLine | RectTracker::kResizeOutside);
  tracker.Draw(dc);
}
