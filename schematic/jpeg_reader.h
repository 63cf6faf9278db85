// JPEG decoding through libjpeg into a picture's pixels. Colour and grey
// pictures are asked of the library as RGB; CMYK and YCCK ones as CMYK, which
// is then turned into RGB here (the library has no such conversion).
#pragma once

#include <cstddef>
#include <cstdint>

#include "schematic/pixel_image.h"
#include "schematic/picture_limits.h"

// False when the data is not a JPEG the library can decode, and for a JPEG
// whose header gives more pixels than `limit` allows (nothing is decoded
// then). Data that ends early still decodes: the missing rest reads as an
// end-of-image marker. When the failure comes after decoding started, `out`
// holds a picture of the JPEG's size with the rows decoded so far.
bool DecodeJpeg(const uint8_t* data, size_t size, CPixelImage& out, PixelLimit& limit);
inline bool DecodeJpeg(const uint8_t* data, size_t size, CPixelImage& out) {
  PixelLimit limit;
  return DecodeJpeg(data, size, out, limit);
}
