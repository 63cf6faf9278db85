// The resize tracker drawn around a selected box: a dotted outline and
// eight square grips.
#pragma once

#include <cstdint>

#include "schematic/canvas.h"

class RectTracker {
 public:
  static constexpr uint32_t kDottedLine = 2;
  static constexpr uint32_t kResizeOutside = 16;
  static constexpr int32_t kHandleSize = 4;

  RectTracker(const DeviceRect& rect, uint32_t style) : rect_(Normalized(rect)), style_(style) {}

  // Grip i in the order top-left, top-right, bottom-right, bottom-left, top,
  // right, bottom, left; outside the rectangle with kResizeOutside, else
  // inside it.
  DeviceRect HandleRect(int index) const;
  void Draw(Canvas& canvas) const;
  // What lies at `p`: grip 0-7 (the first in that order when grips
  // overlap), kHitMiddle inside the rectangle, or -1.
  int HitTest(DevicePoint p) const;

  static constexpr int kHitMiddle = 8;

 private:
  // Grip i as drawn: HandleRect with its right and bottom edges included.
  DeviceRect GripArea(int index) const;

  DeviceRect rect_;
  uint32_t style_;
};
