// Boxes a canvas fills and outlines later, together with the others of
// their pen, brush and raster operation, when no two of the boxes waiting
// share a pixel, so that the order they are drawn in cannot show. Dot
// matrices are drawn row by row: a box is taken when it lies wholly below
// the boxes taken so far, or right of those of the row being taken and
// below the rows before it.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "schematic/canvas.h"
#include "schematic/geometry.h"

class PendingBoxes {
 public:
  // A box's corner, width and height on the device.
  struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
  };
  // The boxes of one style, in the order they came.
  struct Group {
    CanvasPen pen;
    CanvasBrush brush;
    int rop = 0;
    std::vector<Box> boxes;
  };

  // Takes `box`, which touches the pixels of `touched` (right and bottom
  // excluded), in the style given; false, taking nothing, when it may share
  // a pixel with a box taken or its style would be one too many.
  bool Add(const CanvasPen& pen, const CanvasBrush& brush, int rop, const Box& box,
           const DeviceRect& touched);
  // Counts the pixels of `touched` as taken by a box drawn at once, while
  // boxes are taken; false, taking nothing, when one of those may share a
  // pixel with it.
  bool Reserve(const DeviceRect& touched);
  bool Empty() const { return used_ == 0; }
  std::span<const Group> Groups() const { return {groups_.data(), used_}; }
  // Forgets the boxes taken, keeping the storage.
  void Clear();

 private:
  static constexpr size_t kMaxGroups = 4;
  std::vector<Group> groups_;
  size_t used_ = 0;
  // The bottom of the rows before the one being taken, the bottom of that
  // row and the right end of its last box.
  int32_t rowsAbove_ = 0;
  int32_t rowBottom_ = 0;
  int32_t rowRight_ = 0;
};
