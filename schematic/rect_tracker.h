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
  // HitTest's answer inside the rectangle but on no grip.
  static constexpr int32_t kHitMiddle = 8;

  // The sides of a rectangle that a grip moves.
  struct Sides {
    bool left, top, right, bottom;
  };
  // The sides grip i (HandleRect's order) moves; none for any other value.
  static Sides SidesOf(int32_t grip);

  RectTracker(const DeviceRect& rect, uint32_t style) : rect_(Normalized(rect)), style_(style) {}

  // Grip i in the order top-left, top-right, bottom-right, bottom-left, top,
  // right, bottom, left; outside the rectangle with kResizeOutside, else
  // inside it.
  DeviceRect HandleRect(int index) const;
  // The part under device point p: a grip 0-7 in HandleRect's order,
  // kHitMiddle inside the rectangle or on its outline, -1 elsewhere (also
  // between the grips outside the rectangle).
  int32_t HitTest(DevicePoint p) const;
  void Draw(Canvas& canvas) const;

 private:
  DeviceRect rect_;
  uint32_t style_;
};
