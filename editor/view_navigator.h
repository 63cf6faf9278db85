// Zoom and scrolling of a schematic view: where the view's origin may go for
// a page, the objects on it and a window size, what the scroll bars show,
// what each scroll request and each zoom step does. The view applies the
// results to its window; everything here is plain arithmetic on the current
// transform.
//
// The view reaches the page with a margin of a tenth of its size on every
// side, and every object with the same margin: an object put off the page
// (placed there, dragged there, read from a file) can always be scrolled
// into sight, at every zoom.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "schematic/geometry.h"
#include "schematic/view_transform.h"

// The window and page sizes the rules depend on, and where the objects lie.
struct ViewPort {
  int32_t clientWidth = 0;  // pixels
  int32_t clientHeight = 0;
  int32_t pageWidth = 0;  // world units
  int32_t pageHeight = 0;
  // The box of the corner points of the sheet's objects; none without
  // objects.
  std::optional<WorldRect> objects = std::nullopt;
};

// One scroll bar: range minimum..maximum (inclusive), the page shown and the
// position of the page's start.
struct ScrollBarSetting {
  int32_t minimum = 0;
  int32_t maximum = 0;
  int32_t page = 0;
  int32_t position = 0;

  bool operator==(const ScrollBarSetting&) const = default;
};

// Scroll requests, numbered as the scroll bars send them.
enum ScrollCode : int32_t {
  kScrollLineUp = 0,
  kScrollLineDown = 1,
  kScrollPageUp = 2,
  kScrollPageDown = 3,
  kScrollThumbPosition = 4,
  kScrollThumbTrack = 5,
  kScrollTop = 6,
  kScrollBottom = 7,
  kScrollEnd = 8,
};

// Zoom steps act only while the result stays inside these bounds.
inline constexpr double kZoomStep = 1.3;
inline constexpr double kZoomInLimit = 40.0;
inline constexpr double kZoomOutLimit = 0.25;

class CViewNavigator {
 public:
  // Clamps (x, y) so that the view stays within the page and the objects,
  // each with its margin, makes it the origin and answers true when the
  // origin or the zoom changed since the scroll bars were last set (or
  // `force`): the caller then sets the bars and repaints.
  bool SetViewOrigin(ViewTransform& transform, const ViewPort& port, double x, double y,
                     bool force);
  // Sets the zoom and re-clamps the origin for it.
  void SetZoom(ViewTransform& transform, const ViewPort& port, double zoom);
  // Scrolls so that world point `p` shows at device point `d`.
  void ScrollPointTo(ViewTransform& transform, const ViewPort& port, Point p, DevicePoint d);
  // One zoom step in or out keeping `lastPoint` (the world point of the last
  // mouse event) where it shows; before any mouse event (NaN) the world
  // point in the middle of the window stays. False when the step would leave
  // the zoom bounds: nothing changes.
  bool Zoom(ViewTransform& transform, const ViewPort& port, Point lastPoint, bool in);
  // Acts on a scroll request of the horizontal or vertical bar with the
  // bar's thumb position; false for the requests that do nothing.
  bool Scroll(ViewTransform& transform, const ViewPort& port, bool horizontal, int32_t code,
              int32_t thumbPosition);

  // The bars cover what the view reaches. A view left outside it by an edit
  // (the object it showed deleted or moved back onto the page) stays where
  // it is until it is scrolled, and the bars cover it too meanwhile.
  static ScrollBarSetting HorizontalBar(const ViewTransform& transform, const ViewPort& port);
  static ScrollBarSetting VerticalBar(const ViewTransform& transform, const ViewPort& port);
  // The zoom one step in or out would give, or 0 when that step is refused.
  static double NextZoom(double zoom, bool in);

  double scrollZoom() const { return scrollZoom_; }

 private:
  // The zoom in force when the scroll bars were last set.
  double scrollZoom_ = std::numeric_limits<double>::quiet_NaN();
};
