#include "editor/view_navigator.h"

#include <algorithm>
#include <cmath>

namespace {

int32_t Truncate(double value) { return static_cast<int32_t>(value); }

// The margin around the page: a tenth of its size, truncated.
int32_t Margin(int32_t pageSize) { return Truncate(pageSize / 10.0); }

// The world size a window dimension shows, truncated.
int32_t VisibleSize(int32_t clientSize, double zoom) { return Truncate(clientSize / zoom); }

// What the view reaches along one axis, in whole units: the page and the
// objects, each with the page's margin.
struct Reach {
  int32_t low = 0;
  int32_t high = 0;
};

Reach AxisReach(int32_t pageSize, std::optional<double> objectsLow, std::optional<double> objectsHigh) {
  const int32_t margin = Margin(pageSize);
  Reach reach{-margin, pageSize + margin};
  if (objectsLow)
    reach.low = std::min(reach.low, static_cast<int32_t>(std::floor(*objectsLow)) - margin);
  if (objectsHigh)
    reach.high = std::max(reach.high, static_cast<int32_t>(std::ceil(*objectsHigh)) + margin);
  return reach;
}

Reach HorizontalReach(const ViewPort& port) {
  if (!port.objects) return AxisReach(port.pageWidth, std::nullopt, std::nullopt);
  return AxisReach(port.pageWidth, port.objects->x1, port.objects->x2);
}

Reach VerticalReach(const ViewPort& port) {
  if (!port.objects) return AxisReach(port.pageHeight, std::nullopt, std::nullopt);
  return AxisReach(port.pageHeight, port.objects->y1, port.objects->y2);
}

// The origin brought into the reach: the window's far edge no further than
// the reach's, then its near edge no nearer (the lower clamp wins when the
// window shows more than the whole reach).
double Clamp(double origin, int32_t visible, const Reach& reach) {
  if (visible + origin > reach.high) origin = reach.high - visible;
  return std::max(origin, static_cast<double>(reach.low));
}

// The span a scroll bar covers: the reach, and the view itself while it
// lies outside the places the reach lets it take.
Reach BarSpan(Reach reach, int32_t visible, double origin) {
  const int32_t o = Truncate(origin);
  if (o < reach.low) reach.low = o;
  if (o > std::max(reach.low, reach.high - visible)) reach.high = o + visible;
  return reach;
}

ScrollBarSetting Bar(const Reach& reach, int32_t clientSize, double zoom, double origin) {
  const int32_t visible = VisibleSize(clientSize, zoom);
  const Reach span = BarSpan(reach, visible, origin);
  return {0, span.high - span.low, visible, Truncate(origin) - span.low};
}

// The origin after a scroll request, or false for a request that does
// nothing. A line is a fifth and a page four fifths of the visible size;
// the thumb's position counts from the bar's start, `barStart`.
bool ScrolledOrigin(int32_t code, int32_t thumbPosition, double origin, int32_t visible,
                    int32_t barStart, double& out) {
  const int32_t o = Truncate(origin);
  switch (code) {
    case kScrollLineUp:
      out = o - (visible * 20) / 100;
      return true;
    case kScrollLineDown:
      out = o + (visible * 20) / 100;
      return true;
    case kScrollPageUp:
      out = o - (visible * 16) / 20;
      return true;
    case kScrollPageDown:
      out = o + (visible * 16) / 20;
      return true;
    case kScrollThumbPosition:
    case kScrollThumbTrack:
      out = thumbPosition + barStart;
      return true;
    default:
      return false;
  }
}

}  // namespace

bool CViewNavigator::SetViewOrigin(ViewTransform& transform, const ViewPort& port, double x,
                                   double y, bool force) {
  x = Clamp(x, VisibleSize(port.clientWidth, transform.zoom), HorizontalReach(port));
  y = Clamp(y, VisibleSize(port.clientHeight, transform.zoom), VerticalReach(port));
  bool changed = force || std::fabs(x - transform.originX) >= .001 ||
                 std::fabs(y - transform.originY) >= .001 || transform.zoom != scrollZoom_;
  if (changed) {
    transform.originX = x;
    transform.originY = y;
  }
  scrollZoom_ = transform.zoom;
  return changed;
}

void CViewNavigator::SetZoom(ViewTransform& transform, const ViewPort& port, double zoom) {
  transform.zoom = zoom;
  SetViewOrigin(transform, port, transform.originX, transform.originY, false);
}

void CViewNavigator::ScrollPointTo(ViewTransform& transform, const ViewPort& port, Point p,
                                   DevicePoint d) {
  SetViewOrigin(transform, port, p.x - (d.x - transform.deviceOffsetX) / transform.zoom,
                p.y - (d.y - transform.deviceOffsetY) / transform.zoom, false);
}

double CViewNavigator::NextZoom(double zoom, bool in) {
  const double next = in ? zoom * kZoomStep : zoom / kZoomStep;
  if (in ? next < kZoomInLimit : next > kZoomOutLimit) return next;
  return 0;
}

bool CViewNavigator::Zoom(ViewTransform& transform, const ViewPort& port, Point lastPoint,
                          bool in) {
  const double next = NextZoom(transform.zoom, in);
  if (next == 0) return false;
  Point keep = lastPoint;
  if (std::isnan(keep.x) || std::isnan(keep.y))
    keep = {port.clientWidth / 2 / transform.zoom + transform.originX,
            port.clientHeight / 2 / transform.zoom + transform.originY};
  const DevicePoint d = transform.MapPoint(keep);
  SetZoom(transform, port, next);
  ScrollPointTo(transform, port, keep, d);
  return true;
}

bool CViewNavigator::Scroll(ViewTransform& transform, const ViewPort& port, bool horizontal,
                            int32_t code, int32_t thumbPosition) {
  const double current = horizontal ? transform.originX : transform.originY;
  const int32_t visible =
      VisibleSize(horizontal ? port.clientWidth : port.clientHeight, transform.zoom);
  const Reach span =
      BarSpan(horizontal ? HorizontalReach(port) : VerticalReach(port), visible, current);
  double origin = 0;
  if (!ScrolledOrigin(code, thumbPosition, current, visible, span.low, origin)) return false;
  if (horizontal)
    SetViewOrigin(transform, port, origin, Truncate(transform.originY), false);
  else
    SetViewOrigin(transform, port, Truncate(transform.originX), origin, false);
  return true;
}

ScrollBarSetting CViewNavigator::HorizontalBar(const ViewTransform& transform,
                                               const ViewPort& port) {
  return Bar(HorizontalReach(port), port.clientWidth, transform.zoom, transform.originX);
}

ScrollBarSetting CViewNavigator::VerticalBar(const ViewTransform& transform,
                                             const ViewPort& port) {
  return Bar(VerticalReach(port), port.clientHeight, transform.zoom, transform.originY);
}
