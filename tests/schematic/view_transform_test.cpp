/*
 * Pins down the arithmetic that takes sheet coordinates to device pixels: orientation codes,
 * rounding, the view transform built on them, and snapping to the grid. The expected values are
 * worked out by hand, mostly in tables of cases, with halves, negative values and overflow chosen
 * because similar formulas differ there. Note that rounding to pixels and snapping to the grid
 * treat halves differently.
 */
#include "schematic/view_transform.h"

#include <gtest/gtest.h>

#include <limits>

#include "schematic/grid_setting.h"
#include "schematic/orientation.h"

namespace {

// Adding 4 to a code negates x first; the lower two bits then turn the result. Code 6 takes (3, 5)
// to (-3, 5) and then swaps to (5, -3); turning first would give (-5, 3).
TEST(Orientation, MirrorsFirstThenTurns) {
  struct Case {
    Orientation orientation;
    Point expected;
  };
  // (3, 5) under each code.
  const Case cases[] = {
      {0, {3, 5}}, {1, {3, -5}}, {2, {5, 3}}, {3, {-5, 3}},
      {4, {-3, 5}}, {5, {-3, -5}}, {6, {5, -3}}, {7, {-5, -3}},
  };
  for (const Case& c : cases) {
    const Point p = ApplyOrientation(c.orientation, {3, 5});
    EXPECT_EQ(p.x, c.expected.x) << "orientation " << c.orientation;
    EXPECT_EQ(p.y, c.expected.y) << "orientation " << c.orientation;
  }
}

TEST(Orientation, QuarterTurnedCodesSwapWidthAndHeight) {
  for (Orientation o = 0; o < 8; ++o) EXPECT_EQ(IsQuarterTurned(o), o == 2 || o == 3 || o == 6 || o == 7) << o;
}

// The halves rule out similar formulas: floor(v + 0.5) would give 0 for -0.5, and rounding to even
// would give 2 for 2.5.
TEST(RoundHalfAwayFromZero, RoundsHalvesOutward) {
  EXPECT_EQ(RoundHalfAwayFromZero(0.5), 1);
  EXPECT_EQ(RoundHalfAwayFromZero(-0.5), -1);
  EXPECT_EQ(RoundHalfAwayFromZero(-0.3), 0);
  EXPECT_EQ(RoundHalfAwayFromZero(0.49), 0);
  EXPECT_EQ(RoundHalfAwayFromZero(-1.5), -2);
  EXPECT_EQ(RoundHalfAwayFromZero(2.5), 3);
}

// Converting a double outside the int32_t range, or NaN, is undefined in C++, so the limits have
// to be applied before the conversion.
TEST(RoundHalfAwayFromZero, SaturatesHugeAndNaNValues) {
  EXPECT_EQ(RoundHalfAwayFromZero(1e300), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(RoundHalfAwayFromZero(-1e300), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(RoundHalfAwayFromZero(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(TruncateToInt(std::numeric_limits<double>::infinity()), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(TruncateToInt(-2.9), -2);
}

TEST(ViewTransform, MapPointRoundsHalfAwayFromZero) {
  ViewTransform t;
  t.zoom = 2;
  t.originX = 10;
  t.originY = 10;
  int32_t out[2] = {};
  // (10.25 - 10) * 2 = 0.5 and (9.75 - 10) * 2 = -0.5, so both coordinates land on a half and go
  // outward.
  t.MapPoint(out, {10.25, 9.75});
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[1], -1);
}

TEST(ViewTransform, MapPointAppliesOrientationScaleOriginAndOffset) {
  struct Case {
    int32_t orientation;
    double scaleX, scaleY;
    int32_t flipY, flipBase;
    DevicePoint expected;
  };
  // World (3, 5), zoom 2, origin (1, 2), device offset (100, 200).
  const Case cases[] = {
      {0, 1, 1, 0, 0, {104, 206}},
      {1, 1, 1, 0, 0, {104, 186}},    // y negated: (-5 - 2) * 2
      {2, 1, 1, 0, 0, {108, 202}},    // (5, 3)
      {3, 1, 1, 0, 0, {88, 202}},     // (-5, 3)
      {4, 1, 1, 0, 0, {92, 206}},     // (-3, 5)
      {6, 1, 1, 0, 0, {108, 190}},    // (5, -3)
      {0, 2, 0.5, 0, 0, {110, 201}},  // (6 - 1) * 2, (2.5 - 2) * 2
      {0, 1, 1, 1, 0, {104, 194}},    // flipped: -(6) + 200
      {0, 1, 1, 1, 50, {104, 144}},   // flipped and 50 subtracted
  };
  // The first row is the plain path: x is (3 - 1) * 2 + 100 = 104 and y is (5 - 2) * 2 + 200 =
  // 206. Scale applies before the origin is subtracted; the flip and flipBase act on the zoomed y
  // before the device offset is added, as in -6 - 50 + 200 = 144.
  for (const Case& c : cases) {
    ViewTransform t;
    t.zoom = 2;
    t.originX = 1;
    t.originY = 2;
    t.deviceOffsetX = 100;
    t.deviceOffsetY = 200;
    t.orientation = c.orientation;
    t.scaleX = c.scaleX;
    t.scaleY = c.scaleY;
    t.flipY = c.flipY;
    t.flipBase = c.flipBase;
    EXPECT_EQ(t.MapPoint({3, 5}), c.expected) << "orientation " << c.orientation << " flip " << c.flipY;
  }
}

TEST(ViewTransform, FlippedYRoundsTheNegatedValue) {
  ViewTransform t;
  t.flipY = 1;
  t.flipBase = 7;
  t.deviceOffsetY = 3;
  // v = 2.5: nearest(-2.5) = -3, then -7 + 3.
  EXPECT_EQ(t.MapPoint({0, 2.5}).y, -7);
}

TEST(ViewTransform, HugeCoordinatesSaturateInsteadOfOverflowing) {
  ViewTransform t;
  t.zoom = 4;
  t.deviceOffsetX = 1000;
  t.deviceOffsetY = -1000;
  // The offsets push further past the limits, so adding them to an already clamped value in 32
  // bits would wrap round; the result must stay at the limit.
  const DevicePoint p = t.MapPoint({1e200, -1e200});
  EXPECT_EQ(p.x, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(p.y, std::numeric_limits<int32_t>::min());
}

TEST(ViewTransform, MapDirectionFollowsTheTable) {
  // Rows are the incoming direction, columns the turn in the orientation's lower two bits.
  const int32_t table[4][4] = {{0, 1, 2, 3}, {1, 0, 3, 2}, {2, 2, 0, 0}, {3, 3, 1, 1}};
  for (int32_t o = 0; o < 8; ++o) {
    for (int32_t d = 0; d < 4; ++d) {
      ViewTransform t;
      t.orientation = o;
      // Mirroring exchanges left and right before the table is read.
      const int32_t row = (o & 4) && d >= 2 ? 5 - d : d;
      EXPECT_EQ(t.MapDirection(d), table[row][o & 3]) << "orientation " << o << " direction " << d;
    }
  }
}

TEST(ViewTransform, MapDirectionExamples) {
  ViewTransform t;
  t.orientation = 6;
  // The mirror leaves up alone, and turn 2 makes it left. In the next case the mirror makes left
  // right, and turn 1 exchanges only up and down.
  EXPECT_EQ(t.MapDirection(DirectionUp), DirectionLeft);
  t.orientation = 5;
  EXPECT_EQ(t.MapDirection(DirectionLeft), DirectionRight);
}

// Half way goes to the lower line, not towards zero: 5 gives 0, but -5 gives -10 and -15 gives
// -20.
TEST(SnapToGrid, SnapsToTheNearestLineAndHalfWayDown) {
  const GridSetting grid{10, 1};
  struct Case {
    double value, expected;
  };
  const Case cases[] = {
      {4.99, 0}, {5, 0}, {5.0001, 10}, {-4.99, 0}, {-5, -10}, {15, 10},
      {-15, -20}, {15.01, 20}, {0, 0}, {-0.01, 0}, {23, 20}, {-26, -30},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(SnapToGrid(grid, c.value), c.expected) << c.value;
}

// Either setting alone turns snapping off; a zero spacing has no lines to snap to and must not be
// divided by.
TEST(SnapToGrid, LeavesValuesWhenSnapIsOffOrSpacingIsZero) {
  EXPECT_DOUBLE_EQ(SnapToGrid({10, 0}, 12.34), 12.34);
  EXPECT_DOUBLE_EQ(SnapToGrid({0, 1}, 12.34), 12.34);
}

TEST(SnapToGrid, WorksWithFractionalSpacing) {
  EXPECT_DOUBLE_EQ(SnapToGrid({2.5, 1}, 3.0), 2.5);
  EXPECT_DOUBLE_EQ(SnapToGrid({2.5, 1}, 3.8), 5.0);
}

}  // namespace
