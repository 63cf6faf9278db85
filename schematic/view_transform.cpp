#include "schematic/view_transform.h"

void ViewTransform::MapPoint(int32_t out[2], Point world) const {
  const DevicePoint device = MapPoint(world);
  out[0] = device.x;
  out[1] = device.y;
}

DevicePoint ViewTransform::MapPoint(Point world) const {
  const Point p = ApplyOrientation(orientation, world);
  const int64_t x = int64_t{RoundHalfAwayFromZero((p.x * scaleX - originX) * zoom)} + deviceOffsetX;
  const double v = (p.y * scaleY - originY) * zoom;
  const int64_t y = flipY == 0 ? int64_t{RoundHalfAwayFromZero(v)} + deviceOffsetY
                               : int64_t{RoundHalfAwayFromZero(-v)} - flipBase + deviceOffsetY;
  return {SaturateToInt(x), SaturateToInt(y)};
}

int32_t ViewTransform::MapDirection(int32_t direction) const {
  // Row: direction, column: orientation & 3; the orientation rule applied to
  // the unit vector of each direction.
  static constexpr int32_t kTable[4][4] = {
      {0, 1, 2, 3},
      {1, 0, 3, 2},
      {2, 2, 0, 0},
      {3, 3, 1, 1},
  };
  int32_t d = direction;
  if (orientation & kOrientationMirror) {
    if (d == DirectionLeft) {
      d = DirectionRight;
    } else if (d == DirectionRight) {
      d = DirectionLeft;
    }
  }
  return kTable[d & 3][orientation & 3];
}
