/*
 * Turns a picture file into pixels. LoadPictureFile reads the bytes under a size cap, and Decode
 * picks the reader by the leading signature, not the file's extension. The pixel limit passes
 * through to that reader.
 */
#include "schematic/picture_file.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/file_bytes.h"
#include "platform/text_convert.h"
#include "schematic/bmp_reader.h"
#include "schematic/jpeg_reader.h"
#include "schematic/png_reader.h"

namespace {

// The size is compared first, so a file shorter than the signature is never read past its end.
bool StartsWith(const std::vector<uint8_t>& bytes, const char* signature, size_t size) {
  return bytes.size() >= size && std::memcmp(bytes.data(), signature, size) == 0;
}

bool Decode(const std::vector<uint8_t>& bytes, CPixelImage& out, PixelLimit& limit) {
  if (StartsWith(bytes, "BM", 2)) return ReadBmp(bytes.data(), bytes.size(), out, limit);
  if (StartsWith(bytes, "\x89PNG\r\n\x1A\n", 8))
    return DecodePng(bytes.data(), bytes.size(), out, limit);
  if (StartsWith(bytes, "\xFF\xD8", 2)) return DecodeJpeg(bytes.data(), bytes.size(), out, limit);
  return false;
}

}  // namespace

bool LoadPictureFile(const std::wstring& path, CPixelImage& out, PixelLimit& limit) {
  out.Reset();
  std::filesystem::path file;
  try {
    file = platform::WideToUtf8(path);
  } catch (const platform::ConversionError&) {
    return false;
  }
  std::vector<uint8_t> bytes;
  if (path.empty() || platform::ReadFileBytes(file, kMaxPictureFileBytes, bytes) != platform::FileRead::Read ||
      !Decode(bytes, out, limit)) {
    // Drops whatever a reader left in `out` before failing; a size refused stays in `limit`.
    out.Reset();
    return false;
  }
  return true;
}
