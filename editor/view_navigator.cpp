#include "editor/view_navigator.h"

#include <algorithm>
#include <cmath>

namespace {

int32_t Truncate(double value) { return static_cast<int32_t>(value); }

// The margin around the page: a tenth of its size, truncated.
int32_t Margin(int32_t pageSize) { return Truncate(pageSize / 10.0); }

// The world size a window dimension shows, truncated.
int32_t VisibleSize(int32_t clientSize, double zoom) { return Truncate(clientSize / zoom); }

ScrollBarSetting Bar(int32_t pageSize, int32_t clientSize, double zoom, double origin) {
  const int32_t margin = Margin(pageSize);
  return {0, pageSize + 2 * margin, Truncate(clientSize / zoom), Truncate(origin) + margin};
}

// The origin after a scroll request, or false for a request that does
// nothing. A line is a fifth and a page four fifths of the visible size.
bool ScrolledOrigin(int32_t code, int32_t thumbPosition, double origin, int32_t visible,
                    int32_t margin, double& out) {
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
      out = thumbPosition - margin;
      return true;
    default:
      return false;
  }
}

}  // namespace

bool CViewNavigator::SetViewOrigin(ViewTransform& transform, const ViewPort& port, double x,
                                   double y, bool force) {
  const int32_t vw = VisibleSize(port.clientWidth, transform.zoom);
  const int32_t vh = VisibleSize(port.clientHeight, transform.zoom);
  const int32_t mx = Margin(port.pageWidth);
  const int32_t my = Margin(port.pageHeight);
  if (vw + x > port.pageWidth + mx) x = port.pageWidth + mx - vw;
  if (vh + y > port.pageHeight + my) y = port.pageHeight + my - vh;
  // The lower clamp wins when the window shows more than the page and both
  // margins.
  x = std::max(x, static_cast<double>(-mx));
  y = std::max(y, static_cast<double>(-my));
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
  double origin = 0;
  if (horizontal) {
    if (!ScrolledOrigin(code, thumbPosition, transform.originX,
                        VisibleSize(port.clientWidth, transform.zoom), Margin(port.pageWidth),
                        origin))
      return false;
    SetViewOrigin(transform, port, origin, Truncate(transform.originY), false);
  } else {
    if (!ScrolledOrigin(code, thumbPosition, transform.originY,
                        VisibleSize(port.clientHeight, transform.zoom), Margin(port.pageHeight),
                        origin))
      return false;
    SetViewOrigin(transform, port, Truncate(transform.originX), origin, false);
  }
  return true;
}

ScrollBarSetting CViewNavigator::HorizontalBar(const ViewTransform& transform,
                                               const ViewPort& port) {
  return Bar(port.pageWidth, port.clientWidth, transform.zoom, transform.originX);
}

ScrollBarSetting CViewNavigator::VerticalBar(const ViewTransform& transform,
                                             const ViewPort& port) {
  return Bar(port.pageHeight, port.clientHeight, transform.zoom, transform.originY);
}
