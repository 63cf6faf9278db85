#include "schematic/image_png.h"

#include <cstdio>
#include <memory>
#include <optional>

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

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::wstring& path, bool& opened) {
  opened = false;
  std::string name;
  try {
    name = platform::WideToUtf8(path);
  } catch (const platform::ConversionError&) {
    return std::nullopt;  // a name with no UTF-8 form names no file
  }
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(name.c_str(), "rb"), std::fclose);
  if (!file) return std::nullopt;
  opened = true;
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
    bytes.insert(bytes.end(), chunk, chunk + got);
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

}  // namespace

bool CImagePNG::LoadBmpFile(const std::wstring& path, std::wstring& error) {
  bool opened;
  const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(path, opened);
  CPixelImage pixels;
  if (!opened) {
    error = L"Unable to open image file";
    return false;
  }
  if (!bytes || !ReadBmp(bytes->data(), bytes->size(), pixels)) {
    error = L"Read error";
    return false;
  }
  error.clear();
  return TakeBitmap(std::move(pixels));
}
