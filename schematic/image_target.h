// The image a cairo context draws on, when a canvas may write its pixels
// itself: a 32-bit image drawn on without scaling, at a whole-pixel
// translation, clipped to whole-pixel rectangles.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "schematic/canvas.h"

struct ImageTarget {
  cairo_surface_t* surface = nullptr;
  cairo_matrix_t matrix{};
  uint32_t* pixels = nullptr;
  int32_t stride = 0;  // in pixels
  // The translation from device points to the image's pixels.
  int32_t dx = 0;
  int32_t dy = 0;
  // The surface's device offset, which cairo adds to what it is told.
  double offsetX = 0;
  double offsetY = 0;
  // The clip, in the image's pixels (right and bottom excluded).
  std::vector<DeviceRect> clip;

  // The clip in device points when it is one rectangle.
  std::optional<DeviceRect> OneRect() const;
};

// What `cr` draws on, when it is such an image.
std::optional<ImageTarget> InspectImageTarget(cairo_t* cr);

// The 32-bit image pixel of an opaque colour (0x00BBGGRR).
inline uint32_t OpaquePixel(COLORREF colour) {
  return 0xFF000000u | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}
