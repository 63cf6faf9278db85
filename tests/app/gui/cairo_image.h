// A window system's picture as a Cairo image, for the comparisons of
// tests/common.
#pragma once

#include <cairo.h>
#include <wx/image.h>

#include <cstdint>

namespace testing_support {

// The image's pixels as an opaque Cairo image; the caller destroys it.
inline cairo_surface_t* CairoImageOf(const wxImage& image) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.GetWidth(), image.GetHeight());
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      auto* pixel = reinterpret_cast<uint32_t*>(data + y * stride) + x;
      *pixel = (uint32_t{image.GetRed(x, y)} << 16) | (uint32_t{image.GetGreen(x, y)} << 8) | image.GetBlue(x, y);
    }
  cairo_surface_mark_dirty(surface);
  return surface;
}

}  // namespace testing_support
