// Decoding of BMP, PNG and JPEG pictures: known pixels of good files, clean
// refusal of malformed ones.
#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>

#include "pictures_fixtures.h"
#include "schematic/bmp_reader.h"
#include "schematic/jpeg_reader.h"
#include "schematic/png_reader.h"

namespace {

using Decoder = std::function<bool(const uint8_t*, size_t, CPixelImage&)>;
using Rows = std::vector<std::vector<uint32_t>>;

// Colours are 0xRRGGBB and the top row comes first, whatever the row order in the file. The BMP
// and PNG "six" fixtures all hold this 3 × 2 picture.
const Rows kSix = {{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFFFF, 0x000000, 0x808080}};

// Compares the size before any pixel, so that the loops stay inside the image. A failed ASSERT
// only returns from this helper, and the calling test goes on with its next case. `rows` must hold
// at least one row, because the width is taken from rows[0].
void ExpectPixels(const CPixelImage& image, const Rows& rows, int tolerance,
                  const std::string& name) {
  ASSERT_EQ(image.Height(), int(rows.size())) << name;
  ASSERT_EQ(image.Width(), int(rows[0].size())) << name;
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      EXPECT_TRUE(Near(image.Pixel(int(x), int(y)), rows[y][x], tolerance))
          << name << " pixel " << x << "," << y << std::hex << " is " << image.Pixel(int(x), int(y))
          << " not " << rows[y][x];
}

struct GoodCase {
  std::string name;
  Bytes bytes;
  Rows expected;
  // 0 demands exact colours. JPEG cases and the gamma-corrected PNG need some room for rounding.
  int tolerance;
};

// Carries no expected pixels: a malformed file only has to make its decoder return false.
struct BadCase {
  std::string name;
  Bytes bytes;
};

// Overwrites bytes in a copy and keeps the length, so the caller's good file can serve for many
// cases. The patch must fit: Patched(good, 10, {53, 0, 0, 0}) replaces bytes 10 to 13. Checksums
// are not recomputed here.
Bytes Patched(Bytes bytes, size_t at, const Bytes& with) {
  std::copy(with.begin(), with.end(), bytes.begin() + long(at));
  return bytes;
}

// Copies the first n bytes into a vector of their own, so that a read past the cut leaves the
// allocation and a sanitizer can notice it. n must not exceed the size.
Bytes Prefix(const Bytes& bytes, size_t n) { return Bytes(bytes.begin(), bytes.begin() + long(n)); }

// The decoders with their default pixel limit.
bool Bmp(const uint8_t* data, size_t size, CPixelImage& out) { return ReadBmp(data, size, out); }
// A Decoder is called with three arguments, while the limit tests pass a fourth. The wrapper makes
// the three-argument call, because a plain function pointer does not carry default arguments.
bool Png(const uint8_t* data, size_t size, CPixelImage& out) { return DecodePng(data, size, out); }
bool Jpeg(const uint8_t* data, size_t size, CPixelImage& out) { return DecodeJpeg(data, size, out); }

// Every shorter copy of a good file decodes or is refused, and never reads
// outside its bytes (the sanitizers watch).
void DecodeEveryPrefix(const Decoder& decode, const Bytes& bytes) {
  // Runs from the empty prefix to one byte short of the whole file. Each step copies and decodes
  // again, so the work grows with the square of the file size; use small files.
  for (size_t n = 0; n < bytes.size(); ++n) {
    const Bytes part = Prefix(bytes, n);
    CPixelImage image;
    // The result is dropped on purpose, since a cut file may rightly decode: a JPEG that ends
    // inside its scan does.
    decode(part.data(), part.size(), image);
  }
}

// --- BMP -------------------------------------------------------------------

Bytes Palette(std::initializer_list<uint32_t> colours) {
  // With the low byte first, 0x112233 becomes 33 22 11 00, the blue, green, red, reserved order of
  // a BMP colour table. The bit-field cases use the same function to write their three channel
  // masks.
  ByteWriter w;
  for (uint32_t c : colours) w.U32(c);
  return w.bytes;
}

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// 2 × 2 pixels, 24-bit, rows padded to 8 bytes.
const Bytes kPixels24 = {0, 0, 255, 0, 255, 0, 0, 0, /**/ 255, 0, 0, 255, 255, 255, 0, 0};

TEST(BmpReader, DecodesGoodFiles) {
  // Seventeen grey steps, each i × 255 / 16 rounded to nearest: step 7 is 111.6, so 0x70, and step
  // 9 is 143.4, so 0x8F.
  const Rows grad = {{0x000000, 0x101010, 0x202020, 0x303030, 0x404040, 0x505050, 0x606060,
                      0x707070, 0x808080, 0x8F8F8F, 0x9F9F9F, 0xAFAFAF, 0xBFBFBF, 0xCFCFCF,
                      0xDFDFDF, 0xEFEFEF, 0xFFFFFF}};
  constexpr uint32_t B = 0x000000, W = 0xFFFFFF;
  // Nine pixels at one bit each, so the last pixel of a row falls into a second byte.
  const Rows bits = {{B, W, B, B, W, W, B, B, B}, {W, B, W, W, B, B, W, W, W}};
  // The 4-bit codes fill the bottom row first: 02 12 alternates indices 1 and 2 twice, and 00 03
  // 12 10 adds the literals 1, 2, 1. 00 00 ends the row, 00 02 02 00 moves two pixels right, 02 00
  // writes index 0 twice, and 00 01 ends the picture. In the 5-6-5 case the bytes 10 84 make
  // 0x8410, that is red 16, green 32, blue 16. Repeating the top bits gives 128 + 4 = 0x84 for red
  // and blue, and 128 + 2 = 0x82 for green.
  const std::vector<GoodCase> cases = {
      {"24-bit", ReadFixture("six24.bmp"), kSix, 0},
      {"4-bit palette", ReadFixture("six4bit.bmp"), kSix, 0},
      {"1-bit", ReadFixture("bits1.bmp"), bits, 0},
      {"8-bit palette", ReadFixture("grad8raw.bmp"), grad, 0},
      {"8-bit run-length coded", ReadFixture("grad8rle.bmp"), grad, 0},
      // Runs, a literal run, end of row, a move, end of picture; pixels
      // never written stay black.
      {"4-bit run-length coded",
       MakeBmp(Concat(DibHeader(5, 2, 4, 2, 16, 3), Palette({0x111111, 0x222222, 0x333333})),
               {0x02, 0x12, 0x00, 0x03, 0x12, 0x10, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00, 0x02, 0x00,
                0x00, 0x01}),
       {{0x000000, 0x000000, 0x111111, 0x111111, 0x000000},
        {0x222222, 0x333333, 0x222222, 0x333333, 0x222222}},
       0},
      // A literal run cut short by the end of the data ends the picture.
      {"cut run-length codes",
       MakeBmp(Concat(DibHeader(3, 1, 8, 1, 4, 2), Palette({0x111111, 0x222222})),
               {0x01, 0x01, 0x00, 0x05}),
       {{0x222222, 0x000000, 0x000000}},
       0},
      // Bottom row first in the file.
      {"24-bit bottom-up",
       MakeBmp(DibHeader(2, 2, 24), kPixels24),
       {{0x0000FF, 0xFFFFFF}, {0xFF0000, 0x00FF00}},
       0},
      {"24-bit top-down",
       MakeBmp(DibHeader(2, -2, 24), kPixels24),
       {{0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFFFF}},
       0},
      {"32-bit",
       MakeBmp(DibHeader(2, 1, 32), {0x10, 0x20, 0x30, 0xFF, 0x40, 0x50, 0x60, 0}),
       {{0x302010, 0x605040}},
       0},
      {"16-bit 5-5-5",
       MakeBmp(DibHeader(2, 1, 16), {0x00, 0x7C, 0x1F, 0x00}),
       {{0xFF0000, 0x0000FF}},
       0},
      // Bit fields: the three masks follow the 40-byte header. 5-6-5 pixels
      // widen each channel by repeating its bits; 32-bit ones may keep their
      // channels anywhere.
      {"16-bit 5-6-5 bit fields",
       MakeBmp(Concat(DibHeader(3, 1, 16, 3), Palette({0xF800, 0x07E0, 0x001F})),
               {0x00, 0xF8, 0xE0, 0x07, 0x10, 0x84, 0, 0}),
       {{0xFF0000, 0x00FF00, 0x848284}},
       0},
      {"32-bit bit fields",
       MakeBmp(Concat(DibHeader(2, 1, 32, 3), Palette({0x0000FF00, 0x00FF0000, 0xFF000000})),
               {0x00, 0x11, 0x22, 0x33, 0xAA, 0x12, 0x34, 0x56}),
       {{0x112233, 0x123456}},
       0},
      // Two colours in the table; index 2 has none and shows black.
      {"short colour table",
       MakeBmp(Concat(DibHeader(3, 1, 8, 0, 0, 2), Palette({0x112233, 0x445566})), {1, 0, 2, 0}),
       {{0x445566, 0x112233, 0x000000}},
       0},
  };
  for (const GoodCase& c : cases) {
    CPixelImage image;
    // Stops the test at a refused file, as there would be no image to compare. The name tells
    // which case it was.
    ASSERT_TRUE(ReadBmp(c.bytes.data(), c.bytes.size(), image)) << c.name;
    ExpectPixels(image, c.expected, c.tolerance, c.name);
  }
}

TEST(BmpReader, RefusesMalformedFiles) {
  // The first test decodes these same bytes, so a refusal below comes from the change a case
  // makes. The file has 14 bytes of file header, 40 of picture header and two rows of 8 bytes.
  const Bytes good = MakeBmp(DibHeader(2, 2, 24), kPixels24);
  // The numbers sit close to the rule they break. Pixel offset 53 is one less than 14 + 40. An
  // image size of 8 is half of what two rows need, and a height of 3 needs 24 bytes where 16 are
  // present. INT32_MIN has no positive counterpart in 32 bits, so a reader cannot simply negate it
  // to get the row count of a top-down picture.
  const std::vector<BadCase> cases = {
      {"empty", {}},
      {"file header only", Prefix(good, 14)},
      {"not BM", Patched(good, 0, {'B', 'A'})},
      {"pixel offset inside the headers", Patched(good, 10, {53, 0, 0, 0})},
      {"pixel offset past the end", Patched(good, 10, {0xFF, 0xFF, 0, 0})},
      {"core header", Patched(good, 14, {12, 0, 0, 0})},
      {"version 5 header", Patched(good, 14, {124, 0, 0, 0})},
      {"zero width", MakeBmp(DibHeader(0, 2, 24), kPixels24)},
      {"zero height", MakeBmp(DibHeader(2, 0, 24), kPixels24)},
      {"negative width", MakeBmp(DibHeader(-2, 2, 24), kPixels24)},
      {"2-bit pixels", MakeBmp(DibHeader(2, 2, 2), kPixels24)},
      {"run-length coded without its size", MakeBmp(DibHeader(2, 2, 8, 1), kPixels24)},
      {"run-length coded top-down", MakeBmp(DibHeader(2, -2, 8, 1, 16), kPixels24)},
      {"run-length coded 24-bit", MakeBmp(DibHeader(2, 2, 24, 1, 16), kPixels24)},
      {"bit fields without their masks", MakeBmp(DibHeader(2, 2, 32, 3, 16), kPixels24)},
      {"image size past the end", MakeBmp(DibHeader(2, 2, 24, 0, 1000), kPixels24)},
      {"image size short of the rows", MakeBmp(DibHeader(2, 2, 24, 0, 8), kPixels24)},
      {"colour table past the pixel offset", MakeBmp(DibHeader(2, 2, 8, 0, 0, 1000), kPixels24)},
      {"rows past the end", MakeBmp(DibHeader(2, 3, 24), kPixels24)},
      {"huge size, tiny file", MakeBmp(DibHeader(100000, 100000, 24), kPixels24)},
      {"run-length coded, huge size, tiny data",
       MakeBmp(DibHeader(20000, 20000, 8, 1, 16), Bytes{0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"wider than a surface", MakeBmp(DibHeader(40000, 1, 1), Bytes(5000))},
      {"most negative height", MakeBmp(DibHeader(2, INT32_MIN, 24), kPixels24)},
  };
  for (const BadCase& c : cases) {
    CPixelImage image;
    // EXPECT rather than ASSERT, so that one wrongly accepted file does not hide the cases after
    // it.
    EXPECT_FALSE(ReadBmp(c.bytes.data(), c.bytes.size(), image)) << c.name;
  }
  // Cuts these two files at each length, which reaches the headers, the colour table, the
  // run-length codes and the packed pixels.
  DecodeEveryPrefix(Bmp, ReadFixture("grad8rle.bmp"));
  DecodeEveryPrefix(Bmp, ReadFixture("six4bit.bmp"));
}

// --- PNG -------------------------------------------------------------------

Bytes Grey8Row(std::initializer_list<uint8_t> values) { return Bytes(values); }

// The same four-colour picture in every palette depth: indices 0 1 2 3 0 1 2 3.
PngRecipe PalettePng(int depth) {
  const uint8_t indices[8] = {0, 1, 2, 3, 0, 1, 2, 3};
  // Rounds the bits up to whole bytes: eight pixels take 1, 2, 4 or 8 bytes at depths 1, 2, 4 and
  // 8.
  Bytes row((8 * depth + 7) / 8);
  // Packs from the high bits down, as PNG puts the leftmost pixel there. At depth 2 the indices 0
  // 1 2 3 become binary 00 01 10 11, byte 0x1B. At depth 1 the mask keeps only the low bit, so
  // they become 0 1 0 1 and the picture shows just the first two colours.
  for (int i = 0; i < 8; ++i)
    row[size_t(i * depth / 8)] |=
        uint8_t((indices[i] & ((1 << depth) - 1)) << (8 - depth - (i * depth) % 8));
  PngRecipe recipe;
  recipe.width = 8;
  recipe.bitDepth = depth;
  recipe.colourType = 3;
  recipe.rows = {row};
  recipe.palette = {0x102030, 0xFF0000, 0x00FF00, 0xFFFFFF};
  // Leaves two colours at depth 1 and four at the other depths, because a PNG palette may not have
  // more entries than its bit depth can index.
  recipe.palette.resize(size_t(1) << std::min(depth, 2));
  return recipe;
}

TEST(PngReader, DecodesGoodFiles) {
  const Rows fourColours = {
      {0x102030, 0xFF0000, 0x00FF00, 0xFFFFFF, 0x102030, 0xFF0000, 0x00FF00, 0xFFFFFF}};
  PngRecipe greyAlpha;
  greyAlpha.width = 2;
  greyAlpha.colourType = 4;
  // Pairs of grey and alpha. The first pixel is fully transparent yet must come out as 0x404040,
  // which shows that alpha does not alter the colour.
  greyAlpha.rows = {{0x40, 0x00, 0xC0, 0xFF}};
  PngRecipe paletteAlpha = PalettePng(8);
  // Alpha for the first two of the four colours only; PNG treats the rest as opaque. The expected
  // colours are those of the palette without alpha.
  paletteAlpha.paletteAlpha = {0, 128};
  PngRecipe linear;
  linear.width = 2;
  linear.colourType = 0;
  linear.rows = {Grey8Row({128, 255})};
  linear.gamma = 1.0;
  // Differs from `linear` in its gamma alone. 0.45455 × 2.2 is about 1, so no correction is due
  // and 128 stays 0x80.
  PngRecipe sRgbGamma = linear;
  sRgbGamma.gamma = 0.45455;
  PngRecipe interlaced;
  // PNG interlacing works on 8 × 8 tiles, so a side of 9 also covers tiles that are only partly
  // filled.
  interlaced.width = 9;
  interlaced.height = 9;
  interlaced.interlaced = true;
  Rows interlacedPixels(9, std::vector<uint32_t>(9));
  for (int y = 0; y < 9; ++y) {
    Bytes row;
    for (int x = 0; x < 9; ++x) {
      // Red encodes x and green encodes y, so a pixel put in the wrong place shows a wrong colour.
      // The largest value is 8 × 28 = 224, which still fits a byte.
      const uint8_t r = uint8_t(x * 28), g = uint8_t(y * 28), b = uint8_t(x ^ y);
      row.insert(row.end(), {r, g, b});
      interlacedPixels[size_t(y)][size_t(x)] = uint32_t(r) << 16 | uint32_t(g) << 8 | b;
    }
    interlaced.rows.push_back(row);
  }

  const std::vector<GoodCase> cases = {
      {"palette", ReadFixture("six-palette.png"), kSix, 0},
      {"2-bit grey", ReadFixture("grey2.png"), {{0x000000, 0x555555, 0xAAAAAA, 0xFFFFFF}}, 0},
      // 16-bit samples cut to 8 bits, alpha dropped rather than blended.
      {"16-bit RGBA", ReadFixture("rgba16.png"), {{0xFF0000, 0xFF0000, 0xFF0000}}, 0},
      {"1-bit palette",
       MakePng(PalettePng(1)),
       {{0x102030, 0xFF0000, 0x102030, 0xFF0000, 0x102030, 0xFF0000, 0x102030, 0xFF0000}},
       0},
      {"2-bit palette", MakePng(PalettePng(2)), fourColours, 0},
      {"4-bit palette", MakePng(PalettePng(4)), fourColours, 0},
      {"8-bit palette", MakePng(PalettePng(8)), fourColours, 0},
      {"palette with transparency", MakePng(paletteAlpha), fourColours, 0},
      {"grey with alpha", MakePng(greyAlpha), {{0x404040, 0xC0C0C0}}, 0},
      // A file gamma of 1.0 is corrected for a 2.2 screen: 128 becomes 186.
      {"linear gamma", MakePng(linear), {{0xBABABA, 0xFFFFFF}}, 1},
      {"sRGB gamma", MakePng(sRgbGamma), {{0x808080, 0xFFFFFF}}, 0},
      {"interlaced", MakePng(interlaced), interlacedPixels, 0},
  };
  for (const GoodCase& c : cases) {
    CPixelImage image;
    ASSERT_TRUE(DecodePng(c.bytes.data(), c.bytes.size(), image)) << c.name;
    ExpectPixels(image, c.expected, c.tolerance, c.name);
  }
}

TEST(PngReader, RefusesMalformedFiles) {
  // Starts from a file that the previous test decodes. The end chunk takes 12 bytes (length, type
  // and CRC, with no data), so dropping 12 removes just that chunk, while dropping 20 also cuts 8
  // bytes off what stands before it.
  const Bytes good = ReadFixture("six-palette.png");
  // The IHDR chunk's width and height sit at bytes 16 to 23, its CRC at 29.
  const std::vector<BadCase> cases = {
      {"empty", {}},
      {"signature only", Prefix(good, 8)},
      {"cut in the header", Prefix(good, 20)},
      {"cut in the image data", Prefix(good, good.size() - 20)},
      {"no end chunk", Prefix(good, good.size() - 12)},
      {"bad header CRC", Patched(good, 29, {0, 0, 0, 0})},
      {"not a PNG", ReadFixture("six24.bmp")},
  };
  for (const BadCase& c : cases) {
    CPixelImage image;
    EXPECT_FALSE(DecodePng(c.bytes.data(), c.bytes.size(), image)) << c.name;
  }
  DecodeEveryPrefix(Png, good);
}

// A black RGB picture of the given size.
Bytes BlackPng(int width, int height) {
  PngRecipe recipe;
  recipe.width = width;
  recipe.height = height;
  // Three zero bytes a pixel, which relies on the recipe's defaults being 8-bit RGB; the
  // interlaced recipe relies on them too.
  recipe.rows.assign(size_t(height), Bytes(3 * size_t(width)));
  return MakePng(recipe);
}

TEST(PngReader, RefusesASizeTheDataCannotHold) {
  // The header says 30000 × 30000 (2.7 GB of rows, which no file of this
  // size can hold), so nothing of that size is allocated.
  Bytes bytes = BlackPng(30000, 1);
  // 0x7530 is 30000, written high byte first over the height. The width is already 30000, so the
  // picture really holds one row of the many it claims.
  bytes = Patched(bytes, 20, {0, 0, 0x75, 0x30});
  // The CRC covers the chunk's type and its 13 data bytes, 17 bytes from offset 12, and is stored
  // right after them at 29. Without the new value the file would be refused for its checksum and
  // the size check would go untested.
  const uint32_t crc = uint32_t(crc32(0, bytes.data() + 12, 17));
  bytes =
      Patched(bytes, 29, {uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc)});
  CPixelImage image;
  EXPECT_FALSE(DecodePng(bytes.data(), bytes.size(), image));
  EXPECT_TRUE(image.IsNull());

  // A picture compressed as well as deflate can still decodes.
  const Bytes black = BlackPng(1000, 1000);
  // Three million zero bytes shrink to a tiny file, so a size check that expects too much data for
  // the pixels claimed would wrongly refuse this one.
  ASSERT_TRUE(DecodePng(black.data(), black.size(), image));
  EXPECT_EQ(image.Pixel(999, 999), 0u);
}

// --- JPEG ------------------------------------------------------------------

// 16 × 16 pixels of one colour per 8 × 8 block: red, green / blue, white.
Bytes FourBlocks(int components, const std::vector<Bytes>& colours) {
  Bytes pixels;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Picks the colour by quarter: x = 10, y = 3 gives 0 × 2 + 1, the second colour. Colour
      // edges thus fall on the borders of the 8 × 8 blocks that JPEG codes. Needs four colours of
      // at least `components` bytes each.
      const Bytes& c = colours[size_t((y / 8) * 2 + x / 8)];
      pixels.insert(pixels.end(), c.begin(), c.begin() + components);
    }
  return pixels;
}

Rows BlockPixels(const std::vector<uint32_t>& colours) {
  Rows rows(16, std::vector<uint32_t>(16));
  // Uses the same index formula as FourBlocks, so the expected colours are listed in the order of
  // the source colours. Change both together.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) rows[size_t(y)][size_t(x)] = colours[size_t((y / 8) * 2 + x / 8)];
  return rows;
}

TEST(JpegReader, DecodesGoodFiles) {
  const Bytes rgb =
      MakeJpeg(16, 16, 3, FourBlocks(3, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}));
  const Bytes grey = MakeJpeg(16, 16, 1, FourBlocks(1, {{0}, {80}, {160}, {255}}));
  // Adobe CMYK is stored inverted: 255 is no ink. Cyan, magenta / yellow, black.
  const Bytes cmyk = MakeJpeg(
      16, 16, 4,
      FourBlocks(4,
                 {{0, 255, 255, 255}, {255, 0, 255, 255}, {255, 255, 0, 255}, {255, 255, 255, 0}}));
  // JPEG is lossy, hence the tolerances. The grey levels 80 and 160 are 0x50 and 0xA0, and the
  // grey100 fixture is 16 wide and 8 high at level 100, 0x64.
  const std::vector<GoodCase> cases = {
      {"RGB", rgb, BlockPixels({0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}), 8},
      {"grey", grey, BlockPixels({0x000000, 0x505050, 0xA0A0A0, 0xFFFFFF}), 2},
      {"CMYK", cmyk, BlockPixels({0x00FFFF, 0xFF00FF, 0xFFFF00, 0x000000}), 8},
      {"ImageMagick grey", ReadFixture("grey100.jpg"), Rows(8, std::vector<uint32_t>(16, 0x646464)),
       2},
      {"ImageMagick CMYK", ReadFixture("cmyk-red.jpg"),
       Rows(8, std::vector<uint32_t>(16, 0xFF0000)), 4},
  };
  for (const GoodCase& c : cases) {
    CPixelImage image;
    ASSERT_TRUE(DecodeJpeg(c.bytes.data(), c.bytes.size(), image)) << c.name;
    ExpectPixels(image, c.expected, c.tolerance, c.name);
  }
}

