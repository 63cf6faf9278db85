/*
 * Turns and mirrors vectors, points and direction codes; TurnPoint and TurnDirection must agree on
 * each code.
 */
#include "schematic/orientation.h"

Point ApplyOrientation(Orientation orientation, Point v) {
  // The mirror must precede the turn: code 6 takes (3, 1) through (-3, 1) to (1, -3), not (-1, 3).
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

int32_t TurnDirection(int32_t direction, int32_t how) {
  // Rows: up, down, left, right; columns: codes 2, 3, 4.
  static constexpr int32_t kTurned[4][3] = {{2, 3, 0}, {3, 2, 1}, {1, 0, 3}, {0, 1, 2}};
  // Keeps both indexes inside the table.
  if (direction < 0 || direction > 3 || how < 2 || how > 4) return direction;
  return kTurned[direction][how - 2];
}

Point TurnPoint(Point p, Point centre, int32_t how) {
  const double dx = p.x - centre.x;
  const double dy = p.y - centre.y;
  switch (how) {
    // With dx 5 and dy 0 the point lands 5 above the centre, as direction 3 becomes 0.
    case 2: return {centre.x + dy, centre.y - dx};
    case 3: return {centre.x - dy, centre.y + dx};
    case 4: return {centre.x - dx, centre.y + dy};
    default: return p;
  }
}
