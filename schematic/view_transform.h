// The world-to-device mapping shared by the drawing context, the views and
// printing.
#pragma once

#include <cstdint>

#include "schematic/geometry.h"
#include "schematic/orientation.h"

struct ViewTransform {
  double zoom = 1.0;  // device pixels per world unit
  double scaleX = 1.0;
  double scaleY = 1.0;
  double originX = 0.0;  // the world point that maps to the device offset
  double originY = 0.0;
  int32_t orientation = 0;  // applied to points before scaling
  int32_t deviceOffsetX = 0;
  int32_t deviceOffsetY = 0;
  int32_t flipY = 0;     // non-zero: the device y axis points upward
  int32_t flipBase = 0;  // device pixels subtracted from a flipped y

  // The device point of a world point.
  void MapPoint(int32_t out[2], Point world) const;
  DevicePoint MapPoint(Point world) const;

  // The direction a text or symbol direction takes on the device under
  // `orientation`.
  int32_t MapDirection(int32_t direction) const;
};
