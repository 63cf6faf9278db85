// The monochrome displays that preload a picture into their display memory
// take a pixel as ink when its colour, the COLORREF 0x00BBGGRR read as a
// number, lies below mid grey 0x7F7F7F.
#pragma once

#include "sdk/icomponent.h"

namespace models {

inline constexpr COLORREF kInkThreshold = 0x7F7F7F;

inline bool IsInkPixel(COLORREF colour) { return colour < kInkThreshold; }

}  // namespace models
