/*
 * Checks CLineUtils, which works on a segment given by two end points: the point of it closest to
 * a position, whether it meets a rectangle, and the hints sent along its length. The first two
 * tests run tables of worked cases. The last lets a RecordingOwner collect the hints that
 * InvalidateAlong sends through a sheet.
 */
#include "schematic/line_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "document/kestrolin_doc.h"
#include "tests/schematic/recording_owner.h"

namespace {

using testing_support::RecordingOwner;

TEST(LineUtils, DistanceFindsTheClosestPointOfTheSegment) {
  struct Case {
    Point first, second, p;
    Point closest;
    double distance;
  };
  // Past an end the closest point is that end: for (15, 3) it is (10, 0), 5 across and 3 up, hence
  // the root of 25 + 9. With both ends equal there is no direction to project on, and the point
  // itself is the answer.
  const Case cases[] = {
      {{0, 0}, {10, 0}, {15, 3}, {10, 0}, std::sqrt(34.0)},  // beyond an end
      {{0, 0}, {10, 0}, {5, 3}, {5, 0}, 3},
      {{10, 0}, {0, 0}, {-2, 0}, {0, 0}, 2},                 // ends in either order
      {{0, 0}, {0, 10}, {4, 5}, {0, 5}, 4},                  // vertical
      {{0, 0}, {0, 10}, {4, 12}, {0, 10}, std::sqrt(20.0)},
      {{0, 0}, {10, 10}, {0, 10}, {5, 5}, std::sqrt(50.0)},  // slanted: the foot
      {{0, 0}, {10, 10}, {20, 30}, {10, 10}, std::sqrt(500.0)},
      {{3, 4}, {3, 4}, {6, 8}, {3, 4}, 5},                   // a single point
  };
  for (const Case& c : cases) {
    Point closest{-99, -99};
    const double distance = CLineUtils(c.first, c.second).Distance(c.p, closest);
    EXPECT_NEAR(closest.x, c.closest.x, 1e-9) << c.p.x << "," << c.p.y;
    EXPECT_NEAR(closest.y, c.closest.y, 1e-9) << c.p.x << "," << c.p.y;
    EXPECT_NEAR(distance, c.distance, 1e-9) << c.p.x << "," << c.p.y;
  }
}

TEST(LineUtils, CrossesRectIncludesTheBounds) {
  struct Case {
    Point end1, end2;
    bool crosses;
  };
  // The rectangle x 0..10, y 0..10.
  const double inf = std::numeric_limits<double>::infinity();
  // Comparing bounding boxes is not enough for the rows near the corner: x + y is 1 along the
  // fifth line, which enters at (0, 1), but -1 along the sixth, which stays outside although its
  // box overlaps the rectangle.
  const Case cases[] = {
      {{5, 5}, {50, 50}, true},      // an end inside
      {{-5, 5}, {15, 5}, true},      // straight through
      {{-5, -5}, {-1, 20}, false},   // both left
      {{-5, 5}, {5, -5}, true},      // touches the corner (0, 0)
      {{-5, 6}, {6, -5}, true},      // cuts the corner
      {{-5, 4}, {4, -5}, false},     // passes the corner outside
      {{10, 20}, {10, -20}, true},   // along the right bound
      {{-1e300, 5}, {1e300, 5}, true},
      {{-inf, 20}, {inf, 20}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CLineUtils::CrossesRect(c.end1, c.end2, 0, 10, 0, 10), c.crosses)
        << c.end1.x << "," << c.end1.y << " " << c.end2.x << "," << c.end2.y;
}

TEST(LineUtils, InvalidateAlongSendsPiecesOfAtMostAHundredUnits) {
  RecordingOwner owner;
  CKestrolinDoc sheet(&owner);

  CLineUtils({0, 0}, {250, 100}).InvalidateAlong(&sheet, 1, 3);
  ASSERT_EQ(owner.hints.size(), 2u);
  EXPECT_EQ(owner.hints[0].hint, 101);
  EXPECT_EQ(owner.hints[0].rect.margin, 3);
  EXPECT_EQ(owner.hints[0].rect.x2, 125);
  EXPECT_EQ(owner.hints[0].rect.y2, 50);
  // The second piece starts where the first ended, so the line is covered without a gap.
  EXPECT_EQ(owner.hints[1].rect.x1, 125);
  EXPECT_EQ(owner.hints[1].rect.x2, 250);
  EXPECT_EQ(owner.hints[1].rect.y2, 100);

  // Horizontal: its box, then one piece.
  owner.hints.clear();
  CLineUtils({0, 7}, {50, 7}).InvalidateAlong(&sheet, 0, 0);
  ASSERT_EQ(owner.hints.size(), 2u);
  EXPECT_EQ(owner.hints[0].hint, 102);
  EXPECT_EQ(owner.hints[0].rect.x2, 50);
  EXPECT_EQ(owner.hints[1].rect.x2, 50);

  // Huge coordinates give a bounded number of pieces.
  owner.hints.clear();
  CLineUtils({-1e300, 0}, {1e300, 1}).InvalidateAlong(&sheet, 1, 0);
  // Steps of a fixed length would take practically forever over 2e300 units, so the count stops at
  // 1000, and the last piece must still reach the far end.
  EXPECT_EQ(owner.hints.size(), 1000u);
  EXPECT_EQ(owner.hints.back().rect.x2, 1e300);

  // There is no owner to record a hint here, and no sheet at all in the second call: the test asks
  // only that both calls return.
  CKestrolinDoc orphan(nullptr);
  CLineUtils({0, 0}, {10, 10}).InvalidateAlong(&orphan, 1, 0);
  CLineUtils({0, 0}, {10, 10}).InvalidateAlong(nullptr, 1, 0);
}

}  // namespace