TEST(JpegReader, AFileThatEndsEarlyStillDecodes) {
  Bytes pixels;
  // Varied pixels keep the coded scan long compared with the headers, so that a cut at two thirds
  // falls inside the scan. i >> 4 ends at 4095 >> 4 = 255, while the first channel wraps round
  // every 256 pixels.
  for (int i = 0; i < 64 * 64; ++i) pixels.insert(pixels.end(), {uint8_t(i), uint8_t(i >> 4), 200});
  const Bytes whole = MakeJpeg(64, 64, 3, pixels, 90);
  const Bytes part = Prefix(whole, whole.size() * 2 / 3);
  CPixelImage image;
  ASSERT_TRUE(DecodeJpeg(part.data(), part.size(), image));
  // Only the size is checked; what fills the area whose data is gone is left open.
  EXPECT_EQ(image.Width(), 64);
  EXPECT_EQ(image.Height(), 64);
}

TEST(JpegReader, RefusesASizeTheDataCannotHold) {
  // The frame header says 30000 × 30000 pixels; a file of this size cannot
  // carry their blocks, so nothing of that size is allocated.
  Bytes bytes = ReadFixture("grey100.jpg");
  // Searches for the baseline frame marker FF C0. The loop has no bound, so the fixture must
  // contain that marker.
  size_t frame = 0;
  while (!(bytes[frame] == 0xFF && bytes[frame + 1] == 0xC0)) ++frame;
  // Marker, length and precision take five bytes; then come height and width, two bytes each with
  // the high byte first. JPEG headers have no checksum, so nothing else needs adjusting.
  bytes = Patched(bytes, frame + 5, {0x75, 0x30, 0x75, 0x30});
  CPixelImage image;
  EXPECT_FALSE(DecodeJpeg(bytes.data(), bytes.size(), image));
  EXPECT_TRUE(image.IsNull());
}

