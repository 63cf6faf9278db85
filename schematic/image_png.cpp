#include "schematic/image_png.h"

#include <cstdio>
#include <memory>

#include "platform/text_convert.h"
#include "schematic/bmp_reader.h"
#include "schematic/colour_quantizer.h"
#include "schematic/png_reader.h"
#include "schematic/png_writer.h"

bool CImagePNG::Decode(const uint8_t* bytes, size_t size) { return DecodePng(bytes, size, bitmap); }

bool CImagePNG::EncodePng(const CPixelImage& image, std::vector<uint8_t>& out) {
  if (image.IsNull()) return false;
  auto quantizer = std::make_unique<CColourQuantizer>();
  return EncodeIndexedPng(quantizer->QuantizeTo256(image), out);
}

bool CImagePNG::TakeBitmap(CPixelImage&& pixels) {
  std::vector<uint8_t> png;
  if (!EncodePng(pixels, png)) return false;
  bitmap = std::move(pixels);
  invalid = false;
  return SetData(std::move(png));
}

bool CImagePNG::FromBitmap(const CPixelImage& source) { return TakeBitmap(CPixelImage(source)); }

namespace {

using FilePointer = std::unique_ptr<FILE, int (*)(FILE*)>;

FilePointer OpenForReading(const std::wstring& path) {
  try {
    return FilePointer(std::fopen(platform::WideToUtf8(path).c_str(), "rb"), std::fclose);
  } catch (const platform::ConversionError&) {
    return FilePointer(nullptr, std::fclose);  // a name with no UTF-8 form names no file
  }
}

bool ReadAll(FILE* file, std::vector<uint8_t>& bytes) {
  uint8_t chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + got);
  return !std::ferror(file);
}

}  // namespace

bool CImagePNG::LoadBmpFile(const std::wstring& path, std::wstring& error) {
  const FilePointer file = OpenForReading(path);
  if (!file) {
    error = L"Unable to open image file";
    return false;
  }
  std::vector<uint8_t> bytes;
  CPixelImage pixels;
  if (!ReadAll(file.get(), bytes) || !ReadBmp(bytes.data(), bytes.size(), pixels)) {
    error = L"Read error";
    return false;
  }
  error.clear();
  return TakeBitmap(std::move(pixels));
}
