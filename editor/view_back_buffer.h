// The back buffer of the schematic views: one image for the whole program,
// painted first and then copied to the window, so that repaints do not
// flicker. It is made again, at exactly the size asked, only when an area
// is wider or taller than the image; an area over 0x400000 pixels is
// painted directly on the window.
#pragma once

#include <cairo.h>

#include <cstdint>

inline constexpr int64_t kMaxBackBufferPixels = 0x400000;

class CViewBackBuffer {
 public:
  CViewBackBuffer() = default;
  ~CViewBackBuffer();
  CViewBackBuffer(const CViewBackBuffer&) = delete;
  CViewBackBuffer& operator=(const CViewBackBuffer&) = delete;

  // The image to paint an area of width x height pixels into, its top-left
  // corner at the image's (0, 0); null when the area is painted directly.
  cairo_surface_t* Acquire(int32_t width, int32_t height);

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }

 private:
  cairo_surface_t* image_ = nullptr;
  int32_t width_ = 0;
  int32_t height_ = 0;
};
