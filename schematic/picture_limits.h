// How large a picture may be. The decoders (BMP, PNG, JPEG) compare the
// size a picture's header gives with a pixel limit before they decode
// anything, so a small file that claims a huge picture costs nothing.
#pragma once

#include <cstddef>
#include <cstdint>

// Larger files are no pictures for a sheet: the design keeps each one whole.
inline constexpr size_t kMaxSheetPictureFileBytes = 256u << 20;

// The most pixels of one picture (256 MB of pixels): 8192 x 8192, more than
// a camera's photograph placed on a sheet has.
inline constexpr uint64_t kMaxPicturePixels = uint64_t{1} << 26;

// The most pixels all pictures of one design may hold decoded together: as
// many as one picture may have. A picture that would pass it is left out
// (drawn as the placeholder) and the user is told which.
inline constexpr uint64_t kDesignPicturePixels = kMaxPicturePixels;

struct PixelLimit {
  uint64_t maxPixels = kMaxPicturePixels;
  // The size of the last picture refused for having more; 0 x 0 when none.
  uint64_t refusedWidth = 0;
  uint64_t refusedHeight = 0;

  // True when a picture of `width` x `height` pixels is allowed; otherwise
  // its size is kept as the refused one.
  bool Allows(uint64_t width, uint64_t height) {
    if (width * height <= maxPixels) return true;
    refusedWidth = width;
    refusedHeight = height;
    return false;
  }
  bool Refused() const { return refusedWidth != 0; }
};
