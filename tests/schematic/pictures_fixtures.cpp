/*
 * Builds the pictures that the tests hand to the picture classes, and samples the pixels those
 * classes draw. PNG and JPEG files go through libpng and libjpeg into memory, while bitmaps and
 * metafiles are chained through ByteWriter, whose calls return the writer itself so that a whole
 * header is one expression. EmfBuilder begins with a header whose size and record count are still
 * zero, grows by one record at a time, and fills in both when Finish closes the file. Surfaces are
 * painted and read back through cairo.
 */
#include "pictures_fixtures.h"

#include <cairo.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

std::string FixturePath(const std::string& name) {
  return std::string(KESTROLIN_FIXTURES_DIR) + "/pictures/" + name;
}

Bytes ReadFixture(const std::string& name) {
  std::ifstream file(FixturePath(name), std::ios::binary);
  // Throwing here makes a missing file fail by its name, instead of letting a test go on with
  // empty bytes.
  if (!file) throw std::runtime_error("missing fixture " + name);
  return Bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

namespace {

void AppendPng(png_structp png, png_bytep data, png_size_t count) {
  // The pointer is the `out` that MakePng registers with png_set_write_fn. libpng hands over the
  // file in pieces, in order, so appending rebuilds it.
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

void FlushPng(png_structp) {}

}  // namespace

Bytes MakePng(const PngRecipe& recipe) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point, so it has to be set before the calls
  // that write. A recipe libpng refuses ends the process; no half-written file is returned.
  if (setjmp(png_jmpbuf(png))) std::abort();
  png_set_write_fn(png, &out, AppendPng, FlushPng);
  png_set_IHDR(png, info, recipe.width, recipe.height, recipe.bitDepth, recipe.colourType,
               recipe.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  for (uint32_t c : recipe.palette)
    palette.push_back({png_byte(c >> 16), png_byte(c >> 8), png_byte(c)});
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
  if (!recipe.paletteAlpha.empty())
    png_set_tRNS(png, info, recipe.paletteAlpha.data(), int(recipe.paletteAlpha.size()), nullptr);
  if (recipe.gamma != 0) png_set_gAMA(png, info, recipe.gamma);
  png_write_info(png, info);
  std::vector<png_bytep> rows;
  // The pointers lead into the recipe itself; the cast is there because libpng takes non-const
  // rows. libpng counts rows by the height in the header, not by this vector, so the recipe must
  // hold `height` rows, each long enough for its width and depth.
  for (const Bytes& row : recipe.rows) rows.push_back(const_cast<png_bytep>(row.data()));
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

Bytes MakeJpeg(int width, int height, int components, const Bytes& pixels, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  // The standard error manager prints its message and exits the process, so no jump point is
  // needed as for PNG.
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Starting from a null buffer makes libjpeg allocate and grow the memory itself. The final
  // address and size are stored by jpeg_finish_compress, and the memory then belongs to the
  // caller, hence the copy and the free below.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
  // Reads in_color_space, so it must follow the input fields, and it resets quality and sampling,
  // so both are set after it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  // No chroma subsampling, so that blocks of one colour stay exact.
  for (int c = 0; c < cinfo.num_components; ++c)
    cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(pixels.data()) +
                   size_t(cinfo.next_scanline) * size_t(width) * size_t(components);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

ByteWriter& ByteWriter::U8(uint8_t v) {
  bytes.push_back(v);
  return *this;
}

// Low byte first: 0x4D42 goes out as 0x42, 0x4D. U32 builds on the same order.
ByteWriter& ByteWriter::U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }

ByteWriter& ByteWriter::U32(uint32_t v) { return U16(uint16_t(v)).U16(uint16_t(v >> 16)); }

ByteWriter& ByteWriter::F32(float v) {
  uint32_t bits;
  // Copies the bit pattern, not the value: 1.0f becomes 0x3F800000 and is written as 00 00 80 3F.
  std::memcpy(&bits, &v, sizeof bits);
  return U32(bits);
}

ByteWriter& ByteWriter::Append(const Bytes& more) {
  bytes.insert(bytes.end(), more.begin(), more.end());
  return *this;
}

// Nothing is worked out from the other arguments: a size or colour count the reader needs has to
// be passed in, and a colour table appended by the caller. A negative height goes through
// unchanged.
Bytes DibHeader(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression,
                uint32_t sizeImage, uint32_t colourCount) {
  return ByteWriter{}
      .U32(40)
      .I32(width)
      .I32(height)
      .U16(1)
      .U16(bitCount)
      .U32(compression)
      .U32(sizeImage)
      .I32(2835)
      .I32(2835)
      .U32(colourCount)
      .U32(0)
      .bytes;
}

Bytes MakeBmp(const Bytes& info, const Bytes& pixels) {
  // The 14 bytes are the file header written below. Since `info` includes the colour table, a
  // 40-byte header with four 4-byte colours puts the pixels at offset 70.
  const uint32_t offBits = 14 + uint32_t(info.size());
  return ByteWriter{}
      .U16(0x4D42)
      .U32(offBits + uint32_t(pixels.size()))
      .U32(0)
      .U32(offBits)
      .Append(info)
      .Append(pixels)
      .bytes;
}

// Bounds include their last pixel while the frame gives the full extent, so a width of 20 is
// written as 19 and as 20. The reference device has 1000 pixels over 10 mm.
EmfBuilder::EmfBuilder(int32_t width, int32_t height, uint16_t handles) {
  bytes_ = ByteWriter{}
               .U32(1)
               .U32(88)
               .I32(0)
               .I32(0)
               .I32(width - 1)
               .I32(height - 1)  // bounds, device pixels
               .I32(0)
               .I32(0)
               .I32(width)
               .I32(height)  // frame, 0.01 mm
               .U32(0x464D4520)
               .U32(0x10000)
               .U32(0)
               .U32(0)  // signature, version, sizes
               .U16(handles)
               .U16(0)
               .U32(0)
               .U32(0)
               .U32(0)  // handles, description, palette
               .I32(1000)
               .I32(1000)
               .I32(10)
               .I32(10)  // device: 100 pixels a mm
               .bytes;
}

EmfBuilder& EmfBuilder::Record(uint32_t type, const Bytes& body) {
  ByteWriter w;
  // The stored size counts the type and size words too: a 12-byte body gives 20. The body is not
  // padded, so it should come in whole 4-byte units, as the format wants.
  w.U32(type).U32(uint32_t(8 + body.size())).Append(body);
  bytes_.insert(bytes_.end(), w.bytes.begin(), w.bytes.end());
  ++records_;
  return *this;
}

// Call it once, after the last record, because each call appends another end record. The count
// starts at 1 for the header, so two records of a test give 4 in the file.
Bytes EmfBuilder::Finish() {
  Record(14, ByteWriter{}.U32(0).U32(16).U32(20).bytes);
  const uint32_t size = uint32_t(bytes_.size());
  // Offsets 48 and 52 are the size and record count left at zero by the constructor; they can be
  // known only after the end record is in.
  std::memcpy(bytes_.data() + 48, &size, 4);
  std::memcpy(bytes_.data() + 52, &records_, 4);
  return bytes_;
}

cairo_surface_t* WhiteSurface(int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // The context held its own reference, so the surface outlives it and passes to the caller to
  // destroy.
  cairo_destroy(cr);
  return surface;
}

uint32_t SurfacePixel(cairo_surface_t* surface, int x, int y) {
  // Finishes pending drawing before the pixel memory is read directly.
  cairo_surface_flush(surface);
  const uint8_t* row = cairo_image_surface_get_data(surface) +
                       size_t(y) * size_t(cairo_image_surface_get_stride(surface));
  uint32_t word;
  std::memcpy(&word, row + 4 * x, 4);
  // An RGB24 pixel is a 32-bit word in native byte order whose top byte is unused, so it is masked
  // off.
  return word & 0xFFFFFF;
}

CPixelImage PixelsOf(const std::vector<std::vector<uint32_t>>& rows) {
  CPixelImage image;
  // The first row sets the width, so there must be at least one row and the others must be as
  // long.
  if (!image.Create(int(rows[0].size()), int(rows.size()))) std::abort();
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) image.SetPixel(int(x), int(y), rows[y][x]);
  return image;
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift < 24; shift += 8) {
    // Signed differences let 0x10 against 0x12 give -2 rather than wrap round. Bits above the
    // three channels are ignored.
    const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
    if (d > tolerance || d < -tolerance) return false;
  }
  return true;
}

// fontconfig keeps its font data until the process ends; the leak checker
// should see only our own allocations.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
