/*
 * Orders each axis separately: {5, 1, 2, 8} becomes {2, 1, 5, 8}.
 */
#include "schematic/geometry.h"

#include <algorithm>

DeviceRect Normalized(const DeviceRect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}
