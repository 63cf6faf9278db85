/*
 * Draws frame records in order, reusing one copy per group graphic. CopyOf leaves the copy it
 * returns in last_, which Paint then moves for repeats. Copies are keyed by address, so Forget
 * must run when sources go, or a new graphic at an old address would get a stale copy.
 */
#include "schematic/frame_painter.h"

#include <typeinfo>

#include "schematic/draw_square.h"

FramePainter::FramePainter() = default;

FramePainter::~FramePainter() = default;

void FramePainter::Paint(const FrameGraphics& graphics, CContext& context, int32_t mode) {
  // The record drawn last, while what it left selected still holds.
  const FrameGraphic* previous = nullptr;
  for (const FrameGraphic& graphic : graphics) {
    if (graphic.object != nullptr) {
      if (graphic.IsMarker()) break;
      graphic.object->Draw(context, mode, 0, 1);
      // The object may have selected another pen or brush, so the next group graphic needs a full
      // Draw.
      previous = nullptr;
      continue;
    }
    if (previous != nullptr && graphic.LooksAs(*previous) && last_->box != nullptr) {
      last_->box->DrawShapeAt(context, graphic.offset);
      continue;
    }
    ObjectOf(graphic).Draw(context, mode, 0, 1);
    previous = &graphic;
  }
}

CDrawingObject& FramePainter::ObjectOf(const FrameGraphic& graphic) {
  if (graphic.object != nullptr) return *graphic.object;
  CDrawingObject& copy = *CopyOf(graphic.source).object;
  graphic.Dress(copy);
  return copy;
}

FramePainter::Copy& FramePainter::CopyOf(const CDrawingObject* source) {
  if (source != lastSource_) {
    Copy& copy = copies_[source];
    if (copy.object == nullptr) {
      copy.object = source->Clone();
      CDrawingObject& made = *copy.object;
      // An exact type match: a class derived from CDrawSquare keeps a null box and is drawn in
      // full each time.
      if (typeid(made) == typeid(CDrawSquare)) copy.box = static_cast<CDrawSquare*>(&made);
    }
    lastSource_ = source;
    // Map elements stay put when the table grows, so this pointer holds until Forget.
    last_ = &copy;
  }
  return *last_;
}

void FramePainter::Forget() {
  copies_.clear();
  lastSource_ = nullptr;
  last_ = nullptr;
}
