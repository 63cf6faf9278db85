// Paints the frame a running model drew on its component. Graphics of groups
// are plain records (FrameGraphic); the painter keeps one copy of each group
// graphic, dressed in a record's offset and styles to draw it. A dot matrix
// draws one group thousands of times in a frame, mostly in one pen and fill:
// a box drawn again in the styles it was drawn in last is only moved, as
// the pen, brush and raster operation its Draw selected are still selected.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "schematic/frame_graphic.h"

class CContext;
class CDrawSquare;

class FramePainter {
 public:
  FramePainter();
  ~FramePainter();
  FramePainter(const FramePainter&) = delete;
  FramePainter& operator=(const FramePainter&) = delete;

  // Draws `graphics` from the front up to the first frame marker.
  void Paint(const FrameGraphics& graphics, CContext& context, int32_t mode);
  // What draws `graphic`: the frame's own object, or the kept copy of its
  // group graphic dressed as `graphic`.
  CDrawingObject& ObjectOf(const FrameGraphic& graphic);
  // Forgets the kept copies: for when the group graphics they copy go.
  void Forget();
  size_t KeptCopies() const { return copies_.size(); }

 private:
  struct Copy {
    std::unique_ptr<CDrawingObject> object;
    // The object, when it is a box that can be drawn again moved.
    CDrawSquare* box = nullptr;
  };
  // The kept copy of `source`, made the first time.
  Copy& CopyOf(const CDrawingObject* source);

  std::unordered_map<const CDrawingObject*, Copy> copies_;
  const CDrawingObject* lastSource_ = nullptr;
  Copy* last_ = nullptr;
};
