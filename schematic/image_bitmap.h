// A picture shown from a bitmap decoded out of its encoded bytes.
#pragma once

#include "schematic/pixel_image.h"
#include "schematic/sheet_image.h"

class CImageBitmap : public CSheetImage {
 public:
  // Keeps the bytes; the bitmap there is stays until the next decoding.
  bool SetData(std::vector<uint8_t> bytes) override;
  // Decodes when needed, then stretches the bitmap onto the rectangle. The
  // turn comes from the order of the corners, not from `orientation`: with
  // exactly one axis reversed the picture is turned a quarter turn, with both
  // a half turn. A printer gets a fresh decoding that is dropped afterwards.
  void Draw(cairo_t* cr, const ImageRect& rect, unsigned orientation, bool printing) override;
  // 100 × 100 with neither bytes nor bitmap; else the bitmap's size (decoding
  // first when there is none), 0 × 0 when decoding failed before the size
  // was known.
  PictureSize GetSize() override;

  const CPixelImage& GetBitmap() const { return bitmap; }

 protected:
  // Builds `bitmap` from encoded bytes; false when they cannot be decoded.
  virtual bool Decode(const uint8_t* bytes, size_t size) = 0;

  CPixelImage bitmap;
  // The last decoding failed.
  bool invalid = false;

 private:
  void DecodeData();
};
