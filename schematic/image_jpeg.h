// A JPEG picture: the bytes of a complete JPEG file.
#pragma once

#include "schematic/image_bitmap.h"

class CImageJpeg : public CImageBitmap {
 public:
  std::wstring GetTypeName() const override { return L"JPEG"; }

 protected:
  bool Decode(const uint8_t* bytes, size_t size, CPixelImage& out,
              PixelLimit& limit) const override;
};
