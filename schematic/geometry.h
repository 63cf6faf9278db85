// World and device geometry shared by every sheet object, the drawing
// context, the views and printing.
//
// World coordinates are internal units of 1/5 mm held in doubles; x grows to
// the right and y downward. Device coordinates are 32-bit pixels.
#pragma once

#include <cstdint>

// Five internal units make one millimetre; files write millimetres.
inline constexpr double kUnitsPerMillimetre = 5.0;

// Two coordinates are equal when they differ by less than this.
inline constexpr double kEqualTolerance = 0.001;

// A point lies on a wire, bus or bus-entry segment within this distance.
inline constexpr double kOnSegmentTolerance = 0.01;

// A world point.
struct Point {
  double x = 0.0;
  double y = 0.0;
};
