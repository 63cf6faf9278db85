// The graphics of the frames a running model draws on its component.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "schematic/geometry.h"

class CDrawingObject;

// A graphic of the frames a running model draws: an object of the frame's
// own (a marker, a shape the model added, a group graphic given a text of
// the model's), or a graphic of a group drawn as the group holds it, but at
// its own offset and in its own line style and fill. A dot matrix draws
// tens of thousands of such graphics a frame, so they are kept as these
// plain records rather than as copies of the group graphic.
struct FrameGraphic {
  // The frame's own object, which the frame deletes; null for a graphic of
  // a group.
  CDrawingObject* object = nullptr;
  // The group graphic drawn; null for an object of the frame's own.
  const CDrawingObject* source = nullptr;
  Point offset;
  uint16_t lineStyle = 0;
  uint16_t fillStyle = 0;

  // The graphic is a frame marker: an object of the frame's own whose user
  // value is negative.
  bool IsMarker() const;
  // Both graphics draw the same group graphic in the same styles.
  bool LooksAs(const FrameGraphic& other) const {
    return source == other.source && lineStyle == other.lineStyle &&
           fillStyle == other.fillStyle;
  }
  // A graphic of the frame's own `owned`.
  static FrameGraphic Own(CDrawingObject* owned) {
    FrameGraphic graphic;
    graphic.object = owned;
    return graphic;
  }
  // For a graphic of a group: gives `copy`, a copy of the source, the
  // graphic's offset and styles.
  void Dress(CDrawingObject& copy) const;
  // For a graphic of a group: a new object that draws as the graphic does.
  std::unique_ptr<CDrawingObject> MakeObject() const;
};
using FrameGraphics = std::deque<FrameGraphic>;
