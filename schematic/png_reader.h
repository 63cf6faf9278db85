// PNG decoding through libpng into a picture's pixels: 16-bit samples are cut
// to 8 bits, alpha is dropped (not blended), palette and grey pictures become
// RGB, and the gamma is corrected for a screen gamma of 2.2.
#pragma once

#include <cstddef>
#include <cstdint>

#include "schematic/pixel_image.h"
#include "schematic/picture_limits.h"

// False for anything that is not a whole, valid PNG, and for a PNG whose
// header gives more pixels than `limit` allows (nothing is decoded then).
// When the failure comes after the header was read, `out` holds a picture of
// the PNG's size with the rows decoded so far.
bool DecodePng(const uint8_t* data, size_t size, CPixelImage& out, PixelLimit& limit);
inline bool DecodePng(const uint8_t* data, size_t size, CPixelImage& out) {
  PixelLimit limit;
  return DecodePng(data, size, out, limit);
}
