// Builders of small pictures for the picture tests: PNG and JPEG files made
// with libpng and libjpeg, BMP files and enhanced metafiles made byte by
// byte, and reading of the checked-in fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "schematic/pixel_image.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

using Bytes = std::vector<uint8_t>;

// tests/fixtures/pictures/<name>
Bytes ReadFixture(const std::string& name);
std::string FixturePath(const std::string& name);

// A PNG of `width` × `height` from raw rows (as libpng wants them for the
// colour type and depth), with an optional palette, tRNS and gAMA chunk.
struct PngRecipe {
  int width = 1;
  int height = 1;
  int bitDepth = 8;
  int colourType = 2;
  bool interlaced = false;
  std::vector<Bytes> rows;
  std::vector<uint32_t> palette;  // 0xRRGGBB
  Bytes paletteAlpha;             // tRNS of a palette picture
  double gamma = 0;               // gAMA when not 0
};
Bytes MakePng(const PngRecipe& recipe);

// A JPEG from `components` bytes a pixel (1 grey, 3 RGB, 4 CMYK as stored,
// written with an Adobe marker).
Bytes MakeJpeg(int width, int height, int components, const Bytes& pixels, int quality = 100);

// A little-endian byte writer.
struct ByteWriter {
  Bytes bytes;
  ByteWriter& U8(uint8_t v);
  ByteWriter& U16(uint16_t v);
  ByteWriter& U32(uint32_t v);
  ByteWriter& I32(int32_t v) { return U32(uint32_t(v)); }
  ByteWriter& F32(float v);
  ByteWriter& Append(const Bytes& more);
};

// A 40-byte bitmap information header.
Bytes DibHeader(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression = 0,
                uint32_t sizeImage = 0, uint32_t colourCount = 0);
// A BMP file: file header, `info` (header and colour table), `pixels`.
Bytes MakeBmp(const Bytes& info, const Bytes& pixels);

// An enhanced metafile: a header with the given frame (hundredths of a
// millimetre) on a reference device of 100 pixels a millimetre... so that
// one logical unit of MM_TEXT is 0.01 mm and a frame of (0,0)-(w,h) pixels
// is (0,0)-(w,h) in frame units; records are appended, EOF added by Finish.
class EmfBuilder {
 public:
  EmfBuilder(int32_t width, int32_t height, uint16_t handles = 8);
  EmfBuilder& Record(uint32_t type, const Bytes& body);
  Bytes Finish();

 private:
  Bytes bytes_;
  uint32_t records_ = 1;
};

// An RGB24 surface filled white, and the colour of one of its pixels as
// 0xRRGGBB.
cairo_surface_t* WhiteSurface(int width, int height);
uint32_t SurfacePixel(cairo_surface_t* surface, int x, int y);

// A picture from rows of 0xRRGGBB values.
CPixelImage PixelsOf(const std::vector<std::vector<uint32_t>>& rows);

// Whether two colours differ by at most `tolerance` in every channel.
bool Near(uint32_t a, uint32_t b, int tolerance);
