// A PNG picture: the bytes of a complete PNG file. Bitmaps that come from
// outside (BMP files, pasted bitmaps) become PNG pictures with a palette of at
// most 256 colours.
#pragma once

#include <string>

#include "schematic/image_bitmap.h"

class CImagePNG : public CImageBitmap {
 public:
  std::wstring GetTypeName() const override { return L"PNG"; }

  // Reads a BMP file and stores it as PNG, keeping the file's pixels as the
  // bitmap. On failure returns false with the message for the user in
  // `error` ("Unable to open image file", "Read error"; empty when the PNG
  // could not be made) and leaves the picture as it was.
  bool LoadBmpFile(const std::wstring& path, std::wstring& error);
  // Stores a copy of `source` as PNG and keeps it as the bitmap; false, and
  // the picture as it was, when `source` has no pixels or encoding fails.
  bool FromBitmap(const CPixelImage& source);
  // The PNG file of `image` reduced to at most 256 colours.
  static bool EncodePng(const CPixelImage& image, std::vector<uint8_t>& out);

 protected:
  bool Decode(const uint8_t* bytes, size_t size, CPixelImage& out,
              PixelLimit& limit) const override;

 private:
  bool TakeBitmap(CPixelImage&& pixels);
};
