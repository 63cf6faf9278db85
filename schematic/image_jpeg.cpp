/*
 * Hands the JPEG bytes and the caller's pixel limit to DecodeJpeg.
 */
#include "schematic/image_jpeg.h"

#include "schematic/jpeg_reader.h"

bool CImageJpeg::Decode(const uint8_t* bytes, size_t size, CPixelImage& out,
                       PixelLimit& limit) const {
  return DecodeJpeg(bytes, size, out, limit);
}
