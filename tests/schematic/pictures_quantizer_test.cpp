// Median-cut reduction to 256 colours and the palette PNG writer.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "pictures_fixtures.h"
#include "schematic/colour_quantizer.h"
#include "schematic/image_png.h"
#include "schematic/png_reader.h"
#include "schematic/png_writer.h"

namespace {

IndexedImage Quantize(const CPixelImage& image) {
  // A new quantizer for each picture, so that no counts carry over from one to the next.
  auto quantizer = std::make_unique<CColourQuantizer>();
  return quantizer->QuantizeTo256(image);
}

PaletteEntry EntryOf(const IndexedImage& q, int x, int y) {
  // Indices lie row by row from the top with no padding: in a picture 3 wide, pixel (1, 2) is
  // index 7.
  return q.palette[q.indices[size_t(y) * size_t(q.width) + size_t(x)]];
}

uint8_t FiveBitChannel(uint8_t v) {
  const uint8_t value = uint8_t((v >> 3) * 8);
  // Keeps the top five bits and fills the lower three only when bit 3 is set, that is, when the
  // five-bit value is odd. So 200 (25 × 8) becomes 207, while 128 (16 × 8) stays. Both ends of the
  // range are kept: 0 stays 0 and 255 returns as 255.
  return (value & 8) ? uint8_t(value | 7) : value;
}

TEST(ColourQuantizer, FewColoursKeepOneEntryEach) {
  // Six pixels but four distinct colours, which also differ in their top five bits, so none of
  // them merge.
  const CPixelImage image =
      PixelsOf({{0x000000, 0xFFFFFF, 0x80C808}, {0x80C808, 0x123456, 0x000000}});
  const IndexedImage q = Quantize(image);
  EXPECT_EQ(q.paletteCount, 4);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      const uint32_t c = image.Pixel(x, y);
      const PaletteEntry expected{FiveBitChannel(uint8_t(c >> 16)), FiveBitChannel(uint8_t(c >> 8)),
                                  FiveBitChannel(uint8_t(c))};
      EXPECT_EQ(EntryOf(q, x, y), expected) << x << "," << y;
    }
  // Black stays black, white stays white, 128 stays 128, 200 becomes 207.
  EXPECT_EQ(EntryOf(q, 0, 0), (PaletteEntry{0, 0, 0}));
  EXPECT_EQ(EntryOf(q, 1, 0), (PaletteEntry{255, 255, 255}));
  EXPECT_EQ(EntryOf(q, 2, 0), (PaletteEntry{128, 207, 15}));
  // Entries past the count must be blank, since the PNG writer stores all 256 of them.
  for (int k = q.paletteCount; k < 256; ++k) EXPECT_EQ(q.palette[size_t(k)], PaletteEntry{});
}

