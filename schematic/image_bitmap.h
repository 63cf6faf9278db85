// A picture shown from a bitmap decoded out of its encoded bytes.
#pragma once

#include "schematic/picture_limits.h"
#include "schematic/pixel_image.h"
#include "schematic/sheet_image.h"

class CImageBitmap : public CSheetImage {
 public:
  // Keeps the bytes; the bitmap there is stays until the next decoding.
  bool SetData(std::vector<uint8_t> bytes) override;
  // Decodes when needed, then stretches the bitmap onto the rectangle. The
  // turn comes from the order of the corners, not from `orientation`: with
  // exactly one axis reversed the picture is turned a quarter turn, with both
  // a half turn. A printer is given the pixels the screen is.
  void Draw(cairo_t* cr, const ImageRect& rect, unsigned orientation, bool printing) override;
  // 100 × 100 with neither bytes nor bitmap; else the bitmap's size (decoding
  // first when there is none), 0 × 0 when decoding failed before the size
  // was known. A picture left out for its allowance has its own size.
  PictureSize GetSize() override;

  // A picture left out is drawn as the placeholder.
  void SetPixelAllowance(uint64_t pixels) override { allowance = pixels; }
  uint64_t DecodedPixels() const override;
  std::optional<PictureSize> TakeLeftOut() override;
  // Whether the bytes begin with a header of the kind that gives a size.
  bool IsReadable() const;

  const CPixelImage& GetBitmap() const { return bitmap; }

 protected:
  // Decodes encoded bytes into `out`; false when they cannot be decoded or
  // hold more pixels than `limit` allows.
  virtual bool Decode(const uint8_t* bytes, size_t size, CPixelImage& out,
                      PixelLimit& limit) const = 0;

  CPixelImage bitmap;
  // The last decoding failed.
  bool invalid = false;
  uint64_t allowance = kMaxPicturePixels;
  // The size of a picture the last decoding left out for the allowance.
  std::optional<PictureSize> leftOut;
  bool leftOutTold = false;

 private:
  void DecodeData();
};
