#include "editor/view_navigator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A window of 800 x 600 pixels on an A4 page (1485 x 1050 units, margins
// 148 and 105).
constexpr ViewPort kPort{800, 600, 1485, 1050};

TEST(ViewNavigator, ZoomStepsStayWithinTheirBounds) {
  struct Row {
    double zoom;
    bool in;
    double expected;  // 0: refused
  };
  const Row rows[] = {
      {1.0, true, 1.3},   {30.0, true, 39.0}, {39.0, true, 0},
      {1.0, false, 1 / 1.3}, {0.3, false, 0},  {0.33, false, 0.33 / 1.3},
  };
  for (const Row& row : rows) {
    EXPECT_DOUBLE_EQ(CViewNavigator::NextZoom(row.zoom, row.in), row.expected)
        << row.zoom << (row.in ? " in" : " out");
  }
}

TEST(ViewNavigator, RepeatedZoomingFromOneStopsAtThePowersOfTheStep) {
  CViewNavigator navigator;
  ViewTransform t;
  const Point centre{std::nan(""), std::nan("")};
  int steps = 0;
  while (navigator.Zoom(t, kPort, centre, true)) ++steps;
  EXPECT_EQ(steps, 14);
  EXPECT_NEAR(t.zoom, std::pow(1.3, 14), 1e-9);
  ViewTransform u;
  steps = 0;
  while (navigator.Zoom(u, kPort, centre, false)) ++steps;
  EXPECT_EQ(steps, 5);
  EXPECT_NEAR(u.zoom, std::pow(1.3, -5), 1e-12);
}

TEST(ViewNavigator, ZoomKeepsTheLastMousePointWhereItShows) {
  CViewNavigator navigator;
  ViewTransform t;
  navigator.SetViewOrigin(t, kPort, 100, 100, true);
  const Point last{300, 250};
  const DevicePoint before = t.MapPoint(last);
  ASSERT_TRUE(navigator.Zoom(t, kPort, last, true));
  const DevicePoint after = t.MapPoint(last);
  EXPECT_NEAR(after.x, before.x, 1);
  EXPECT_NEAR(after.y, before.y, 1);
}

TEST(ViewNavigator, ZoomBeforeAnyMouseEventKeepsTheWindowCentre) {
  CViewNavigator navigator;
  ViewTransform t;
  navigator.SetViewOrigin(t, kPort, 200, 200, true);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  ASSERT_TRUE(navigator.Zoom(t, kPort, {nan, nan}, true));
  EXPECT_TRUE(std::isfinite(t.originX) && std::isfinite(t.originY));
  // The world point (600, 500) was in the middle and stays there.
  const DevicePoint middle = t.MapPoint({600, 500});
  EXPECT_NEAR(middle.x, 400, 1);
  EXPECT_NEAR(middle.y, 300, 1);
}

TEST(ViewNavigator, OriginIsClampedToThePageAndItsMargins) {
  struct Row {
    ViewPort port;
    double zoom, x, y;
    double expectedX, expectedY;
  };
  const Row rows[] = {
      // Inside: kept.
      {kPort, 1.0, 100, 200, 100, 200},
      // Past the far margin: the window's far edge on it.
      {kPort, 1.0, 2000, 2000, 1485 + 148 - 800, 1050 + 105 - 600},
      // Before the near margin.
      {kPort, 1.0, -500, -500, -148, -105},
      // A window wider than page and margins: the lower clamp wins.
      {{2000, 1500, 1485, 1050}, 1.0, 0, 0, -148, -105},
      // At zoom 2 the window shows 400 x 300 units.
      {kPort, 2.0, 2000, 2000, 1485 + 148 - 400, 1050 + 105 - 300},
  };
  for (const Row& row : rows) {
    CViewNavigator navigator;
    ViewTransform t;
    t.zoom = row.zoom;
    navigator.SetViewOrigin(t, row.port, row.x, row.y, false);
    EXPECT_DOUBLE_EQ(t.originX, row.expectedX) << row.x;
    EXPECT_DOUBLE_EQ(t.originY, row.expectedY) << row.y;
  }
}

TEST(ViewNavigator, OriginUnchangedAtTheSameZoomNeedsNoNewScrollBars) {
  CViewNavigator navigator;
  ViewTransform t;
  EXPECT_TRUE(navigator.SetViewOrigin(t, kPort, 10, 10, false));
  EXPECT_FALSE(navigator.SetViewOrigin(t, kPort, 10.0005, 10, false));
  EXPECT_DOUBLE_EQ(t.originX, 10);
  EXPECT_TRUE(navigator.SetViewOrigin(t, kPort, 10, 10, true));
  t.zoom = 2;
  EXPECT_TRUE(navigator.SetViewOrigin(t, kPort, 10, 10, false));
}

TEST(ViewNavigator, ScrollBarsCoverThePageAndBothMargins) {
  ViewTransform t;
  t.zoom = 2;
  t.originX = 100.7;
  t.originY = -20;
  EXPECT_EQ(CViewNavigator::HorizontalBar(t, kPort), (ScrollBarSetting{0, 1485 + 296, 400, 248}));
  EXPECT_EQ(CViewNavigator::VerticalBar(t, kPort), (ScrollBarSetting{0, 1050 + 210, 300, 85}));
}

