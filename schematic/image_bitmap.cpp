#include "schematic/image_bitmap.h"

bool CImageBitmap::SetData(std::vector<uint8_t> bytes) {
  data = std::move(bytes);
  return true;
}

void CImageBitmap::DecodeData() { invalid = !Decode(data.data(), data.size()); }

PictureSize CImageBitmap::GetSize() {
  if (!data.empty() && bitmap.IsNull()) DecodeData();
  if (data.empty() && bitmap.IsNull()) return {100, 100};
  return {bitmap.Width(), bitmap.Height()};
}

void CImageBitmap::Draw(cairo_t* cr, const ImageRect& rect, unsigned, bool printing) {
  if (data.empty() && bitmap.IsNull()) return;
  if (!data.empty() && (bitmap.IsNull() || printing)) DecodeData();
  if (invalid) {
    DrawInvalidImage(cr, rect);
  } else {
    const double l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const bool quarterTurn = (t > b && l < r) || (l > r && t < b);
    const PixelRect whole{0, 0, bitmap.Width(), bitmap.Height()};
    if (quarterTurn)
      PaintPixels(cr, bitmap, whole, {l, t}, {l, b}, {r, t});
    else
      PaintPixels(cr, bitmap, whole, {l, t}, {r, t}, {l, b});
  }
  // The printer's decoding is not kept: the next screen drawing decodes anew.
  if (printing) bitmap.Reset();
}