TEST(ColourQuantizer, ColoursDifferingInLowBitsShareAnEntry) {
  // 0x40 and 0x47 both give 8 when shifted right by three, 0x50 and 0x55 give 10, 0x60 and 0x67
  // give 12. Both pixels fall into one cell, and as those values are even, the low bits stay
  // clear.
  const IndexedImage q = Quantize(PixelsOf({{0x405060, 0x475567}}));
  EXPECT_EQ(q.paletteCount, 1);
  EXPECT_EQ(q.indices, (std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(q.palette[0], (PaletteEntry{64, 80, 96}));
}

// The order of the palette follows the order of the splits: widest range
// first (earlier box, then earlier channel on ties), the lower part taking as
// many cells as fit in half the pixels.
TEST(ColourQuantizer, PaletteOrderFollowsTheSplits) {
  struct Case {
    const char* name;
    std::vector<std::vector<uint32_t>> rows;
    std::vector<uint8_t> indices;
    int paletteCount;
  };
  // The lower part of a split keeps the number of its box and the upper part takes the next free
  // one. With weights 5, 1, 1 the first cell exceeds half of the seven pixels but is taken anyway,
  // so the lower part is never empty; 8 and 16 then become 1 and 2. With weights 1, 1, 5 the two
  // light cells stay together as 0, 16 becomes 1, and the later split of box 0 gives 8 the number
  // 2.
  const Case cases[] = {
      // Worked by hand: red splits {black, blue} | {green, red}, green splits
      // the first, red the second: black 0, green 1, blue 2, red 3.
      {"four primaries", {{0x000000, 0xFF0000, 0x0000FF, 0x00FF00}}, {0, 3, 2, 1}, 4},
      // Red values 0, 8, 16 weighted 5, 1, 1: the heavy first cell alone
      // makes the lower part.
      {"heavy first cell",
       {{0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x080000, 0x100000}},
       {0, 0, 0, 0, 0, 1, 2},
       3},
      // The same colours weighted 1, 1, 5: the two light cells go low, and
      // their box splits last.
      {"heavy last cell",
       {{0x000000, 0x080000, 0x100000, 0x100000, 0x100000, 0x100000, 0x100000}},
       {0, 2, 1, 1, 1, 1, 1},
       3},
  };
  for (const Case& c : cases) {
    const IndexedImage q = Quantize(PixelsOf(c.rows));
    EXPECT_EQ(q.indices, c.indices) << c.name;
    EXPECT_EQ(q.paletteCount, c.paletteCount) << c.name;
  }
}

// 300 colours: 256 entries, each the plain (unweighted) mean of the 5-bit
// values of its cells, computed as (8 × sum) / cells before the low bits are
// filled.
TEST(ColourQuantizer, ManyColoursMakeAtMost256EntriesOfCellMeans) {
  CPixelImage image;
  ASSERT_TRUE(image.Create(30, 10));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 30; ++x) {
      // Multiples of 8, so each colour is exactly one five-bit cell. Red depends only on x and
      // green only on y, which already makes all 300 different.
      const uint32_t r = uint32_t(x) * 8, g = uint32_t(y) * 24,
                     b = uint32_t((x * 7 + y * 3) % 32) * 8;
      image.SetPixel(x, y, r << 16 | g << 8 | b);
    }
  // Pixels repeated unevenly, so that counts differ from cell to cell.
  for (int x = 0; x < 10; ++x) image.SetPixel(x, 0, image.Pixel(0, 0));
  const IndexedImage q = Quantize(image);
  EXPECT_EQ(q.paletteCount, 256);

  // Gathers the cells that ended up under each palette entry. The set counts a repeated colour
  // once, which is what makes the expected mean unweighted.
  std::map<int, std::set<uint32_t>> cellsOfEntry;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 30; ++x)
      cellsOfEntry[q.indices[size_t(y) * 30 + size_t(x)]].insert(image.Pixel(x, y) >> 3 & 0x1F1F1F);
  // No entry may be wasted: each of the 256 is used by some pixel.
  EXPECT_EQ(cellsOfEntry.size(), 256u);
  bool meanOrderMatters = false;
  for (const auto& [entry, cells] : cellsOfEntry) {
    int sums[3] = {0, 0, 0};
    for (uint32_t cell : cells)
      for (int ch = 0; ch < 3; ++ch) sums[ch] += int(cell >> (16 - 8 * ch) & 0x1F);
    const int n = int(cells.size());
    uint8_t expected[3];
    for (int ch = 0; ch < 3; ++ch) {
      // Multiplying before dividing keeps part of the fraction: a sum of 5 over 2 cells gives 40 /
      // 2 = 20, where dividing first would give 16.
      const uint8_t value = uint8_t(8 * sums[ch] / n);
      expected[ch] = (value & 8) ? uint8_t(value | 7) : value;
      meanOrderMatters |= 8 * sums[ch] / n != 8 * (sums[ch] / n);
    }
    EXPECT_EQ(q.palette[size_t(entry)], (PaletteEntry{expected[0], expected[1], expected[2]}))
        << "entry " << entry;
  }
  // Makes sure the picture has at least one entry for which the two orders of calculation differ;
  // otherwise the check above would prove less than it seems.
  EXPECT_TRUE(meanOrderMatters) << "no entry tells (8 × sum) / n from 8 × (sum / n)";
}

// What a plain libpng read (no transformations) finds in a written file.
struct ReadBack {
  png_uint_32 width = 0, height = 0;
  int bitDepth = 0, colourType = 0, paletteSize = 0;
  std::vector<png_color> palette;
  std::vector<std::vector<uint8_t>> rows;
  std::vector<std::tuple<std::string, std::string, int>> texts;  // key, text, compression
};

void ReadMemory(png_structp png, png_bytep out, png_size_t count) {
  // The registered pointer is the address of the caller's read position, so moving it on here
  // makes the next call continue where this one stopped.
  auto* at = static_cast<const uint8_t**>(png_get_io_ptr(png));
  std::memcpy(out, *at, count);
  *at += count;
}

