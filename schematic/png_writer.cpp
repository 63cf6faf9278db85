/*
 * Turns a palette picture into a PNG file held in memory. EncodeIndexedPng checks the picture,
 * lays out the palette and row pointers as libpng wants them and hands them to WriteImage, which
 * sends header, palette and texts, then the pixels, then the end. The bytes gather in a local
 * buffer through WriteToMemory; a libpng error jumps back into WriteImage, which then returns
 * false.
 */
#include "schematic/png_writer.h"

#include <png.h>

#include <cstring>
#include <utility>

namespace {

// Covers every value of an 8-bit index, so no pixel can point past the palette.
constexpr int kPaletteSize = 256;

// Texts stored with every picture made from a bitmap.
constexpr char kTitleText[] = "Kestrolin picture";
constexpr char kAuthorText[] = "Kestrolin";
constexpr char kDescriptionText[] = "<long text>";

void WriteToMemory(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

// Given a null flush function, libpng would use its own, which takes the io pointer for a FILE.
void FlushMemory(png_structp) {}

[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// Only libpng's structures and the caller's objects are touched between the
// jump point and a jump back, so a jump skips no destructor.
bool WriteImage(png_structp png, png_infop info, const IndexedImage& image,
                std::vector<png_color>& palette, std::vector<png_bytep>& rows,
                std::vector<uint8_t>& out) {
  // Zero on the first pass; OnError comes back here with 1, so this stands before the libpng calls
  // that can fail.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, WriteToMemory, FlushMemory);
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette.data(), kPaletteSize);
  // libpng copies the texts; it takes them as non-const pointers only.
  png_text texts[3] = {};
  const auto setText = [&](png_text& t, int compression, const char* key, const char* text) {
    t.compression = compression;
    t.key = const_cast<png_charp>(key);
    t.text = const_cast<png_charp>(text);
    t.text_length = std::strlen(text);
  };
  setText(texts[0], PNG_TEXT_COMPRESSION_NONE, "Title", kTitleText);
  setText(texts[1], PNG_TEXT_COMPRESSION_NONE, "Author", kAuthorText);
  setText(texts[2], PNG_TEXT_COMPRESSION_zTXt, "Description", kDescriptionText);
  png_set_text(png, info, texts, 3);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool EncodeIndexedPng(const IndexedImage& image, std::vector<uint8_t>& out) {
  // The sides are tested first, so the casts see no negative number; a 3 by 2 picture must then
  // have exactly 6 indices.
  if (image.width < 1 || image.height < 1 ||
      image.indices.size() != size_t(image.width) * size_t(image.height))
    return false;
  std::vector<png_color> palette(kPaletteSize);
  for (int i = 0; i < kPaletteSize; ++i)
    palette[size_t(i)] = {image.palette[size_t(i)].red, image.palette[size_t(i)].green,
                          image.palette[size_t(i)].blue};
  std::vector<png_bytep> rows(size_t(image.height));
  // Row y starts y widths in: with width 5, row 2 starts at index 10.
  for (int y = 0; y < image.height; ++y)
    rows[size_t(y)] = const_cast<png_bytep>(image.indices.data()) + size_t(y) * size_t(image.width);

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // A failed write can leave part of a file here, so `out` is replaced only after success.
  std::vector<uint8_t> file;
  const bool written = WriteImage(png, info, image, palette, rows, file);
  png_destroy_write_struct(&png, &info);
  if (!written) return false;
  out = std::move(file);
  return true;
}
