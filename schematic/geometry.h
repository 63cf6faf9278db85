// World and device geometry shared by every sheet object, the drawing
// context, the views and printing.
//
// World coordinates are internal units of 1/5 mm held in doubles; x grows to
// the right and y downward. Device coordinates are 32-bit pixels.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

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

// Two world corner points (x1, y1) and (x2, y2), not necessarily normalised.
struct WorldRect {
  double x1 = 0.0;
  double y1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;
};

// A world extent (width and height).
struct WorldSize {
  double cx = 0.0;
  double cy = 0.0;
};

struct DevicePoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const DevicePoint&, const DevicePoint&) = default;
};

struct DeviceSize {
  int32_t cx = 0;
  int32_t cy = 0;
  friend bool operator==(const DeviceSize&, const DeviceSize&) = default;
};

// A device rectangle; right and bottom are exclusive where a shape is drawn
// in it, as a device context has it.
struct DeviceRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

// The same rectangle with the smaller coordinates first.
DeviceRect Normalized(const DeviceRect& r);

// (int)value for any double: truncates toward zero, saturates at the limits
// of int32 and gives 0 for NaN, so that coordinates read from files never
// make an undefined conversion. Inline: painting maps every coordinate.
inline int32_t TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  if (value <= kMin) return std::numeric_limits<int32_t>::min();
  if (value >= kMax) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

// A 64-bit integer saturated at the limits of int32.
inline int32_t SaturateToInt(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Rounds half away from zero: when c > -0.5 the integer part of c + 0.5,
// otherwise the integer part of c - 0.5 (0.5 gives 1, -0.5 gives -1, -0.3
// gives 0). Saturates like TruncateToInt.
inline int32_t RoundHalfAwayFromZero(double c) {
  return c > -0.5 ? TruncateToInt(c + 0.5) : TruncateToInt(c - 0.5);
}
