/*
 * Clones a source drawing object under this graphic's own offset and styles, and tells markers by
 * negative user data.
 */
#include "schematic/frame_graphic.h"

#include "schematic/drawing_object.h"

bool FrameGraphic::IsMarker() const {
  return object != nullptr && reinterpret_cast<intptr_t>(object->userData) < 0;
}

void FrameGraphic::Dress(CDrawingObject& copy) const {
  copy.offset = offset;
  copy.SetLineStyleIndex(lineStyle);
  copy.SetFillStyleIndex(fillStyle);
}

std::unique_ptr<CDrawingObject> FrameGraphic::MakeObject() const {
  // Requires a non-null source; only the clone is restyled.
  std::unique_ptr<CDrawingObject> made = source->Clone();
  Dress(*made);
  return made;
}
