#include "schematic/picture_file.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/text_convert.h"
#include "schematic/bmp_reader.h"
#include "schematic/jpeg_reader.h"
#include "schematic/png_reader.h"

namespace {

bool StartsWith(const std::vector<uint8_t>& bytes, const char* signature, size_t size) {
  return bytes.size() >= size && std::memcmp(bytes.data(), signature, size) == 0;
}

bool Decode(const std::vector<uint8_t>& bytes, CPixelImage& out) {
  if (StartsWith(bytes, "BM", 2)) return ReadBmp(bytes.data(), bytes.size(), out);
  if (StartsWith(bytes, "\x89PNG\r\n\x1A\n", 8)) return DecodePng(bytes.data(), bytes.size(), out);
  if (StartsWith(bytes, "\xFF\xD8", 2)) return DecodeJpeg(bytes.data(), bytes.size(), out);
  return false;
}

}  // namespace

bool LoadPictureFile(const std::wstring& path, CPixelImage& out) {
  out.Reset();
  std::filesystem::path file;
  try {
    file = platform::WideToUtf8(path);
  } catch (const platform::ConversionError&) {
    return false;
  }
  // Only regular files: a pipe or a device could block the caller for good.
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(file, error)) return false;
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
  if (in.bad() || !Decode(bytes, out)) {
    out.Reset();
    return false;
  }
  return true;
}
