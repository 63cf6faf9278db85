/*
 * Checks how a CDrawPolygon turns its vertices into an outline, a box, hit answers, file records,
 * canvas calls and repaint hints. A polygon is built on a PolygonSheet with its vertices relative
 * to point1, and Normalize fits the box around them before tests that depend on the box. The file
 * tests go through the sheet's style and fill tables, so an index kept in a polygon has a meaning
 * only together with that sheet's options. The drawing tests gather the canvas calls of a whole
 * test in one trace and compare it with a stored text.
 */
#include "schematic/draw_polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/stream_memory.h"
#include "document/xml_reader.h"
#include "platform/format.h"
#include "schematic/context.h"
#include "schematic/recording_canvas.h"
#include "tests/common/golden_text.h"
#include "tests/document/byte_builder.h"
#include "tests/schematic/fake_text_metrics.h"
#include "tests/schematic/polygon_fixtures.h"

namespace {

using testing_support::CurveVertex;
using testing_support::PolygonSheet;
using testing_support::Vertex;
using testing_support::WrittenXml;

// The cubic Bezier at t, from its four points.
Point Bezier(Point s, Point c1, Point c2, Point e, double t) {
  // u is the share left for the start point; the four weights add up to 1 for a t from 0 to 1, so
  // the result is a weighted mean of the four points.
  const double u = 1 - t;
  return {u * u * u * s.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * e.x,
          u * u * u * s.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * e.y};
}

// Reads the one element of `xml` into `object`.
void ReadElement(CDrawingObject& object, const std::string& xml) {
  CStreamMemory stream;
  stream.Write(xml.data(), static_cast<int>(xml.size()));
  CXMLReader reader(stream);
  std::wstring name;
  // A failed ASSERT leaves only this helper, so the calling test would go on with an object that
  // was not read. The tag name is consumed here because ReadXml gets a reader that already stands
  // behind it.
  ASSERT_TRUE(reader.ReadTag(name));
  object.ReadXml(reader);
}

// The outline begins with one point for vertex 0, and the curved piece adds its start, 20 samples
// and its end. The start therefore appears at indices 0, 1 and 2, since the sample at t = 0
// repeats it.
TEST(PolygonOutline, EveryCurvedPieceIsTwentyTwoPointsOfItsBezier) {
  // From (0, 0) to (100, 50): the middle M is (50, 25).
  struct Case {
    const char* name;
    PolygonVertex end;
    Point c1, c2;
  };
  // The arcs take their control points from M. The inner arc uses (M.x, S.y) and (E.x, M.y) and so
  // leaves the start horizontally; the outer arc uses (S.x, M.y) and (M.x, E.y) and leaves it
  // vertically.
  const Case cases[] = {
      {"inner arc", Vertex(100, 50, kArcInner), {50, 0}, {100, 25}},
      {"outer arc", Vertex(100, 50, kArcOuter), {0, 25}, {50, 50}},
      // The quadratic through (100, 0) as a cubic: S + 2/3 (C - S), E + 2/3 (C - E).
      {"curve", CurveVertex(100, 50, 100, 0), {200.0 / 3, 0}, {100, 50.0 / 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PolygonSheet fixture;
    CDrawPolygon polygon = fixture.Make({0, 0}, {Vertex(0, 0), c.end});
    ASSERT_EQ(polygon.outline.size(), 1u + 22u);
    // outlineEnd is one past the last outline point of a vertex: the piece to vertex 1 owns
    // indices 1 to 22, and a further piece would begin at 23.
    EXPECT_EQ(polygon.vertices[0].outlineEnd, 1);
    EXPECT_EQ(polygon.vertices[1].outlineEnd, 23);
    // The start, then t = 0, 0.05, ... 0.95, then the end.
    for (int i = 0; i < 20; ++i) {
      // For the inner arc, i = 10 gives t = 0.5, so index 12 must lie near (68.75, 15.625). The
      // tolerance leaves room for a different order of the floating-point sums.
      const Point expected = Bezier({0, 0}, c.c1, c.c2, {100, 50}, 0.05 * i);
      EXPECT_NEAR(polygon.outline[2 + i].x, expected.x, 1e-9) << i;
      EXPECT_NEAR(polygon.outline[2 + i].y, expected.y, 1e-9) << i;
    }
    // The ends are compared exactly: they must be the vertices themselves, not rounded values of
    // the cubic.
    EXPECT_EQ(polygon.outline[1].x, 0);
    EXPECT_EQ(polygon.outline[22].x, 100);
    EXPECT_EQ(polygon.outline[22].y, 50);
  }
}

// The ends run 1, 2, 24, 25: one point each for the first two vertices, 22 for the arc, one for
// the last line. Outline points are relative to point1, so the arc starts at x 40 and not at 7 +
// 40 = 47.
TEST(PolygonOutline, StraightPiecesAddOnePointAndCurvesStartAtThePreviousVertex) {
  PolygonSheet fixture;
  CDrawPolygon polygon =
      fixture.Make({7, 9}, {Vertex(0, 0), Vertex(40, 0), Vertex(40, 30, kArcOuter), Vertex(0, 30)});
  ASSERT_EQ(polygon.outline.size(), 25u);
  EXPECT_EQ(polygon.vertices[2].outlineEnd, 24);
  EXPECT_EQ(polygon.vertices[3].outlineEnd, 25);
  EXPECT_EQ(polygon.outline[2].x, 40);  // the arc's start is vertex 1
  EXPECT_EQ(polygon.outline[2].y, 0);
}

// Dropping the fraction can leave a vertex slightly outside the box: x = -3.7 gives a low side of
// -3, and the vertex is rebased to -3.7 - (-3) = -0.7. Moving point1 without rebasing the vertices
// would shift the polygon on the sheet.
TEST(PolygonNormalize, BoxIsTruncatedTowardZeroAndVerticesKeepTheirPlaces) {
  struct Case {
    const char* name;
    Point origin;
    std::vector<PolygonVertex> vertices;
    Point low, high;
  };
  // The sheet position is truncated, not the relative vertex: 100.5 - 0.7 = 99.8 gives 99, whereas
  // truncating -0.7 first would give 100. Without vertices nothing is truncated, so 12.5 stays,
  // and point2 must land on point1 although the test sets only point1.
  const Case cases[] = {
      {"-3.7 to 10.2", {0, 0}, {Vertex(-3.7, 2.5), Vertex(10.2, -1.9)}, {-3, -1}, {10, 2}},
      {"offset origin", {100.5, 50}, {Vertex(0, 0), Vertex(-0.7, 20.9)}, {99, 50}, {100, 70}},
      {"curve control widens the box",
       {0, 0},
       {Vertex(0, 0), CurveVertex(10, 0, 5, -20.6)},
       {0, -20},
       {10, 0}},
      {"no vertices: the box stays at point 1", {12.5, 3.25}, {}, {12.5, 3.25}, {12.5, 3.25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PolygonSheet fixture;
    CDrawPolygon polygon(&fixture.sheet, 43);
    polygon.point1 = c.origin;
    polygon.vertices = c.vertices;
    polygon.Normalize();
    EXPECT_EQ(polygon.point1.x, c.low.x);
    EXPECT_EQ(polygon.point1.y, c.low.y);
    EXPECT_EQ(polygon.point2.x, c.high.x);
    EXPECT_EQ(polygon.point2.y, c.high.y);
    for (size_t i = 0; i < c.vertices.size(); ++i) {
      // Both point1 and the relative vertices change, so their sum is what must survive. The
      // rebasing subtraction can round, hence the tolerance.
      EXPECT_NEAR(polygon.point1.x + polygon.vertices[i].x, c.origin.x + c.vertices[i].x, 1e-9);
      EXPECT_NEAR(polygon.point1.y + polygon.vertices[i].y, c.origin.y + c.vertices[i].y, 1e-9);
    }
  }
}

// The open square (0,0) (100,0) (100,100) (0,100): its left side is the
// closing piece.
CDrawPolygon OpenSquare(PolygonSheet& fixture, int16_t fill, int32_t closed) {
  // fill is an index into the fill table, and 0 means no fill. Normalize makes the box (0, 0) to
  // (100, 100), from which the limit of 10 in the distance test is counted.
  CDrawPolygon polygon =
      fixture.Make({0, 0}, {Vertex(0, 0), Vertex(100, 0), Vertex(100, 100), Vertex(0, 100)});
  polygon.fill = fill;
  polygon.closed = closed;
  polygon.Normalize();
  return polygon;
}

// At (5, 50) the open square's nearest pieces are the top and bottom, 50 away; once it is closed,
// the left side at 5 wins. Far outside the box the answer is a fixed 100 and not a measurement:
// (111, 50) is 11 from the right side and still gives 100.
TEST(PolygonHitTests, DistanceCountsTheClosingPieceOnlyWhenFilledOrClosed) {
  struct Case {
    int16_t fill;
    int32_t closed;
    Point p;
    double distance;
  };
  const Case cases[] = {
      {1, 0, {50, 50}, 0},     // inside a filled polygon
      {0, 0, {5, 50}, 50},     // open: the left side is not a piece
      {0, 1, {5, 50}, 5},      // closed: it is
      {1, 0, {-5, 50}, 5},     // filled and outside
      {0, 0, {105, 50}, 5},    // within 10 of the box
      {0, 0, {111, 50}, 100},  // more than 10 outside the box
      {0, 0, {50, -10.5}, 100},
  };
  for (const Case& c : cases) {
    PolygonSheet fixture;
    const CDrawPolygon polygon = OpenSquare(fixture, c.fill, c.closed);
    EXPECT_NEAR(polygon.DistanceTo(c.p), c.distance, 1e-9)
        << "fill " << c.fill << " closed " << c.closed << " at " << c.p.x << "," << c.p.y;
  }
}

// A rectangle with left = right and top = bottom is a click, judged by its distance in pixels: 3
// units are 3 pixels at zoom 1 but 12 at zoom 4, above the limit of 10. A larger rectangle has to
// cross a piece, unless the polygon is filled or shown in its pane, when lying inside is enough.
TEST(PolygonHitTests, RectangleTestsByFillPaneAndZoom) {
  struct Case {
    const char* name;
    int16_t fill;
    int32_t paneShown;
    double zoom;
    double left, right, top, bottom;
    bool hit;
  };
  const Case cases[] = {
      {"point 3 units from a piece at zoom 1", 0, 0, 1, 50, 50, 3, 3, true},
      {"the same at zoom 4: more than 10 pixels", 0, 0, 4, 50, 50, 3, 3, false},
      {"point inside an open unfilled polygon", 0, 0, 1, 50, 50, 50, 50, false},
      {"point inside a filled polygon", 1, 0, 4, 50, 50, 50, 50, true},
      {"rectangle across a piece", 0, 0, 1, 90, 110, 40, 60, true},
      {"rectangle inside, unfilled", 0, 0, 1, 40, 60, 40, 60, false},
      {"rectangle inside, unfilled, shown in its pane", 0, 1, 1, 40, 60, 40, 60, true},
      {"rectangle inside, filled", 1, 0, 1, 40, 60, 40, 60, true},
      {"rectangle beside the box", 1, 0, 1, 120, 130, 40, 60, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PolygonSheet fixture;
    // IntersectsRect gets no context, so the zoom that turns units into pixels has to come from
    // the sheet.
    fixture.sheet.viewTransform.zoom = c.zoom;
    CDrawPolygon polygon = OpenSquare(fixture, c.fill, 0);
    polygon.paneShown = c.paneShown;
    // The order is left, right, top, bottom: both x values come before the y values.
    EXPECT_EQ(polygon.IntersectsRect(c.left, c.right, c.top, c.bottom), c.hit);
  }
}

// The click is about 50 units from the nearest piece, so distance cannot select the polygon, and
// the test sets neither fill nor closed. The gap between the last and the first vertex decides:
// 0.4 counts as meeting, 0.6 does not.
TEST(PolygonHitTests, AClickInsideAnOutlineThatMeetsItsStartSelectsIt) {
  PolygonSheet fixture;
  CDrawPolygon polygon = fixture.Make(
      {0, 0}, {Vertex(0, 0), Vertex(100, 0), Vertex(100, 100), Vertex(0, 100), Vertex(0, 0.4)});
  polygon.Normalize();
  EXPECT_TRUE(polygon.IntersectsRect(50, 50, 50, 50));
  // point1 is still (0, 0) after the first Normalize, so this relative y is also the sheet y.
  polygon.vertices.back().y = 0.6;
  polygon.Normalize();
  EXPECT_FALSE(polygon.IntersectsRect(50, 50, 50, 50));
}

// On the sheet the corners are (10, 10), (10, 110) and (110, 110), and the slanted edge is the
// closing piece, counted although the test does not set closed. From (20, 80) one edge lies to the
// right, at x = 80, so the point is inside; from (5, 50) two do, at 10 and 50, so it is outside.
TEST(PolygonHitTests, InsideTestCountsCrossingsOfTheClosedOutline) {
  PolygonSheet fixture;
  // A triangle with a vertical, a horizontal and a slanted edge.
  CDrawPolygon polygon = fixture.Make({10, 10}, {Vertex(0, 0), Vertex(0, 100), Vertex(100, 100)});
  struct Case {
    Point p;
    bool inside;
  };
  const Case cases[] = {
      {{20, 80}, true},
      {{80, 20}, false},
      {{5, 50}, false},
      // On the vertical edge its crossing is not right of the point, so only
      // the slanted edge counts.
      {{10, 50}, true},
      {{9.9, 50}, false},
      {{30, 130}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(polygon.ContainsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
  // Without vertices there is no edge to cross, so the answer is false.
  EXPECT_FALSE(CDrawPolygon(&fixture.sheet, 43).ContainsPoint({0, 0}));
}

// Coordinates are written divided by 5: 10 becomes 2 and 50 becomes 10. POINT positions are
// relative to the polygon's pos. A curve is written as arc 0 with a control attribute, so the arc
// number alone does not tell it from a line.
TEST(PolygonFile, WritesItsAttributesAndOnePointPerVertex) {
  PolygonSheet fixture;
  CDrawPolygon polygon = fixture.Make(
      {10, -2.5}, {Vertex(0, 0), Vertex(50, 0, kArcInner), CurveVertex(50, 50, 60, 10)});
  polygon.closed = 1;
  EXPECT_EQ(WrittenXml(polygon),
            "<POLYGON pos='2.00000,-0.50000' style='0' fill='0' polygon='1' lstyle='0' "
            "lthickness='1' lcolor='000000' fstyle='-1' fcolor='000000'>\r\n"
            "\t<POINT pos='0.00000,0.00000' arc='0'/>\r\n"
            "\t<POINT pos='10.00000,0.00000' arc='1'/>\r\n"
            "\t<POINT pos='10.00000,10.00000' arc='0' control='12.00000,2.00000'/>\r\n"
            "</POLYGON>\r\n");
  // One vertex of three is left, which makes no piece, and no element may be written for it.
  polygon.vertices.pop_back();
  polygon.vertices.pop_back();
  EXPECT_EQ(WrittenXml(polygon), "");
}

TEST(PolygonFile, ReadsBackWhatItWrites) {
  PolygonSheet fixture;
  CDrawPolygon written =
      fixture.Make({10, 20}, {Vertex(0, 0), Vertex(50, 0, kArcOuter), CurveVertex(50, 50, 60, 10)});
  // Reading derives the box from the points, so the source needs the same treatment, or equal
  // shapes could differ in point1 and point2.
  written.Normalize();
  // As the sheet reader does before the objects: entries equal to the
  // defaults now merge into them.
  fixture.sheet.options.styles.Untag();
  fixture.sheet.options.fills.Untag();
  CDrawPolygon read(&fixture.sheet, 43);
  ReadElement(read, WrittenXml(written));
  ASSERT_EQ(read.vertices.size(), 3u);
  EXPECT_EQ(read.vertices[1].arc, kArcOuter);
  EXPECT_EQ(read.vertices[2].arc, kArcCurve);
  EXPECT_TRUE(read.IsEqual(written));
}

// A non-zero fill overrides polygon='0'. The test stores no fill tagged 3, so it is the number in
// the attribute that closes the polygon, not an entry found for it.
TEST(PolygonFile, ANonZeroFillClosesThePolygon) {
  struct Case {
    const char* attributes;
    int32_t closed;
  };
  const Case cases[] = {
      {"fill='0' polygon='1'", 1},
      {"fill='0' polygon='0'", 0},
      {"fill='3' polygon='0'", 1},
      {"fill='3'", 1},
  };
  for (const Case& c : cases) {
    PolygonSheet fixture;
    CDrawPolygon polygon(&fixture.sheet, 43);
    ReadElement(polygon, std::string("<POLYGON pos='0,0' ") + c.attributes +
                             "><POINT pos='0,0'/><POINT pos='1,1'/></POLYGON>");
    EXPECT_EQ(polygon.closed, c.closed) << c.attributes;
  }
}

// Of the seven children four become vertices: the POINT without pos, the one with an unreadable
// pos and the OTHER element are skipped. Arc 3 without a control and the unknown arc 7 fall back
// to a line instead of dropping the point.
TEST(PolygonFile, PointsWithoutAPositionAreDroppedAndCurvesNeedAControl) {
  PolygonSheet fixture;
  CDrawPolygon polygon(&fixture.sheet, 43);
  ReadElement(polygon,
              "<POLYGON pos='10,10'><POINT pos='0,0'/><POINT arc='1'/><POINT pos='x'/>"
              "<POINT pos='4,0' arc='3'/><POINT pos='4,4' arc='7'/>"
              "<POINT pos='0,4' arc='2' control='2,6'/><OTHER/></POLYGON>");
  ASSERT_EQ(polygon.vertices.size(), 4u);
  EXPECT_EQ(polygon.vertices[1].arc, kArcLine);
  EXPECT_EQ(polygon.vertices[2].arc, kArcLine);
  EXPECT_EQ(polygon.vertices[3].arc, kArcCurve);
  // One file unit is 5 sheet units, so the origin is 10 * 5 = 50, the largest x (10 + 4) * 5 = 70
  // and the largest y (10 + 6) * 5 = 80.
  EXPECT_EQ(polygon.point1.x, 50);
  EXPECT_EQ(polygon.point1.y, 50);
  EXPECT_EQ(polygon.point2.x, 70);
  EXPECT_EQ(polygon.point2.y, 80);  // the control point at y 6 mm
}

// Reading works in two steps: style='7' finds the stored entry and sets the default for polygons,
// then lstyle, lthickness and lcolor give this polygon its own pen.
TEST(PolygonFile, PenAndFillAttributesChooseTheTableEntries) {
  PolygonSheet fixture;
  DesignOptions& options = fixture.sheet.options;
  options.styles.Untag();
  auto stored = std::make_unique<ListOfStyles>();
  stored->style = 1;
  stored->thickness = 3;
  stored->color = 0xFF;
  // 7 is the number the file uses for this entry; the returned index is its place in the table,
  // and the two need not agree.
  const int16_t storedIndex = options.styles.FindOrAdd(std::move(stored), 7);
  CDrawPolygon polygon(&fixture.sheet, 43);
  ReadElement(polygon,
              "<POLYGON pos='0,0' style='7' fill='0' lstyle='2' lthickness='5' lcolor='00FF00' "
              "fstyle='3' fcolor='0000FF'><POINT pos='0,0'/><POINT pos='1,1'/></POLYGON>");
  // The stored entry's untagged copy becomes the default style of polygons.
  const uint16_t defaultStyle = options.typeStyles[51];
  EXPECT_NE(defaultStyle, static_cast<uint16_t>(storedIndex));
  EXPECT_EQ(ResolveEntry(options.styles, static_cast<int16_t>(defaultStyle)).thickness, 3);
  EXPECT_EQ(ResolveEntry(options.styles, static_cast<int16_t>(defaultStyle)).fileIndex, -1);
  const ListOfStyles& pen = ResolveEntry(options.styles, polygon.style);
  EXPECT_EQ(pen.style, 2);
  EXPECT_EQ(pen.thickness, 5);
  EXPECT_EQ(pen.color, 0x00FF00u);
  const ListOfFillStyles& brush = ResolveEntry(options.fills, polygon.fill);
  // fill='0' names no stored fill, yet fstyle and fcolor supply one, so the index must not stay 0.
  EXPECT_NE(polygon.fill, 0);
  EXPECT_EQ(brush.fillStyle, 3);
  EXPECT_EQ(brush.color, 0x0000FFu);
  PENDATA record{};
  EXPECT_TRUE(polygon.GetPenRecord(record));
  EXPECT_EQ(record.width, 5);
  // pen and brush refer to the table entries themselves and so show marks made after they were
  // taken. The default style stays unmarked because this polygon draws with another pen.
  polygon.MarkResourcesUsed();
  EXPECT_EQ(pen.used, 1);
  EXPECT_EQ(brush.used, 1);
  EXPECT_EQ(ResolveEntry(options.styles, static_cast<int16_t>(defaultStyle)).used, 0);
}

// A stream holding the bytes built.
class RecordBytes : public testing_support::ByteBuilder {
 public:
  // The bytes are written when this is called, so the record must be complete by then. The stream
  // is a member, so the builder has to outlive the loading.
  CStreamMemory& Stream() {
    WriteTo(stream);
    return stream;
  }

 private:
  CStreamMemory stream;
};

// The four numbers are two sheet positions; the second becomes a vertex relative to point1, so the
// sum must give (110, 70) again. Kinds 38 and 42 carry a width byte after them, while 32 and 37
// have none and get width 1.
TEST(PolygonBinary, TwoPointRecordsMakeTwoVerticesWithTheirKindsPen) {
  struct Case {
    int32_t kind;
    int extraByte;  // -1: none; else the pen width byte
    int32_t arc;
    int32_t thickness;
  };
  const Case cases[] = {
      {32, -1, kArcLine, 1},
      {37, -1, kArcLine, 1},
      {38, 4, kArcLine, 4},
      {42, 3, kArcOuter, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    PolygonSheet fixture;
    RecordBytes record;
    record.Int32(10).Int32(20).Int32(110).Int32(70);
    if (c.extraByte >= 0) record.Byte(static_cast<uint8_t>(c.extraByte));
    CDrawPolygon polygon(&fixture.sheet, c.kind);
    polygon.LoadBinary(record.Stream());
    ASSERT_EQ(polygon.vertices.size(), 2u);
    EXPECT_EQ(polygon.vertices[1].arc, c.arc);
    EXPECT_EQ(polygon.point1.x + polygon.vertices[1].x, 110);
    EXPECT_EQ(polygon.point1.y + polygon.vertices[1].y, 70);
    EXPECT_EQ(ResolveEntry(fixture.sheet.options.styles, polygon.style).thickness, c.thickness);
    EXPECT_EQ(polygon.fill, 0);
  }
}

// The second number is the vertex count, followed by the origin (100, 200) and then x, y and kind
// for each vertex. An unknown kind becomes a line and keeps its point.
TEST(PolygonBinary, VertexRecordsStopAtTheEndOfTheStream) {
  PolygonSheet fixture;
  RecordBytes record;
  record.Int32(1).Int32(3).Int32(100).Int32(200);
  record.Int32(0).Int32(0).Int32(0).Int32(40).Int32(0).Int32(9).Int32(40).Int32(30).Int32(1);
  record.UInt16(0).UInt16(0);
  CDrawPolygon polygon(&fixture.sheet, 51);
  EXPECT_EQ(polygon.LoadBinary(record.Stream()), 2);
  ASSERT_EQ(polygon.vertices.size(), 3u);
  EXPECT_EQ(polygon.vertices[1].arc, kArcLine);  // kind 9 is no kind
  EXPECT_EQ(polygon.vertices[2].arc, kArcInner);
  EXPECT_EQ(polygon.point1.x, 100);
  EXPECT_EQ(polygon.point2.x, 140);

  // A count of -1 does not mean an empty list: the one whole vertex present is still taken, and
  // the end of the stream stops the loop. A result below 2 tells that the stream ended before the
  // closing 16-bit words.
  RecordBytes huge;
  huge.Int32(0).Int32(-1).Int32(0).Int32(0).Int32(5).Int32(5).Int32(6);
  CDrawPolygon truncated(&fixture.sheet, 51);
  EXPECT_LT(truncated.LoadBinary(huge.Stream()), 2);
  EXPECT_EQ(truncated.vertices.size(), 1u);
}

class PolygonDrawing : public ::testing::Test {
 protected:
  void ExpectTrace(const std::string& name) {
    EXPECT_EQ(testing_support::CompareWithGoldenText(
                  canvas.Trace(), std::string(KESTROLIN_FIXTURES_DIR) + "/polygons/" + name),
              "");
  }

  // The order of these members matters: canvas is built from metrics and context from canvas, and
  // members are initialised in the order they are declared.
  PolygonSheet fixture;
  FakeTextMetrics metrics;
  RecordingCanvas canvas{metrics, {0, 0, 800, 600}};
  CContext context{&canvas, ViewTransform{}, nullptr};
};

TEST_F(PolygonDrawing, FillsOutlinesAndClosesByState) {
  DesignOptions& options = fixture.sheet.options;
  const int16_t green = AddLineStyle(options.styles, PENDATA{0, 2, 0x00A000});
  const int16_t hatch = AddFillStyle(options.fills, FILLDATA{2, 0x00FF00});
  CDrawPolygon polygon = fixture.Make(
      {10, 10}, {Vertex(0, 0), Vertex(40, 0), Vertex(60, 20, kArcInner), Vertex(0, 20)});
  polygon.Normalize();
  polygon.style = green;
  polygon.fill = hatch;
  for (int32_t mode : {0, 1, 2}) {
    canvas.Comment(platform::FormatC("filled, mode %d", mode));
    polygon.Draw(context, mode, 0xFFFF, 1);
  }
  // Closed is set once the fill is gone, so the trace shows the closing line drawn for that flag
  // alone.
  polygon.fill = 0;
  polygon.closed = 1;
  canvas.Comment("closed, unfilled");
  polygon.Draw(context, 0, 0xFFFF, 1);
  polygon.closed = 0;
  polygon.offset = {100, 200};
  canvas.Comment("open, drawn as a component's child with its offset");
  polygon.Draw(context, 0, 0xFFFF, 1);
  ExpectTrace("draw.trace");
}

// Two clicks fix two vertices and the move supplies the loose end at (90, 40), so the same tool
// can be drawn repeatedly while only the drawing mode changes.
TEST_F(PolygonDrawing, APolygonBeingDrawnAddsItsRubberBand) {
  CDrawPolygon tool(&fixture.sheet, 43);
  tool.PlaceClick({10, 10}, {10, 10});
  tool.PlaceClick({50, 10}, {50, 10});
  tool.PlaceMove({90, 40}, {90, 40});
  canvas.Comment("any angle, straight");
  tool.Draw(context, 0, 0xFFFF, 1);
  // The next arc, the mode and the axis lock live in a shared state and not in the tool, so
  // changing them alters the rubber band without another click or move.
  SharedPolygonDrawState().nextArc = kArcOuter;
  canvas.Comment("any angle, outer arc");
  tool.Draw(context, 0, 0xFFFF, 1);
  SharedPolygonDrawState() = {kPolygonModeOrthogonal, kArcLine, kAxisLockVerticalFirst};
  canvas.Comment("orthogonal, vertical first");
  tool.Draw(context, 0, 0xFFFF, 1);
  canvas.Comment("selection marks and tracker of a polygon with a curve");
  CDrawPolygon curved = fixture.Make({10, 10}, {Vertex(0, 0), CurveVertex(40, 0, 20, -20)});
  curved.DrawSelection(context);
  ExpectTrace("rubber_band.trace");
}

// The box joins point1, point2 and the vertices on the sheet, (10, 10) and (-20, 60). point2 is
// set by hand and not normalized, so the right side of 15 can come only from it.
TEST(PolygonInvalidate, PostsTheBoxOfItsPointsAndOutlineWithAMargin) {
  PolygonSheet fixture;
  CDrawPolygon polygon = fixture.Make({10, 10}, {Vertex(0, 0), Vertex(-30, 50)});
  polygon.point2 = {15, 12};
  polygon.Invalidate(0);
  ASSERT_EQ(fixture.owner.hints.size(), 1u);
  const auto& hint = fixture.owner.hints[0];
  EXPECT_EQ(hint.hint, 102);
  EXPECT_EQ(hint.rect.x1, -20);
  EXPECT_EQ(hint.rect.y1, 10);
  EXPECT_EQ(hint.rect.x2, 15);
  EXPECT_EQ(hint.rect.y2, 60);
  EXPECT_EQ(hint.rect.margin, 40);
}

// The kind given to the constructor does not change the type, which is 51 for the four kinds
// tried; it decides which defaults are taken over. Style 1 and fill 2 differ so that a mix-up
// would show.
TEST(PolygonKind, AnswersItsRegisterEntryForEveryKind) {
  PolygonSheet fixture;
  fixture.sheet.options.typeStyles[51] = 1;
  fixture.sheet.options.typeFills[51] = 2;
  for (int32_t kind : {43, 51, 33, 32}) {
    const CDrawPolygon polygon(&fixture.sheet, kind);
    EXPECT_EQ(polygon.GetType(), 51);
    EXPECT_EQ(polygon.GetDisplayName(), L"多边形");
    EXPECT_EQ(polygon.GetPlaceCommand(), 32796);
    EXPECT_EQ(polygon.GetContextMenuId(), 366);
    EXPECT_TRUE(polygon.HasProperties());
    EXPECT_TRUE(polygon.IsEmpty());
    EXPECT_TRUE(polygon.awaitingFirstClick);
    // Kinds 43 and 51 take both defaults, 33 takes the style but no fill, and 32 takes neither.
    const int16_t style = kind == 33 ? 1 : kind == 32 ? 0 : 1;
    const int16_t fill = kind == 43 || kind == 51 ? 2 : 0;
    EXPECT_EQ(polygon.style, style) << kind;
    EXPECT_EQ(polygon.fill, fill) << kind;
  }
}

}  // namespace
