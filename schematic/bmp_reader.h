// Reader of device-independent bitmaps: BMP files and the bitmaps inside
// enhanced metafiles. Uncompressed 1-, 4-, 8-, 16- (5-5-5 or bit fields), 24- and
// 32-bit (bit fields too) pixels, rows bottom-up (positive height) or top-down
// (negative height), and run-length coded 4- and 8-bit pixels.
// Every size in the headers is checked against the bytes there are before it
// sizes an allocation or a read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "schematic/pixel_image.h"
#include "schematic/picture_limits.h"

// A BMP file: 14-byte file header, a 40-byte information header, the colour
// table, the pixels at the file header's offset. False for anything else, and
// for a bitmap whose header gives more pixels than `limit` allows.
bool ReadBmp(const uint8_t* bytes, size_t size, CPixelImage& out, PixelLimit& limit);
inline bool ReadBmp(const uint8_t* bytes, size_t size, CPixelImage& out) {
  PixelLimit limit;
  return ReadBmp(bytes, size, out, limit);
}

// A bitmap given as its information header with colour table (`info`, at
// least a 40-byte header) and its pixel bytes (`bits`).
bool DecodeDib(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize,
               CPixelImage& out, PixelLimit& limit);
inline bool DecodeDib(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize,
                      CPixelImage& out) {
  PixelLimit limit;
  return DecodeDib(info, infoSize, bits, bitsSize, out, limit);
}
