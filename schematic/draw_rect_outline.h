// The base of the sheet objects that are boxes: labels, texts, notes,
// rectangles, ellipses and pictures. The box is the rectangle spanned by
// point 1 and point 2 (in any order); it is resized by eight grips around it
// and moved by dragging its inside. The placement protocol that the box
// tools (rectangle, ellipse, note, picture) share is here too.
#pragma once

#include <cstdint>

#include "schematic/drawing_object.h"

class CDrawRectOutline : public CDrawingObject {
 public:
  using CDrawingObject::CDrawingObject;

  // Asks the views to repaint the box grown by 10, even when it is
  // degenerate; erasing the background when `flag` is not 0.
  void Invalidate(int32_t flag) override;
  // The resize tracker around the box.
  void DrawSelection(CContext& context) override;
  // The grip (0-7, the tracker's order) or body (11) of the box under `p`,
  // found in device pixels through the sheet's view transform; -1 elsewhere.
  int32_t HandleAt(Point p) const override;
  // Moves the sides a grip names by `delta` (the body moves all four) and
  // keeps which point is the left, right, top or bottom one.
  void MoveHandle(int32_t handle, Point& delta) override;
  int32_t HitCode(Point p) const override;

 protected:
  // The box placement protocol. A click anchors point 1; the next click (or
  // the release of a drag longer than 10 units in x or y) commits a copy,
  // selects it and makes a new selection editor the sheet's current tool,
  // which destroys this tool: nothing may touch it afterwards.
  bool PlaceBoxClick(Point snapped, Point raw);
  void PlaceBoxDragRelease(Point snapped, Point raw);
  // Restarts the placement; true (the tool stays) when it had begun.
  bool PlaceBoxFinish();
};
