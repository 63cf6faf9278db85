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
