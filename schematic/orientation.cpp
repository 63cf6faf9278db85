#include "schematic/orientation.h"

Point ApplyOrientation(Orientation orientation, Point v) {
  if (orientation & kOrientationMirror) v.x = -v.x;
  switch (orientation & 3) {
    case 1:
      return {v.x, -v.y};
    case 2:
      return {v.y, v.x};
    case 3:
      return {-v.y, v.x};
    default:
      return v;
  }
}

bool IsQuarterTurned(Orientation orientation) {
  return (orientation & 3) >= 2;
}
