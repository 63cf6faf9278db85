/*
 * Keeps the device-context state that backends read through state() and leaves the drawing itself
 * to their virtual methods. The setters here return the old value so that a caller can put it
 * back; SaveState and RestoreState do the same for the whole state. Pens, brushes and fonts are
 * held as pointers, so a saved state needs its objects alive until it is restored.
 */
#include "schematic/canvas.h"

#include "schematic/word_lists.h"

Canvas::Canvas()
    : state_{&StockBlackPen(), &StockWhiteBrush(), nullptr, {}, {}, 0, kAlignLeft | kAlignTop,
             kBkOpaque, kRopCopyPen} {}

Canvas::~Canvas() = default;

int Canvas::SaveState() {
  saved_.push_back(state_);
  return static_cast<int>(saved_.size());
}

void Canvas::RestoreState(int saved) {
  // A number outside the saved stack changes nothing. With three states saved, RestoreState(2)
  // brings back the second and leaves one on the stack.
  if (saved < 1 || saved > static_cast<int>(saved_.size())) return;
  state_ = saved_[saved - 1];
  saved_.resize(saved - 1);
}

COLORREF Canvas::SetTextColor(COLORREF colour) {
  const COLORREF previous = state_.textColour;
  state_.textColour = colour;
  return previous;
}

uint32_t Canvas::SetTextAlign(uint32_t flags) {
  const uint32_t previous = state_.textAlign;
  state_.textAlign = flags;
  return previous;
}

int Canvas::SetBkMode(int mode) {
  const int previous = state_.bkMode;
  state_.bkMode = mode;
  return previous;
}

int Canvas::SetROP2(int mode) {
  const int previous = state_.rop2;
  state_.rop2 = mode;
  return previous;
}

const CanvasPen& Canvas::StockBlackPen() {
  static const CanvasPen pen{true, 1, 0, {}, true};
  return pen;
}

const CanvasBrush& Canvas::StockWhiteBrush() {
  static const CanvasBrush brush;
  return brush;
}

const CanvasBrush& Canvas::StockHollowBrush() {
  static const CanvasBrush brush{CanvasBrush::Kind::kHollow, 0, 0};
  return brush;
}

const LogFont& Canvas::StockFont() {
  static const LogFont font = [] {
    LogFont f;
    f.lfHeight = 16;
    f.lfWeight = 400;
    f.SetFaceName(DefaultFontFace);
    return f;
  }();
  return font;
}

void Canvas::LineTo(DevicePoint p) {
  DrawLine(state_.position, p);
  state_.position = p;
}