ReadBack ReadRaw(const Bytes& file) {
  ReadBack back;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) std::abort();
  const uint8_t* at = file.data();
  png_set_read_fn(png, &at, ReadMemory);
  png_read_info(png, info);
  png_get_IHDR(png, info, &back.width, &back.height, &back.bitDepth, &back.colourType, nullptr,
               nullptr, nullptr);
  png_colorp palette;
  png_get_PLTE(png, info, &palette, &back.paletteSize);
  // The palette belongs to libpng and goes away with the read structure, so it is copied out.
  back.palette.assign(palette, palette + back.paletteSize);
  // One byte a pixel, which fits the 8-bit palette files read here; libpng is not asked to convert
  // anything.
  back.rows.assign(back.height, std::vector<uint8_t>(back.width));
  std::vector<png_bytep> rows;
  for (auto& row : back.rows) rows.push_back(row.data());
  png_read_image(png, rows.data());
  // Passing `info` here also collects text chunks that stand after the image data, so the texts
  // are fetched only afterwards.
  png_read_end(png, info);
  png_textp texts;
  int count = 0;
  png_get_text(png, info, &texts, &count);
  for (int i = 0; i < count; ++i)
    back.texts.emplace_back(texts[i].key, texts[i].text, texts[i].compression);
  png_destroy_read_struct(&png, &info, nullptr);
  return back;
}

TEST(PngWriter, WritesAFullPaletteTopRowFirstWithTheTexts) {
  const CPixelImage image =
      PixelsOf({{0xFF0000, 0x00FF00}, {0x0000FF, 0xFF0000}, {0xFFFFFF, 0xFFFFFF}});
  const IndexedImage q = Quantize(image);
  Bytes file;
  ASSERT_TRUE(EncodeIndexedPng(q, file));
  const ReadBack back = ReadRaw(file);
  EXPECT_EQ(back.width, 2u);
  EXPECT_EQ(back.height, 3u);
  EXPECT_EQ(back.bitDepth, 8);
  EXPECT_EQ(back.colourType, PNG_COLOR_TYPE_PALETTE);
  // All 256 entries are written although only four colours are used. ASSERT, because the loop
  // below indexes up to 255.
  ASSERT_EQ(back.paletteSize, 256);
  for (int k = 0; k < 256; ++k) {
    const PaletteEntry e = q.palette[size_t(k)];
    EXPECT_EQ(back.palette[size_t(k)].red, e.red);
    EXPECT_EQ(back.palette[size_t(k)].green, e.green);
    EXPECT_EQ(back.palette[size_t(k)].blue, e.blue);
  }
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x) {
      // Goes through the stored index and palette back to a colour, which equals the source
      // exactly since the channels are all 0 or 255.
      const png_color c = back.palette[back.rows[size_t(y)][size_t(x)]];
      EXPECT_EQ(uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue, image.Pixel(x, y))
          << x << "," << y;
    }
  ASSERT_EQ(back.texts.size(), 3u);
  EXPECT_EQ(std::get<0>(back.texts[0]), "Title");
  EXPECT_EQ(std::get<2>(back.texts[0]), PNG_TEXT_COMPRESSION_NONE);
  EXPECT_EQ(std::get<0>(back.texts[1]), "Author");
  EXPECT_EQ(std::get<2>(back.texts[1]), PNG_TEXT_COMPRESSION_NONE);
  // Only the long text is compressed; the two short ones are stored plain, and of those just the
  // keys are checked.
  EXPECT_EQ(back.texts[2], std::make_tuple(std::string("Description"), std::string("<long text>"),
                                           int(PNG_TEXT_COMPRESSION_zTXt)));
}

TEST(PngWriter, OneColourStillCarries256Entries) {
  Bytes file;
  ASSERT_TRUE(CImagePNG::EncodePng(PixelsOf({{0x336699, 0x336699}}), file));
  const ReadBack back = ReadRaw(file);
  ASSERT_EQ(back.paletteSize, 256);
  // 0x33 and 0x66 drop to 0x30 and 0x60. 0x99 drops to 0x98, whose bit 3 is set, so its low bits
  // fill up to 0x9F.
  EXPECT_EQ(back.palette[0].red, 0x30);
  EXPECT_EQ(back.palette[0].green, 0x60);
  EXPECT_EQ(back.palette[0].blue, 0x9F);
  // The channels are unsigned, so a sum of zero means that all three are zero.
  for (int k = 1; k < 256; ++k)
    EXPECT_EQ(
        back.palette[size_t(k)].red + back.palette[size_t(k)].green + back.palette[size_t(k)].blue,
        0);
  CPixelImage decoded;
  ASSERT_TRUE(DecodePng(file.data(), file.size(), decoded));
  EXPECT_EQ(decoded.Pixel(1, 0), 0x30609Fu);
}

TEST(PngWriter, APictureWithoutPixelsIsAFailure) {
  // Filled beforehand to show that neither failing call touches the output.
  Bytes file = {1, 2, 3};
  EXPECT_FALSE(EncodeIndexedPng(IndexedImage{}, file));
  EXPECT_FALSE(CImagePNG::EncodePng(CPixelImage{}, file));
  EXPECT_EQ(file, (Bytes{1, 2, 3}));
}

}  // namespace
