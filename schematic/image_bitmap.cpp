#include "schematic/image_bitmap.h"

#include <algorithm>

bool CImageBitmap::SetData(std::vector<uint8_t> bytes) {
  data = std::move(bytes);
  return true;
}

void CImageBitmap::DecodeData() {
  PixelLimit limit{std::min(allowance, kMaxPicturePixels)};
  invalid = !Decode(data.data(), data.size(), bitmap, limit);
  leftOut.reset();
  if (!invalid) leftOutTold = false;
  // The limit keeps the size it refused; sizes are at most 32767 a side.
  if (limit.Refused() && limit.refusedWidth <= uint64_t(CPixelImage::kMaxSide) &&
      limit.refusedHeight <= uint64_t(CPixelImage::kMaxSide))
    leftOut = PictureSize{int(limit.refusedWidth), int(limit.refusedHeight)};
}

PictureSize CImageBitmap::GetSize() {
  if (!data.empty() && bitmap.IsNull()) DecodeData();
  if (data.empty() && bitmap.IsNull()) return {100, 100};
  if (leftOut) return *leftOut;
  return {bitmap.Width(), bitmap.Height()};
}

uint64_t CImageBitmap::DecodedPixels() const {
  return bitmap.IsNull() ? 0 : uint64_t(bitmap.Width()) * uint64_t(bitmap.Height());
}

// A decoding that may make no pixel reads the header and refuses the size
// it finds there.
bool CImageBitmap::IsReadable() const {
  CPixelImage none;
  PixelLimit sizeOnly{0};
  Decode(data.data(), data.size(), none, sizeOnly);
  return sizeOnly.Refused();
}

std::optional<PictureSize> CImageBitmap::TakeLeftOut() {
  if (!leftOut || leftOutTold) return std::nullopt;
  leftOutTold = true;
  return leftOut;
}

// The decoded pixels serve the screen and a printer alike: a printout
// decodes no picture a second time, and keeps what it decoded, since the
// printer's surface holds on to the pixels until its page is done anyway.
void CImageBitmap::Draw(cairo_t* cr, const ImageRect& rect, unsigned, bool) {
  if (data.empty() && bitmap.IsNull()) return;
  if (!data.empty() && bitmap.IsNull()) DecodeData();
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
}