// An object off the page widens what the view reaches by the object and
// the page's margin beyond it, at every zoom; objects on the page change
// nothing.
TEST(ViewNavigator, TheViewReachesEveryObjectWithTheMarginBeyondIt) {
  ViewPort port = kPort;
  // A part left of and above the page, one right of and below it.
  port.objects = WorldRect{-390.5, -300, 2000, 1500.2};
  struct Row {
    double zoom, x, y;
    double expectedX, expectedY;
  };
  const Row rows[] = {
      {1.0, -2000, -2000, -391 - 148, -300 - 105},
      {1.0, 5000, 5000, 2000 + 148 - 800, 1501 + 105 - 600},
      {2.0, -2000, 5000, -391 - 148, 1501 + 105 - 300},
      // Zoomed out as far as it goes, the window shows more than all of it:
      // its near edge at the reach's.
      {std::pow(1.3, -5), 5000, 5000, -391 - 148, -300 - 105},
  };
  for (const Row& row : rows) {
    CViewNavigator navigator;
    ViewTransform t;
    t.zoom = row.zoom;
    navigator.SetViewOrigin(t, port, row.x, row.y, false);
    EXPECT_DOUBLE_EQ(t.originX, row.expectedX) << row.zoom;
    EXPECT_DOUBLE_EQ(t.originY, row.expectedY) << row.zoom;
  }
  ViewTransform t;
  t.originX = -539;
  t.originY = 0;
  EXPECT_EQ(CViewNavigator::HorizontalBar(t, port), (ScrollBarSetting{0, 2148 + 539, 800, 0}));
  EXPECT_EQ(CViewNavigator::VerticalBar(t, port), (ScrollBarSetting{0, 1606 + 405, 600, 405}));
  // The thumb at the bar's start shows the object's margin.
  CViewNavigator navigator;
  ASSERT_TRUE(navigator.Scroll(t, port, true, kScrollThumbTrack, 0));
  EXPECT_DOUBLE_EQ(t.originX, -539);

  ViewPort inside = kPort;
  inside.objects = WorldRect{0, 0, 1485, 1050};
  EXPECT_EQ(CViewNavigator::HorizontalBar(t, inside), CViewNavigator::HorizontalBar(t, kPort));
  EXPECT_EQ(CViewNavigator::VerticalBar(t, inside), CViewNavigator::VerticalBar(t, kPort));
}

// A view whose object went (deleted, or moved back onto the page) stays
// where it is; its bars cover it until a scroll brings it into reach.
TEST(ViewNavigator, AViewLeftOutsideTheReachKeepsItsPlaceOnTheBar) {
  ViewTransform t;
  t.originX = -900;
  t.originY = 2000;
  EXPECT_EQ(CViewNavigator::HorizontalBar(t, kPort), (ScrollBarSetting{0, 1485 + 148 + 900, 800, 0}));
  EXPECT_EQ(CViewNavigator::VerticalBar(t, kPort), (ScrollBarSetting{0, 2000 + 600 + 105, 600, 2105}));
  CViewNavigator navigator;
  ASSERT_TRUE(navigator.Scroll(t, kPort, true, kScrollLineDown, 0));
  EXPECT_DOUBLE_EQ(t.originX, -148);
  EXPECT_DOUBLE_EQ(t.originY, 1050 + 105 - 600);
}

TEST(ViewNavigator, ScrollRequestsMoveByLinesPagesOrToTheThumb) {
  struct Row {
    int32_t code;
    int32_t thumb;
    bool acts;
    double expectedX;
  };
  // The window shows 800 units: a line is 160, a page 640.
  const Row rows[] = {
      {kScrollLineUp, 0, true, 300 - 160},
      {kScrollLineDown, 0, true, 300 + 160},
      {kScrollPageUp, 0, true, -148},
      {kScrollPageDown, 0, true, 1485 + 148 - 800},
      {kScrollThumbPosition, 400, true, 400 - 148},
      {kScrollThumbTrack, 148, true, 0},
      {kScrollTop, 0, false, 300.5},
      {kScrollBottom, 0, false, 300.5},
      {kScrollEnd, 0, false, 300.5},
  };
  for (const Row& row : rows) {
    CViewNavigator navigator;
    ViewTransform t;
    navigator.SetViewOrigin(t, kPort, 300.5, 40.5, true);
    EXPECT_EQ(navigator.Scroll(t, kPort, true, row.code, row.thumb), row.acts) << row.code;
    EXPECT_DOUBLE_EQ(t.originX, row.expectedX) << row.code;
    // The other coordinate is truncated by a scroll, kept otherwise.
    EXPECT_DOUBLE_EQ(t.originY, row.acts ? 40 : 40.5) << row.code;
  }
}

TEST(ViewNavigator, VerticalScrollUsesTheClientHeight) {
  CViewNavigator navigator;
  ViewTransform t;
  navigator.SetViewOrigin(t, kPort, 0, 300, true);
  ASSERT_TRUE(navigator.Scroll(t, kPort, false, kScrollLineDown, 0));
  EXPECT_DOUBLE_EQ(t.originY, 300 + 120);
}

}  // namespace
