/*
 * Places, hit-tests and draws the eight grips around a box. HandleRect is the one source of grip
 * positions: Draw paints the boxes it returns and HitTest searches them, so a change to the layout
 * reaches both. HitTest's answer can go straight to SidesOf to learn which edges a drag moves.
 */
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

// Right and bottom edges exclusive, as a device rectangle has them.
bool Contains(const DeviceRect& r, DevicePoint p) {
  return r.left <= p.x && p.x < r.right && r.top <= p.y && p.y < r.bottom;
}

// Adds in 64 bits and clamps the result, so a rectangle near the integer limits does not wrap
// round.
DeviceRect Grown(const DeviceRect& r, int32_t by) {
  return {SaturateToInt(int64_t{r.left} - by), SaturateToInt(int64_t{r.top} - by),
          SaturateToInt(int64_t{r.right} + by), SaturateToInt(int64_t{r.bottom} + by)};
}

}  // namespace

// The middle (8) and a miss (-1) fall to the default and move no side.
RectTracker::Sides RectTracker::SidesOf(int32_t grip) {
  switch (grip) {
    case 0: return {true, true, false, false};
    case 1: return {false, true, true, false};
    case 2: return {false, false, true, true};
    case 3: return {true, false, false, true};
    case 4: return {false, true, false, false};
    case 5: return {false, false, true, false};
    case 6: return {false, false, false, true};
    case 7: return {true, false, false, false};
    default: return {false, false, false, false};
  }
}

// For a box 0,0 100,50 the top grip (4) has midX = (100 - 4) / 2 = 48: it is 48,0 52,4 inside and
// 48,-4 52,0 with kResizeOutside. Only the low three bits of `index` count.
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

// Grips are tried before the middle, as inside the box they overlap it. The last test leaves out
// the grips' margin, so with both styles (20,-3) above a 0,0 100,50 box gives -1.
int32_t RectTracker::HitTest(DevicePoint p) const {
  const int32_t outline = (style_ & kDottedLine) != 0 ? 1 : 0;
  const int32_t grips = (style_ & kResizeOutside) != 0 ? kHandleSize - 1 : 0;
  if (!Contains(Grown(rect_, grips + outline), p)) return -1;
  for (int i = 0; i < 8; ++i)
    if (Contains(HandleRect(i), p)) return i;
  return Contains(Grown(rect_, outline), p) ? kHitMiddle : -1;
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
  for (int i = 0; i < 8; ++i) {
    DeviceRect handle = HandleRect(i);
    // A shape drawn without a pen leaves its right and bottom edges, so grow
    // the box to fill the whole grip.
    ++handle.right;
    ++handle.bottom;
    canvas.Rectangle(handle);
  }
  canvas.RestoreState(saved);
}
