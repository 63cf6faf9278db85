/*
 * Checks the box behaviour shared by box-shaped objects: finding a grip, moving sides by it and
 * posting repaint hints. RectTracker finds grips in device pixels, and HandleAt reaches the same
 * numbers from sheet positions through the sheet's zoom and origin. MoveHandle then takes such a
 * number to choose the sides to move.
 */
#include "schematic/draw_rect_outline.h"

#include <gtest/gtest.h>

#include <vector>

#include "schematic/rect_tracker.h"
#include "tests/schematic/box_sheet.h"

namespace {

using testing_support::BoxSheet;

// The box base as the box kinds use it.
class Outline : public CDrawRectOutline {
 public:
  Outline(CKestrolinDoc* sheet, Point a, Point b) : CDrawRectOutline(sheet) {
    point1 = a;
    point2 = b;
  }
};

// Corners are 0 to 3 clockwise from the top left, and side middles 4 to 7 from the top. Grips lie
// outside the rectangle, so (20, -2), between two of them, hits nothing although it is just as
// near as (49, -2).
TEST(RectTracker, HitTestFindsGripsBodyOutlineAndGaps) {
  const RectTracker tracker({0, 0, 100, 50},
                            RectTracker::kDottedLine | RectTracker::kResizeOutside);
  struct Case {
    DevicePoint p;
    int32_t hit;
  };
  const std::vector<Case> cases = {{{-2, -2}, 0},   {{102, -2}, 1}, {{102, 52}, 2}, {{-2, 52}, 3},
                                   {{49, -2}, 4},   {{101, 24}, 5}, {{49, 51}, 6},  {{-2, 24}, 7},
                                   {{50, 25}, 8},   {{100, 40}, 8}, {{20, -2}, -1}, {{-5, 25}, -1},
                                   {{200, 200}, -1}};
  for (const Case& c : cases) EXPECT_EQ(tracker.HitTest(c.p), c.hit) << c.p.x << "," << c.p.y;
}

TEST(DrawRectOutline, HandleAtMapsThroughTheSheetsTransform) {
  BoxSheet fixture;
  // The corners are given in reverse, so grip 0 must follow the smaller coordinates and not
  // point1.
  const Outline box(&fixture.sheet, {100, 50}, {0, 0});
  EXPECT_EQ(box.HandleAt({-1.5, -1.5}), 0);
  EXPECT_EQ(box.HandleAt({50, 25}), kHitBody);
  // On the outline at zoom 1, between the grips at zoom 2.
  EXPECT_EQ(box.HandleAt({1, -1}), kHitBody);
  fixture.sheet.viewTransform.zoom = 2;
  EXPECT_EQ(box.HandleAt({1, -1}), kHitNothing);
  EXPECT_EQ(box.HandleAt({-1, 25}), 7);
  EXPECT_EQ(box.HitCode({-1, 25}), 7);
  fixture.sheet.viewTransform.originX = 50;
  EXPECT_EQ(box.HandleAt({-1, 25}), 7);
  EXPECT_EQ(box.HandleAt({150, 25}), kHitNothing);
}

// The side to move is chosen separately for x and y. With corners (0, 50) and (100, 0), grip 2
// moves the larger x, held by point2, to 105 and the larger y, held by point1, to 57; neither
// point is swapped.
TEST(DrawRectOutline, MoveHandleMovesTheNamedSidesAndKeepsCornerOrder) {
  BoxSheet fixture;
  struct Case {
    Point a, b;
    int32_t handle;
    Point a2, b2;
  };
  const std::vector<Case> cases = {
      // Drawn from bottom-right to top-left: grip 0 moves the smaller corner.
      {{100, 50}, {0, 0}, 0, {100, 50}, {5, 7}},
      {{0, 0}, {100, 50}, 0, {5, 7}, {100, 50}},
      {{0, 50}, {100, 0}, 2, {0, 57}, {105, 0}},
      {{0, 0}, {100, 50}, 4, {0, 7}, {100, 50}},
      {{0, 0}, {100, 50}, 5, {0, 0}, {105, 50}},
      {{0, 0}, {100, 50}, 8, {5, 7}, {105, 57}},
      {{0, 0}, {100, 50}, kHitBody, {5, 7}, {105, 57}},
      {{0, 0}, {100, 50}, kHitNothing, {0, 0}, {100, 50}},
  };
  for (const Case& c : cases) {
    Outline box(&fixture.sheet, c.a, c.b);
    Point delta{5, 7};
    box.MoveHandle(c.handle, delta);
    EXPECT_DOUBLE_EQ(box.point1.x, c.a2.x) << c.handle;
    EXPECT_DOUBLE_EQ(box.point1.y, c.a2.y) << c.handle;
    EXPECT_DOUBLE_EQ(box.point2.x, c.b2.x) << c.handle;
    EXPECT_DOUBLE_EQ(box.point2.y, c.b2.y) << c.handle;
  }
}

TEST(DrawRectOutline, InvalidatePostsTheBoxWithMarginTenEvenWhenDegenerate) {
  BoxSheet fixture;
  Outline box(&fixture.sheet, {3, 4}, {3, 4});
  box.Invalidate(1);
  box.Invalidate(0);
  ASSERT_EQ(fixture.owner.hints.size(), 2u);
  EXPECT_EQ(fixture.owner.hints[0].hint, 101);
  EXPECT_EQ(fixture.owner.hints[1].hint, 102);
  EXPECT_EQ(fixture.owner.hints[0].rect.margin, 10);
  EXPECT_DOUBLE_EQ(fixture.owner.hints[0].rect.x2, 3);

  // Clearing first makes the count cover the move alone, which posts two hints.
  fixture.owner.hints.clear();
  Point delta{1, 1};
  box.MoveHandle(kHitBody, delta);
  EXPECT_EQ(fixture.owner.hints.size(), 2u);

  // A sheet without an owner has nobody to post to. There is nothing to compare; the call only has
  // to return.
  CKestrolinDoc orphan(nullptr);
  Outline unseen(&orphan, {0, 0}, {1, 1});
  unseen.Invalidate(1);
}

}  // namespace
