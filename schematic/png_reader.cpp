#include "schematic/png_reader.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace {

constexpr double kScreenGamma = 2.2;
constexpr double kSrgbFileGamma = 0.45455;
// Deflate never compresses better than 1032 to 1, so a file of n bytes holds
// at most about 1032 n bytes of filtered rows.
constexpr uint64_t kDeflateMaxRatio = 1032;

struct MemorySource {
  const uint8_t* data;
  size_t size;
  size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
  if (count > source->size - source->position) png_error(png, "read past the end of the data");
  std::memcpy(out, source->data + source->position, count);
  source->position += count;
}

// libpng's messages are not shown; an error returns through the jump point.
[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

void SetTransformations(png_structp png, png_infop info, int colourType, int bitDepth) {
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_packing(png);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if ((colourType & PNG_COLOR_MASK_COLOR) == 0) {
    if (bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    png_set_gray_to_rgb(png);
  }
  int srgbIntent;
  double fileGamma;
  if (png_get_sRGB(png, info, &srgbIntent) || !png_get_gAMA(png, info, &fileGamma))
    fileGamma = kSrgbFileGamma;
  png_set_gamma(png, kScreenGamma, fileGamma);
  if (colourType & PNG_COLOR_MASK_COLOR) png_set_bgr(png);
  // The fourth byte of each pixel row of the picture.
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
}

// Everything between the jump point and a jump back lives outside this
// function's frame (in `rows`, `source`, `out`) or in libpng's structures,
// so a jump skips no destructor.
bool ReadImage(png_structp png, png_infop info, MemorySource& source, std::vector<png_bytep>& rows,
               CPixelImage& out, PixelLimit& limit) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &source, ReadFromMemory);
  png_read_info(png, info);
  png_uint_32 width, height;
  int bitDepth, colourType, interlace;
  png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, &interlace, nullptr, nullptr);
  if (!limit.Allows(width, height)) return false;

  const uint64_t fileRowBytes = (uint64_t(width) * png_get_channels(png, info) * bitDepth + 7) / 8;
  if (uint64_t(height) * (fileRowBytes + 1) > kDeflateMaxRatio * source.size) return false;

  SetTransformations(png, info, colourType, bitDepth);
  png_read_update_info(png, info);
  if (png_get_bit_depth(png, info) != 8 || png_get_channels(png, info) != 4 ||
      png_get_rowbytes(png, info) != 4 * size_t(width))
    return false;
  if (width > png_uint_32(CPixelImage::kMaxSide) || height > png_uint_32(CPixelImage::kMaxSide) ||
      !out.Create(int(width), int(height)))
    return false;
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = out.Row(int(y));
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, CPixelImage& out, PixelLimit& limit) {
  out.Reset();
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  // libpng itself refuses a header whose sides Cairo could not hold.
  png_set_user_limits(png, CPixelImage::kMaxSide, CPixelImage::kMaxSide);
  MemorySource source{data, size, 0};
  std::vector<png_bytep> rows;
  const bool decoded = ReadImage(png, info, source, rows, out, limit);
  png_destroy_read_struct(&png, &info, nullptr);
  return decoded;
}
