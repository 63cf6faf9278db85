/*
 * Reads a bitmap strip from a file and cuts it into user images of equal size, left to right. Any
 * failure gives an empty list, never a partial one.
 */
#include "app/user_images.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include "schematic/bmp_reader.h"

std::vector<CPixelImage> LoadUserImages(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  // One byte past the limit tells a file that is too large.
  std::vector<uint8_t> bytes(kMaxUserImagesFileSize + 1);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const size_t size = static_cast<size_t>(in.gcount());
  CPixelImage strip;
  if (size > kMaxUserImagesFileSize || !ReadBmp(bytes.data(), size, strip)) return {};
  if (strip.Height() < kUserImageHeight) return {};
  std::vector<CPixelImage> images;
  // Only full cells count: a strip two cells and 3 pixels wide gives two images. Rows below
  // kUserImageHeight are ignored.
  for (int left = 0; left + kUserImageWidth <= strip.Width(); left += kUserImageWidth) {
    CPixelImage& image = images.emplace_back();
    if (!image.Create(kUserImageWidth, kUserImageHeight)) return {};
    for (int y = 0; y < kUserImageHeight; ++y)
      std::memcpy(image.Row(y), strip.Row(y) + 4 * left, 4 * kUserImageWidth);
  }
  return images;
}
