/*
 * Turns bitmaps into palette PNG bytes while keeping the full-colour pixels as the current bitmap.
 * A BMP file and a copied bitmap both end in TakeBitmap, which encodes before it changes the
 * picture.
 */
#include "schematic/image_png.h"

#include <memory>

#include "platform/file_bytes.h"
#include "platform/text_convert.h"
#include "schematic/bmp_reader.h"
#include "schematic/colour_quantizer.h"
#include "schematic/picture_limits.h"
#include "schematic/png_reader.h"
#include "schematic/png_writer.h"

bool CImagePNG::Decode(const uint8_t* bytes, size_t size, CPixelImage& out,
                      PixelLimit& limit) const {
  return DecodePng(bytes, size, out, limit);
}

bool CImagePNG::EncodePng(const CPixelImage& image, std::vector<uint8_t>& out) {
  if (image.IsNull()) return false;
  auto quantizer = std::make_unique<CColourQuantizer>();
  return EncodeIndexedPng(quantizer->QuantizeTo256(image), out);
}

bool CImagePNG::TakeBitmap(CPixelImage&& pixels) {
  std::vector<uint8_t> png;
  if (!EncodePng(pixels, png)) return false;
  // Moved only after encoding, which reads the same pixels and may fail.
  bitmap = std::move(pixels);
  invalid = false;
  return SetData(std::move(png));
}

bool CImagePNG::FromBitmap(const CPixelImage& source) { return TakeBitmap(CPixelImage(source)); }

bool CImagePNG::LoadBmpFile(const std::wstring& path, std::wstring& error) {
  std::vector<uint8_t> bytes;
  // Stays NotOpened when the name conversion throws, so that case reports the open error below.
  platform::FileRead read = platform::FileRead::NotOpened;
  try {
    read = platform::ReadFileBytes(platform::WideToUtf8(path), kMaxSheetPictureFileBytes, bytes);
  } catch (const platform::ConversionError&) {
    // a name with no UTF-8 form names no file
  }
  if (read == platform::FileRead::NotOpened) {
    error = L"Unable to open image file";
    return false;
  }
  CPixelImage pixels;
  // A file that opened but was not read, and one that is not a usable BMP, share one message.
  if (read != platform::FileRead::Read || !ReadBmp(bytes.data(), bytes.size(), pixels)) {
    error = L"Read error";
    return false;
  }
  error.clear();
  return TakeBitmap(std::move(pixels));
}
