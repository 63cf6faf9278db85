#include "schematic/jpeg_reader.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// Every block of every component carries at least one bit (its DC term), so
// a whole JPEG of n bytes holds at most 8 n blocks of 64 pixels.
constexpr uint64_t kMaxPixelsPerByte = 8 * 64;

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

struct ErrorManager {
  jpeg_error_mgr standard;
  jmp_buf jump;
};

[[noreturn]] void OnErrorExit(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
  longjmp(errors->jump, 1);
}

void OnOutputMessage(j_common_ptr) {}

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

// Past the end of the data the source supplies end-of-image markers, so a
// JPEG that ends early still decodes.
boolean FillInputBuffer(j_decompress_ptr cinfo) {
  cinfo->src->next_input_byte = kEndOfImage;
  cinfo->src->bytes_in_buffer = sizeof kEndOfImage;
  return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count) {
  if (count <= 0) return;
  jpeg_source_mgr* src = cinfo->src;
  while (size_t(count) > src->bytes_in_buffer) {
    count -= long(src->bytes_in_buffer);
    FillInputBuffer(cinfo);
  }
  src->next_input_byte += count;
  src->bytes_in_buffer -= size_t(count);
}

uint8_t Ink(unsigned value, unsigned black) { return uint8_t(value * black / 255); }

// One output row into the picture's row: RGB, or CMYK as Adobe writes it
// (values inverted, ink 0 = 255) when the file has an Adobe marker.
void ConvertRow(const jpeg_decompress_struct& cinfo, const JSAMPLE* src, uint8_t* dst) {
  const bool inverted = cinfo.saw_Adobe_marker;
  for (JDIMENSION x = 0; x < cinfo.output_width; ++x, dst += 4) {
    if (cinfo.out_color_space == JCS_CMYK) {
      const JSAMPLE* p = src + 4 * x;
      const unsigned c = inverted ? p[0] : 255 - p[0], m = inverted ? p[1] : 255 - p[1],
                     y = inverted ? p[2] : 255 - p[2], k = inverted ? p[3] : 255 - p[3];
      dst[0] = Ink(y, k);
      dst[1] = Ink(m, k);
      dst[2] = Ink(c, k);
    } else {
      const JSAMPLE* p = src + 3 * x;
      dst[0] = p[2];
      dst[1] = p[1];
      dst[2] = p[0];
    }
    dst[3] = 0;
  }
}

// Only libjpeg's structures (in the caller's frame) and the picture are
// touched between the jump point and a jump back, so a jump skips no
// destructor.
bool ReadImage(jpeg_decompress_struct& cinfo, ErrorManager& errors, jpeg_source_mgr& source,
               CPixelImage& out, PixelLimit& limit) {
  const uint64_t dataSize = source.bytes_in_buffer;
  if (setjmp(errors.jump)) return false;
  jpeg_create_decompress(&cinfo);
  cinfo.src = &source;
  jpeg_read_header(&cinfo, TRUE);
  if (!limit.Allows(cinfo.image_width, cinfo.image_height)) return false;
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  if (uint64_t(cinfo.image_width) * cinfo.image_height > kMaxPixelsPerByte * dataSize) return false;
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_components != (cmyk ? 4 : 3)) return false;
  if (cinfo.output_width > JDIMENSION(CPixelImage::kMaxSide) ||
      cinfo.output_height > JDIMENSION(CPixelImage::kMaxSide) ||
      !out.Create(int(cinfo.output_width), int(cinfo.output_height)))
    return false;
  JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                              cinfo.output_width * cinfo.output_components, 1);
  while (cinfo.output_scanline < cinfo.output_height) {
    const int y = int(cinfo.output_scanline);
    if (jpeg_read_scanlines(&cinfo, row, 1) != 1) return false;
    ConvertRow(cinfo, row[0], out.Row(y));
  }
  jpeg_finish_decompress(&cinfo);
  return true;
}

}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, CPixelImage& out, PixelLimit& limit) {
  out.Reset();
  jpeg_decompress_struct cinfo{};
  ErrorManager errors;
  cinfo.err = jpeg_std_error(&errors.standard);
  errors.standard.error_exit = OnErrorExit;
  errors.standard.output_message = OnOutputMessage;

  jpeg_source_mgr source{};
  source.next_input_byte = data;
  source.bytes_in_buffer = size;
  source.init_source = InitSource;
  source.fill_input_buffer = FillInputBuffer;
  source.skip_input_data = SkipInputData;
  source.resync_to_restart = jpeg_resync_to_restart;
  source.term_source = TermSource;

  const bool decoded = ReadImage(cinfo, errors, source, out, limit);
  jpeg_destroy_decompress(&cinfo);
  return decoded;
}
