#include "schematic/rect_tracker.h"

namespace {

const CanvasPen& DottedPen() {
  static const CanvasPen pen{true, 1, 0, {1, 1}, true};
  return pen;
}

const CanvasPen& NullPen() {
  static const CanvasPen pen{false, 0, 0, {}, false};
  return pen;
}

const CanvasBrush& BlackBrush() {
  static const CanvasBrush brush{CanvasBrush::Kind::kSolid, 0, 0};
  return brush;
}

}  // namespace

DeviceRect RectTracker::HandleRect(int index) const {
  const bool outside = (style_ & kResizeOutside) != 0;
  const int32_t s = kHandleSize;
  const int32_t left = outside ? rect_.left - s : rect_.left;
  const int32_t right = outside ? rect_.right : rect_.right - s;
  const int32_t top = outside ? rect_.top - s : rect_.top;
  const int32_t bottom = outside ? rect_.bottom : rect_.bottom - s;
  const int32_t midX = rect_.left + (rect_.right - rect_.left - s) / 2;
  const int32_t midY = rect_.top + (rect_.bottom - rect_.top - s) / 2;
  static constexpr int kCorner[8][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 0}, {2, 1}, {1, 2}, {0, 1}};
  const int (&c)[2] = kCorner[index & 7];
  const int32_t x = c[0] == 0 ? left : c[0] == 1 ? midX : right;
  const int32_t y = c[1] == 0 ? top : c[1] == 1 ? midY : bottom;
  return {x, y, x + s, y + s};
}

void RectTracker::Draw(Canvas& canvas) const {
  const int saved = canvas.SaveState();
  canvas.SetROP2(kRopCopyPen);
  if (style_ & kDottedLine) {
    canvas.SelectPen(DottedPen());
    canvas.SelectBrush(Canvas::StockHollowBrush());
    canvas.Rectangle(rect_);
  }
  canvas.SelectPen(NullPen());
  canvas.SelectBrush(BlackBrush());
  for (int i = 0; i < 8; ++i) canvas.Rectangle(GripArea(i));
  canvas.RestoreState(saved);
}

DeviceRect RectTracker::GripArea(int index) const {
  DeviceRect grip = HandleRect(index);
  // A shape drawn without a pen leaves its right and bottom edges, so grow
  // the box to fill the whole grip.
  ++grip.right;
  ++grip.bottom;
  return grip;
}

int RectTracker::HitTest(DevicePoint p) const {
  const auto contains = [p](const DeviceRect& r) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
  };
  for (int i = 0; i < 8; ++i)
    if (contains(GripArea(i))) return i;
  return contains(rect_) ? kHitMiddle : -1;
}
