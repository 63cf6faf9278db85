/*
 * Checks which point SnapToConnection gives for a cursor position, whether it reports a connection
 * there, and whether joining it needs a junction. Each test puts pins and wires on a WireSheet and
 * asks through Snap, which gathers the returned point and the two output values. WireSheet starts
 * with grid snapping off, so tests whose result rests on grid points turn it on first.
 */
#include <gtest/gtest.h>

#include "tests/schematic/wire_sheet.h"
#include "tests/schematic/wire_test_objects.h"

namespace {

using testing_support::TestPin;
using testing_support::WireSheet;

// The -1 defaults differ from the 0 and 1 the tests expect, so an output that was not written
// shows.
struct Snapped {
  Point p;
  int32_t found = -1;
  int32_t junctionNeeded = -1;
};

Snapped Snap(CKestrolinDoc& sheet, Point p, int32_t toObjects = 1, int32_t toWires = 1) {
  Snapped s;
  s.p = sheet.SnapToConnection(p, toObjects, toWires, s.found, s.junctionNeeded);
  return s;
}

TEST(SnapToConnection, WithAutoSnapOffGivesTheGridPoint) {
  WireSheet s;
  s.sheet.grid.snap = 1;
  s.Put(std::make_unique<TestPin>(&s.sheet, Point{100, 100}));
  s.sheet.options.AutoSnap = 0;
  // The grid point and the pin are both (100, 100), so only found tells which one was given.
  const Snapped r = Snap(s.sheet, {103, 98});
  EXPECT_EQ(r.found, 0);
  EXPECT_EQ(r.p.x, 100);
  EXPECT_EQ(r.p.y, 100);
  s.sheet.options.AutoSnap = 1;
  // With spacing 7 the nearest grid lines are x = 105 and y = 98, off the pin, yet it is still
  // found.
  s.sheet.grid.spacing = 7;
  EXPECT_EQ(Snap(s.sheet, {103, 98}).found, 1);
}

TEST(SnapToConnection, TheRangeFollowsTheZoom) {
  struct Case {
    double zoom;
    double away;
    int32_t found;
  };
  // The limit itself counts as in range: 15 away is found at zoom 1. At zoom 4, 15 / 4 = 3.75 is
  // less than 7.1, so 7.1 decides.
  const Case cases[] = {
      {1, 14, 1}, {1, 15, 1}, {1, 16, 0},   // AutoDragRange 15
      {4, 7, 1}, {4, 7.2, 0},               // max(10 * 0.71, 15 / 4) = 7.1
      {0.5, 15, 1},                         // below 1 the range stays
  };
  for (const Case& c : cases) {
    WireSheet s;
    s.sheet.grid.snap = 1;
    s.sheet.viewTransform.zoom = c.zoom;
    s.Put(std::make_unique<TestPin>(&s.sheet, Point{100, 100}));
    const Snapped r = Snap(s.sheet, {100 + c.away, 100});
    EXPECT_EQ(r.found, c.found) << c.zoom << " " << c.away;
    if (r.found == 1) {
      EXPECT_EQ(r.p.x, 100);
    }
  }
}

TEST(SnapToConnection, AWireGivesItsNearestPointAndItsMiddleNeedsAJunction) {
  struct Case {
    Point p;
    Point snapped;
    int32_t junctionNeeded;
  };
  const Case cases[] = {
      {{50, 3}, {50, 0}, 1},    // through the wire: two connections
      {{99, 4}, {100, 0}, 0},   // its end
      {{-6, 2}, {0, 0}, 0},     // its other end, from beyond
  };
  for (const Case& c : cases) {
    WireSheet s;
    s.sheet.grid.snap = 1;
    s.Wire({0, 0}, {100, 0});
    const Snapped r = Snap(s.sheet, c.p);
    EXPECT_EQ(r.found, 1) << c.p.x;
    EXPECT_EQ(r.p.x, c.snapped.x) << c.p.x;
    EXPECT_EQ(r.p.y, c.snapped.y) << c.p.x;
    EXPECT_EQ(r.junctionNeeded, c.junctionNeeded) << c.p.x;
    // Without AutoJunc even the middle of a wire asks for no junction.
    s.sheet.options.AutoJunc = 0;
    EXPECT_EQ(Snap(s.sheet, c.p).junctionNeeded, 0);
  }
}

TEST(SnapToConnection, AWireEndMetByAPinNeedsAJunction) {
  WireSheet s;
  s.sheet.grid.snap = 1;
  s.Wire({0, 0}, {100, 0});
  s.Put(std::make_unique<TestPin>(&s.sheet, Point{100, 0}));
  // The wire's end and the pin make two connections at (100, 0), as many as the middle of a wire;
  // leaving objects out drops the pin and one remains.
  EXPECT_EQ(Snap(s.sheet, {98, 2}).junctionNeeded, 1);
  EXPECT_EQ(Snap(s.sheet, {98, 2}, 0, 1).junctionNeeded, 0);  // wires only
  EXPECT_EQ(Snap(s.sheet, {50, 2}, 1, 0).found, 0);          // objects only
}

TEST(SnapToConnection, SlantedWiresOfferThePointsAboveAndBesideTheGridPoint) {
  WireSheet s;
  s.sheet.grid.snap = 1;
  s.Wire({0, 0}, {100, 50});
  // Grid point (40, 20) lies on the wire: both candidates are it.
  Snapped r = Snap(s.sheet, {41, 19});
  EXPECT_EQ(r.found, 1);
  EXPECT_EQ(r.p.x, 40);
  EXPECT_EQ(r.p.y, 20);
  // Grid point (40, 10): A = (40, 20) measured from (40, 12), B = (20, 10)
  // from (42, 10); A is nearer.
  r = Snap(s.sheet, {42, 12});
  // A is 20 - 12 = 8 away and B is 42 - 20 = 22 away. Each candidate keeps one coordinate of the
  // grid point.
  EXPECT_EQ(r.p.x, 40);
  EXPECT_EQ(r.p.y, 20);
  // Beyond the wire's end the candidate is the end.
  r = Snap(s.sheet, {104, 52});
  EXPECT_EQ(r.p.x, 100);
  EXPECT_EQ(r.p.y, 50);
}

// Both pins are 10 away, so the list order decides: a later candidate must be strictly nearer to
// replace an earlier one.
TEST(SnapToConnection, OfTwoCandidatesAtTheSameDistanceTheEarlierWins) {
  WireSheet s;
  s.Put(std::make_unique<TestPin>(&s.sheet, Point{110, 100}));
  s.Put(std::make_unique<TestPin>(&s.sheet, Point{90, 100}));
  EXPECT_EQ(Snap(s.sheet, {100, 100}).p.x, 110);
}

}  // namespace