TEST(JpegReader, RefusesMalformedFiles) {
  const Bytes good = ReadFixture("grey100.jpg");
  const std::vector<BadCase> cases = {
      {"empty", {}},
      {"start marker only", {0xFF, 0xD8}},
      {"cut before the scan", Prefix(good, 20)},
      {"not a JPEG", ReadFixture("six-palette.png")},
  };
  for (const BadCase& c : cases) {
    CPixelImage image;
    EXPECT_FALSE(DecodeJpeg(c.bytes.data(), c.bytes.size(), image)) << c.name;
  }
  DecodeEveryPrefix(Jpeg, good);
  // The four-component file takes the prefixes through CMYK decoding as well.
  DecodeEveryPrefix(Jpeg, ReadFixture("cmyk-red.jpg"));
}

}  // namespace

// --- Pixel limit -------------------------------------------------------------

namespace {

// A complete 1-bit grey PNG of `side` × `side` black pixels, compressed as
// well as deflate can (32767 × 32767 takes about 130 KB, a picture of 4 GB).
Bytes BlackBitPng(uint32_t side) {
  // Appends one PNG chunk: length, type, data, CRC. The length counts the data alone but the CRC
  // also covers the type, which is why `start` is taken between the two. `type` must have four
  // letters; its terminating zero is not copied.
  const auto chunk = [](Bytes& png, const char* type, const Bytes& data) {
    const uint32_t n = uint32_t(data.size());
    png.insert(png.end(), {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    const uint32_t crc = uint32_t(crc32(0, png.data() + start, uInt(png.size() - start)));
    png.insert(png.end(), {uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc)});
  };
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const uint8_t s[4] = {uint8_t(side >> 24), uint8_t(side >> 16), uint8_t(side >> 8), uint8_t(side)};
  // The side serves as both width and height. The bytes after it are bit depth 1, colour type 0
  // for grey, then compression, filter and interlace, all 0.
  chunk(png, "IHDR", {s[0], s[1], s[2], s[3], s[0], s[1], s[2], s[3], 1, 0, 0, 0, 0});
  // Each row: filter byte 0 and (side + 7) / 8 zero bytes.
  const Bytes row(1 + (side + 7) / 8, 0);
  // Zeroed so that zlib finds null allocator pointers and uses its own allocator.
  z_stream z{};
  deflateInit(&z, Z_BEST_COMPRESSION);
  Bytes idat(64 << 10);
  Bytes compressed;
  // Makes side + 1 turns: one for each row and a last one without input, which passes Z_FINISH so
  // that deflate writes out what it still holds.
  for (uint32_t y = 0; y <= side; ++y) {
    z.next_in = const_cast<uint8_t*>(row.data());
    z.avail_in = y < side ? uInt(row.size()) : 0;
    const int flush = y < side ? Z_NO_FLUSH : Z_FINISH;
    // A completely filled buffer means that more output may be waiting, so deflate runs again
    // until it leaves room.
    do {
      z.next_out = idat.data();
      z.avail_out = uInt(idat.size());
      deflate(&z, flush);
      compressed.insert(compressed.end(), idat.data(), idat.data() + (idat.size() - z.avail_out));
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  chunk(png, "IDAT", compressed);
  chunk(png, "IEND", {});
  return png;
}

TEST(PixelLimit, AHugePictureInASmallFileIsRefusedFromItsHeader) {
  const Bytes bytes = BlackBitPng(32767);
  // Checks the premise first: the file stays under 200 KB, so its length gives no hint of the
  // picture's size.
  ASSERT_LT(bytes.size(), 200u << 10);
  PixelLimit limit;
  CPixelImage image;
  EXPECT_FALSE(DecodePng(bytes.data(), bytes.size(), image, limit));
  EXPECT_TRUE(image.IsNull());
  // The recorded size shows that the limit caused the refusal, and not some fault in the file.
  EXPECT_EQ(limit.refusedWidth, 32767u);
  EXPECT_EQ(limit.refusedHeight, 32767u);
}

// The limit a model's picture gets: 2048 × 2048 pixels decode, one column
// more is refused from the header, whatever the format.
TEST(PixelLimit, EachDecoderComparesTheHeaderWithTheLimit) {
  const uint64_t kLimit = 2048 * 2048;
  const auto bmp = [](int width, int height) {
    const Bytes info = Concat(DibHeader(width, height, 1), Palette({0, 0xFFFFFF}));
    // Pads each one-bit row to four bytes: 2048 pixels take 256 bytes and 2049 take 260. The pixel
    // data is complete even for the refused sizes, and the absolute value handles top-down
    // heights.
    return MakeBmp(info, Bytes(size_t((width + 31) / 32 * 4) * size_t(std::abs(height))));
  };
  Bytes jpeg = ReadFixture("grey100.jpg");
  size_t frame = 0;
  while (!(jpeg[frame] == 0xFF && jpeg[frame + 1] == 0xC0)) ++frame;
  using LimitedDecoder = std::function<bool(const uint8_t*, size_t, CPixelImage&, PixelLimit&)>;
  // The wrappers give the three decoders one signature. The limit goes by reference because the
  // decoder records a refusal in it.
  const LimitedDecoder png = [](const uint8_t* d, size_t n, CPixelImage& o, PixelLimit& l) {
    return DecodePng(d, n, o, l);
  };
  const LimitedDecoder bmpDecoder = [](const uint8_t* d, size_t n, CPixelImage& o, PixelLimit& l) {
    return ReadBmp(d, n, o, l);
  };
  const LimitedDecoder jpegDecoder = [](const uint8_t* d, size_t n, CPixelImage& o, PixelLimit& l) {
    return DecodeJpeg(d, n, o, l);
  };
  struct Case {
    std::string name;
    LimitedDecoder decode;
    Bytes bytes;
    bool refused;
  };
  // The limit itself is still allowed; 2049 × 2048 exceeds it by 2048 pixels. The JPEG patch sets
  // height 0x0800 = 2048 and width 0x0801 = 2049.
  const std::vector<Case> cases = {
      {"PNG at the limit", png, BlackBitPng(2048), false},
      {"PNG over it", png, BlackBitPng(2049), true},
      {"BMP at the limit", bmpDecoder, bmp(2048, 2048), false},
      {"BMP over it", bmpDecoder, bmp(2049, 2048), true},
      {"BMP top-down over it", bmpDecoder, bmp(2048, -2049), true},
      {"JPEG over it", jpegDecoder, Patched(jpeg, frame + 5, {0x08, 0x00, 0x08, 0x01}), true},
  };
  for (const Case& c : cases) {
    // A new limit for each case, so that a recorded refusal does not carry over to the next.
    PixelLimit limit{kLimit};
    CPixelImage image;
    EXPECT_EQ(c.decode(c.bytes.data(), c.bytes.size(), image, limit), !c.refused) << c.name;
    // Separates the limit from other refusals: the patched JPEG is also far too short for its
    // claimed size, and a plain false would not tell which check acted.
    EXPECT_EQ(limit.Refused(), c.refused) << c.name;
    EXPECT_EQ(image.IsNull(), c.refused) << c.name;
  }
}

}  // namespace
