// The two small direction codes of the object model.
//
// `Orientation` (0-7) turns placed components and transforms: bit 2 mirrors
// (x becomes -x) first, then the low two bits turn: 0 as is, 1 y becomes -y,
// 2 (x, y) becomes (y, x), 3 (x, y) becomes (-y, x).
//
// `Direction` (0-3) points pins, labels, power symbols and texts.
#pragma once

#include <cstdint>

#include "schematic/geometry.h"

using Orientation = int32_t;

// The mirror bit of an orientation code.
inline constexpr Orientation kOrientationMirror = 4;

enum Direction : int32_t {
  DirectionUp = 0,  // towards smaller y
  DirectionDown = 1,
  DirectionLeft = 2,
  DirectionRight = 3,
};

// The vector v under `orientation` (only its low three bits count).
Point ApplyOrientation(Orientation orientation, Point v);

// Codes 2, 3, 6 and 7 exchange the roles of width and height.
bool IsQuarterTurned(Orientation orientation);

// `p` turned about `centre`: a quarter turn counter-clockwise (2) or
// clockwise (3) as seen on the screen, y growing downward, or mirrored about
// the vertical through the centre (4); any other code keeps it.
Point TurnPoint(Point p, Point centre, int32_t how);

// The direction after a quarter turn (2 counter-clockwise, 3 clockwise as
// seen on the screen) or a mirror (4, left and right exchanged); any other
// code, or a direction outside 0-3, keeps it.
int32_t TurnDirection(int32_t direction, int32_t how);
