/*
 * Checks bus slashes, junctions and no-connect marks on their own small sheets: reading and
 * writing, turning, hit testing and snapping while placed. A slash is stored as an anchor and a
 * direction, and its second point follows when it is drawn or turned, so the order of reading,
 * drawing and asking for connection points matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/stream_memory.h"
#include "schematic/context.h"
#include "schematic/draw_bus_slash.h"
#include "schematic/draw_junction.h"
#include "schematic/draw_no_connect.h"
#include "schematic/recording_canvas.h"
#include "tests/schematic/fake_text_metrics.h"
#include "tests/schematic/box_sheet.h"
#include "tests/schematic/wire_sheet.h"
#include "tests/schematic/wire_test_objects.h"

namespace {

using testing_support::WriteElement;
using testing_support::ReadElement;
using testing_support::TestPin;
using testing_support::WireSheet;

// Collects the points in the order the object gives them. The cursor carries the position between
// calls, so it has to be begun before the first step, and its point is read only after a step that
// answered true.
std::vector<Point> ConnectionPoints(const CDrawingObject& object) {
  std::vector<Point> points;
  ConnectionCursor cursor;
  object.BeginConnectionPoints(cursor);
  while (object.NextConnectionPoint(cursor)) points.push_back(cursor.point);
  return points;
}

// Draws for the effect on the object itself; what the canvas recorded is dropped. A bus slash gets
// its second point this way.
void DrawOnce(CDrawingObject& object) {
  FakeTextMetrics metrics;
  RecordingCanvas canvas(metrics, {0, 0, 100, 100});
  CContext context(&canvas, ViewTransform{}, nullptr);
  object.Draw(context, 0, 0xFFFF, 1);
}

TEST(BusSlash, ReadsItsAnchorAndDerivesItsSecondPointWhenDrawn) {
  WireSheet s;
  for (int direction : {0, 1}) {
    // A fresh slash for each direction, so no second point is left over from the drawing before.
    CDrawBusSlash entry(&s.sheet);
    ReadElement(entry, "<BUSSLASH pos='10.00000,20.00000' direction='" +
                           std::to_string(direction + 256) + "'/>");
    EXPECT_EQ(entry.direction, direction);  // the low 8 bits
    // File positions are scaled by 5 on reading: 10 becomes 50 and 20 becomes 100.
    EXPECT_EQ(entry.point1.x, 50);
    EXPECT_EQ(entry.point1.y, 100);
    // Until it is drawn point 2 is point 1, and so are both connections.
    EXPECT_EQ(entry.point2.x, 50);
    std::vector<Point> ends = ConnectionPoints(entry);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[1].y, 100);
    DrawOnce(entry);
    ends = ConnectionPoints(entry);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].x, 50);
    EXPECT_EQ(ends[1].x, 30);
    // The stroke runs 20 to the left and 20 down or up. From (50, 100), direction 0 ends at (30,
    // 120) and direction 1 at (30, 80).
    EXPECT_EQ(ends[1].y, direction == 0 ? 120 : 80);
  }
}

// After a turn the other end may lie further right and then becomes the anchor. In the first case
// the ends (100, 50) and (80, 70) turn to (70, 0) and (90, 20); the right-hand one is (90, 20),
// and the stroke now goes up from it, which is direction 1.
TEST(BusSlash, TurnsKeepingItsAnchorTheRightHandEnd) {
  struct Case {
    int32_t how;
    uint8_t direction;
    Point anchor;  // after the turn
    uint8_t turned;
  };
  // Anchor (100, 50) turned about (60, 40).
  const Case cases[] = {
      {kRotateCounterClockwise, 0, {90, 20}, 1}, {kRotateCounterClockwise, 1, {70, 0}, 0},
      {kRotateClockwise, 0, {50, 80}, 1},        {kRotateClockwise, 1, {70, 60}, 0},
      {kRotateMirror, 0, {40, 70}, 1},           {kRotateMirror, 1, {40, 30}, 0},
  };
  for (const Case& c : cases) {
    WireSheet s;
    CDrawBusSlash entry(&s.sheet);
    entry.point1 = {100, 50};
    entry.direction = c.direction;
    entry.Rotate({60, 40}, c.how);
    EXPECT_EQ(entry.point1.x, c.anchor.x) << c.how << " " << int(c.direction);
    EXPECT_EQ(entry.point1.y, c.anchor.y) << c.how << " " << int(c.direction);
    EXPECT_EQ(entry.direction, c.turned);
  }
}

TEST(BusSlash, FourQuarterTurnsComeBackAndATurnAboutTheOriginFlipsInPlace) {
  WireSheet s;
  CDrawBusSlash entry(&s.sheet);
  entry.point1 = {100, 50};
  // The anchor passes through (90, 20), (40, 10) and (50, 80) before it is back at (100, 50),
  // while the direction flips at each turn.
  for (int i = 0; i < 4; ++i) entry.Rotate({60, 40}, kRotateCounterClockwise);
  EXPECT_EQ(entry.point1.x, 100);
  EXPECT_EQ(entry.point1.y, 50);
  EXPECT_EQ(entry.direction, 0);
  // A pivot of (0, 0) means a turn in place: the anchor stays and only the direction flips. A true
  // clockwise turn about the origin would move it to (-50, 100).
  entry.Rotate({0, 0}, kRotateClockwise);
  EXPECT_EQ(entry.point1.x, 100);
  EXPECT_EQ(entry.point1.y, 50);
  EXPECT_EQ(entry.direction, 1);
  EXPECT_EQ(entry.point2.y, 30);
}

TEST(BusSlash, IsHitAlongItsStroke) {
  WireSheet s;
  CDrawBusSlash entry(&s.sheet);
  entry.point1 = {100, 50};
  entry.Rotate({0, 0}, kRotateMirror);  // direction 1: up to (80, 30)
  EXPECT_EQ(entry.HitCode({90, 40}), kHitBody);
  // One unit below the stroke is already a miss, although the true distance is only about 0.71.
  EXPECT_EQ(entry.HitCode({90, 41}), kHitNothing);
  EXPECT_NEAR(entry.DistanceTo({90, 42}), std::sqrt(2.0), 1e-9);
  EXPECT_TRUE(entry.IntersectsRect(85, 95, 30, 36));
  // The rectangle overlaps the box around the stroke but not the stroke, which is at y 42 where x
  // is 92. A test against the box alone would wrongly answer true.
  EXPECT_FALSE(entry.IntersectsRect(92, 99, 30, 36));
}

TEST(Junction, DistanceIsZeroOnTheDotAndOneAroundIt) {
  WireSheet s;
  CDrawJunction* junction = s.Junction({10, 10});
  // The distance comes in steps: 0 close to the centre, 1 from x 11 out to 4.4 away, and from 4.5
  // on the real distance, such as 5 for the offset (3, 4).
  const std::pair<Point, double> cases[] = {
      {{10, 10}, 0}, {{10.9, 10}, 0}, {{11, 10}, 1}, {{10, 14.4}, 1}, {{10, 14.5}, 4.5},
      {{13, 14}, 5}};
  for (const auto& [p, d] : cases) EXPECT_NEAR(junction->DistanceTo(p), d, 1e-9) << p.x << "," << p.y;
  EXPECT_EQ(junction->HitCode({10, 10}), kHitBody);
  // The hit code is stricter than the distance, which is still 0 at x 10.9.
  EXPECT_EQ(junction->HitCode({10.5, 10}), kHitNothing);
  CDrawNoConnect mark(&s.sheet);
  mark.point1 = mark.point2 = {10, 10};
  EXPECT_EQ(mark.DistanceTo({13.9, 10}), 0);
  EXPECT_EQ(mark.DistanceTo({14, 10}), 4);
}

TEST(Junction, SnapsOntoWiresWhilePlacedAndDropsMarksWithoutHotspot) {
  WireSheet s;
  s.sheet.grid.snap = 1;
  s.Wire({0, 0}, {100, 0});
  s.Put(std::make_unique<TestPin>(&s.sheet, Point{200, 0}));
  CDrawJunction tool(&s.sheet);
  // The snapped junction takes x 50 from the first point, not 52 from the second, and y 0 from the
  // wire.
  tool.PlaceMove({50, 10}, {52, 6});
  EXPECT_EQ(tool.snapHit, 1);
  EXPECT_EQ(tool.point1.x, 50);
  EXPECT_EQ(tool.point1.y, 0);
  tool.PlaceMove({200, 10}, {198, 7});  // a pin: not a target of junctions
  EXPECT_EQ(tool.snapHit, 0);
  EXPECT_EQ(tool.point1.y, 10);
  EXPECT_FALSE(tool.PlaceClick({50, 0}, {51, 2}));
  EXPECT_EQ(tool.snapHit, 0);
  // The wire, the pin and the dropped junction. The tool itself is a local object and is not in
  // the list.
  ASSERT_EQ(s.sheet.objects.size(), 3u);
  const auto& dropped = static_cast<const CDrawJunction&>(*s.sheet.objects.back());
  EXPECT_EQ(dropped.snapHit, 0);
  EXPECT_EQ(dropped.point1.x, 50);
  EXPECT_EQ(dropped.point1.y, 0);
}

// The reverse of the junction's targets: the same move near the wire leaves the mark unsnapped,
// and the pin attracts it.
TEST(NoConnect, SnapsOntoPinsAndNotOntoWires) {
  WireSheet s;
  s.sheet.grid.snap = 1;
  s.Wire({0, 0}, {100, 0});
  s.Put(std::make_unique<TestPin>(&s.sheet, Point{200, 0}));
  CDrawNoConnect tool(&s.sheet);
  tool.PlaceMove({50, 10}, {52, 6});
  EXPECT_EQ(tool.snapHit, 0);
  tool.PlaceMove({200, 10}, {198, 4});
  EXPECT_EQ(tool.snapHit, 1);
  EXPECT_EQ(tool.point1.y, 0);
  tool.PlaceClick({200, 0}, {198, 4});
  EXPECT_EQ(s.sheet.objects.back()->GetType(), 16);
}

// The texts hold negative and fractional positions, and direction 1 differs from a new slash's 0,
// so a field that is not read shows up in the written text.
TEST(ConnectionMarks, ElementsRoundTripByteForByte) {
  WireSheet s;
  const std::string texts[] = {
      "<BUSSLASH pos='1.20000,-3.40000' direction='1'/>\r\n",
      "<JUNCTION pos='10.00000,0.00200'/>\r\n",
      "<NOCONNECT pos='-0.20000,7.00000'/>\r\n",
  };
  std::unique_ptr<CDrawingObject> objects[] = {std::make_unique<CDrawBusSlash>(&s.sheet),
                                               std::make_unique<CDrawJunction>(&s.sheet),
                                               std::make_unique<CDrawNoConnect>(&s.sheet)};
  for (size_t i = 0; i < 3; ++i) {
    ReadElement(*objects[i], texts[i]);
    EXPECT_EQ(WriteElement(*objects[i]), texts[i]);
  }
}

// The legacy body holds two 32-bit coordinates, followed for a slash by one direction byte. Its
// coordinates are taken unscaled, so 30 stays 30, unlike positions in elements.
TEST(ConnectionMarks, LegacyBodies) {
  WireSheet s;
  CStreamMemory stream;
  const int32_t words[] = {30, -40};
  const uint8_t direction = 1;
  stream.Write(words, sizeof words);
  stream.Write(&direction, 1);
  CDrawBusSlash entry(&s.sheet);
  EXPECT_EQ(entry.LoadBinary(stream), 1);
  EXPECT_EQ(entry.point1.y, -40);
  EXPECT_EQ(entry.point2.y, -40);
  EXPECT_EQ(entry.direction, 1);
  EXPECT_FALSE(entry.awaitingFirstClick);
  // Rewinds so that the junction reads the same coordinates from the start.
  stream.Seek(0);
  CDrawJunction junction(&s.sheet);
  EXPECT_EQ(junction.LoadBinary(stream), 4);
  EXPECT_EQ(junction.point2.x, 30);
  EXPECT_FALSE(junction.awaitingFirstClick);
}

}  // namespace
