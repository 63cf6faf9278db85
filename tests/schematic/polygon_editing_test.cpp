/*
 * Drives CDrawPolygon by direct calls through placing, grips, vertex commands, rotation and
 * property defaults, and reads the results from the object and its sheet. The tests share the
 * state behind SharedPolygonDrawState, which the PolygonSheet constructor resets, so a test sets a
 * mode or arc kind after it has made its fixture. Tools being placed start from a first click,
 * while finished polygons come from fixture.Make, which does not normalise them. Positions are
 * mostly checked as point 1 plus the stored offset, because an edit may move point 1 while the
 * shape stays where it is.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "document/kestrolin_doc.h"
#include "schematic/draw_polygon.h"
#include "schematic/polygon_draw_state.h"
#include "tests/schematic/polygon_fixtures.h"

namespace {

using testing_support::CurveVertex;
using testing_support::PolygonSheet;
using testing_support::Vertex;

// Vertices are stored as offsets from point 1, so an offset alone does not tell where a vertex
// lies on the sheet.
Point SheetPosition(const CDrawPolygon& polygon, size_t i) {
  return {polygon.point1.x + polygon.vertices[i].x, polygon.point1.y + polygon.vertices[i].y};
}

void ExpectAt(const CDrawPolygon& polygon, size_t i, Point expected) {
  const Point p = SheetPosition(polygon, i);
  EXPECT_NEAR(p.x, expected.x, 1e-9) << "vertex " << i;
  EXPECT_NEAR(p.y, expected.y, 1e-9) << "vertex " << i;
}

// A tool that has had its first click at `start`.
CDrawPolygon BegunTool(PolygonSheet& fixture, Point start) {
  CDrawPolygon tool(&fixture.sheet, 43);
  // The argument 0 also clears the axis lock, so the first move of the tool starts from
  // kAxisLockNone.
  tool.ShowProperties(0);
  // This click fixes point 1 and vertex 0. The callers pass multiples of 10, which snapping leaves
  // as they are.
  tool.PlaceClick(start, start);
  return tool;
}

TEST(PolygonDrawingModes, ObliqueModeSnapsToTheNearestOfEightDirections) {
  struct Case {
    Point cursor;
    Point constrained;
  };
  // The last vertex is (100, 100). On a diagonal the cursor's y is kept and x is made to match: 10
  // right and 8 down gives (108, 108), while 5 right and 10 down gives (110, 110), further right
  // than the cursor itself. A horizontal result keeps the cursor's x, a vertical one its y.
  const Case cases[] = {
      {{110, 103}, {110, 100}},  // 10 right, 3 down: horizontal
      {{110, 108}, {108, 108}},  // 10 right, 8 down: 45°
      {{90, 92}, {92, 92}},      // 10 left, 8 down
      {{103, 110}, {100, 110}},  // 3 right, 10 down: vertical
      {{105, 110}, {110, 110}},  // 5 right, 10 down: dy is not more than twice dx
      {{100.5, 100}, {100.5, 100}},
  };
  for (const Case& c : cases) {
    PolygonSheet fixture;
    // This has to follow the fixture, whose constructor would put the mode back to its default.
    SharedPolygonDrawState().mode = kPolygonModeOblique;
    CDrawPolygon tool = BegunTool(fixture, {100, 100});
    tool.PlaceMove(c.cursor, c.cursor);
    EXPECT_EQ(tool.point2.x, c.constrained.x) << c.cursor.x << "," << c.cursor.y;
    EXPECT_EQ(tool.point2.y, c.constrained.y) << c.cursor.x << "," << c.cursor.y;
  }
}

TEST(PolygonDrawingModes, OrthogonalLockStaysVerticalOnceTheCursorWasBelow) {
  PolygonSheet fixture;
  PolygonDrawState& state = SharedPolygonDrawState();
  state.mode = kPolygonModeOrthogonal;
  CDrawPolygon tool = BegunTool(fixture, {100, 100});
  // 30 right and 20 down of the first vertex lies on neither axis through it, and the lock becomes
  // horizontal first.
  tool.PlaceMove({130, 120}, {130, 120});
  EXPECT_EQ(state.axisLock, kAxisLockHorizontalFirst);
  tool.PlaceMove({100, 140}, {100, 140});  // exactly below the last vertex
  EXPECT_EQ(state.axisLock, kAxisLockVerticalFirst);
  tool.PlaceMove({160, 150}, {160, 150});  // sideways: the lock stays
  EXPECT_EQ(state.axisLock, kAxisLockVerticalFirst);
  EXPECT_EQ(tool.point2.x, 160);  // the cursor itself is not moved
  // The click adds just the corner of the path, not the cursor's place: with the vertical lock, x
  // comes from the last vertex (100) and y from the cursor (150).
  tool.PlaceClick({160, 150}, {160, 150});
  ASSERT_EQ(tool.vertices.size(), 2u);
  ExpectAt(tool, 1, {100, 150});
  // The last vertex is now (100, 150), so the cursor has no vertical distance from it and the lock
  // turns horizontal.
  tool.PlaceMove({160, 150}, {160, 150});  // level with the new vertex
  EXPECT_EQ(state.axisLock, kAxisLockHorizontalFirst);
}

TEST(PolygonDrawingModes, MenuCommandsSetModeAndArcOnlyWhileDrawing) {
  struct Case {
    int32_t command;
    int32_t mode;
    int32_t nextArc;
  };
  // The first three commands choose a mode and go back to straight lines. The two arc commands
  // also switch to any-angle mode, whatever the mode was before.
  const Case cases[] = {
      {32812, kPolygonModeOrthogonal, kArcLine}, {32813, kPolygonModeOblique, kArcLine},
      {32814, kPolygonModeAnyAngle, kArcLine},   {32815, kPolygonModeAnyAngle, kArcInner},
      {32816, kPolygonModeAnyAngle, kArcOuter},
  };
  for (const Case& c : cases) {
    PolygonSheet fixture;
    PolygonDrawState& state = SharedPolygonDrawState();
    // Starting from oblique mode and an outer arc shows that the tool without a first click
    // changes neither, and that the begun tool then replaces them.
    state = {kPolygonModeOblique, kArcOuter, 0};
    CDrawPolygon notBegun(&fixture.sheet, 43);
    notBegun.ApplyEditCommand(c.command, {0, 0});
    EXPECT_EQ(state.mode, kPolygonModeOblique) << c.command;
    EXPECT_EQ(state.nextArc, kArcOuter) << c.command;
    CDrawPolygon tool = BegunTool(fixture, {0, 0});
    tool.ApplyEditCommand(c.command, {50, 50});
    EXPECT_EQ(state.mode, c.mode) << c.command;
    EXPECT_EQ(state.nextArc, c.nextArc) << c.command;
    // The point passed with the command is not taken as a click, so the first vertex stays the
    // only one.
    EXPECT_EQ(tool.vertices.size(), 1u);
  }
}

TEST(PolygonPlacing, ClicksAddVerticesOfTheNextArcKindOnceEach) {
  PolygonSheet fixture;
  CDrawPolygon tool = BegunTool(fixture, {10, 20});
  EXPECT_FALSE(tool.awaitingFirstClick);
  EXPECT_EQ(tool.point1.x, 10);
  SharedPolygonDrawState().nextArc = kArcInner;
  tool.PlaceClick({60, 20}, {60, 20});
  // A second click on the place of the last vertex adds nothing, so a repeated click cannot leave
  // a piece of zero length.
  tool.PlaceClick({60, 20}, {60, 20});
  ASSERT_EQ(tool.vertices.size(), 2u);
  EXPECT_EQ(tool.vertices[1].arc, kArcInner);
  // NaN stands for the absent control point of a vertex that ends no curve. It is unequal even to
  // itself, so it needs isnan rather than a comparison.
  EXPECT_TRUE(std::isnan(tool.vertices[1].controlX));
  // Two vertices give 23 outline points because the arc is broken into short straight pieces. The
  // number changes if arcs are divided more finely or coarsely.
  EXPECT_EQ(tool.outline.size(), 23u);
  EXPECT_TRUE(fixture.sheet.newStepPending);
}

TEST(PolygonPlacing, RightButtonShowsTheToolMenuAndKeepsTheTool) {
  PolygonSheet fixture;
  CDrawPolygon tool = BegunTool(fixture, {0, 0});
  EXPECT_TRUE(tool.PlaceFinish({5, 5}, {5, 5}));
  // The owner records each menu asked for, so comparing the whole list also shows that no second
  // menu was opened.
  EXPECT_EQ(fixture.owner.menus, std::vector<int32_t>{179});
}

// Takes the place of the sheet's edit tool. Its type code 128 lets the test recognise that the
// sheet made this tool after the polygon was done.
class EditTracker : public CDrawingObject {
 public:
  using CDrawingObject::CDrawingObject;
  int32_t GetType() const override { return 128; }
};

TEST(PolygonPlacing, DoubleClickCommitsASelectedCopyAndEndsTheTool) {
  PolygonSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  // The factory must be set before the double click, since the sheet needs it to make the tool
  // that follows the polygon tool.
  sheet.newEditTool = [](CKestrolinDoc& owner) { return std::make_unique<EditTracker>(&owner); };
  sheet.SetCurrentTool(std::make_unique<CDrawPolygon>(&sheet, 43));
  // The sheet owns the tool and replaces it when placing ends, so this reference is used only up
  // to PlaceClickFinish.
  auto& tool = dynamic_cast<CDrawPolygon&>(*sheet.GetCurrentTool());
  tool.PlaceClick({0, 0}, {0, 0});
  tool.PlaceClick({40, 0}, {40, 0});
  tool.closed = 1;
  // No separate click precedes this call: finishing adds the third vertex itself and then commits
  // the polygon.
  tool.PlaceClickFinish({41, 33}, {41, 33});  // snapped again: (40, 30)
  ASSERT_EQ(sheet.objects.size(), 1u);
  auto* copy = dynamic_cast<CDrawPolygon*>(sheet.objects.front().get());
  ASSERT_NE(copy, nullptr);
  // The committed copy is back in the state of a polygon without a first click, although the tool
  // it came from was in the middle of placing.
  EXPECT_TRUE(copy->awaitingFirstClick);
  EXPECT_EQ(copy->kind, 43);
  EXPECT_EQ(copy->closed, 1);
  ASSERT_EQ(copy->vertices.size(), 3u);
  ExpectAt(*copy, 2, {40, 30});
  EXPECT_EQ(sheet.selection, std::set<CDrawingObject*>{copy});
  ASSERT_NE(sheet.GetCurrentTool(), nullptr);
  EXPECT_EQ(sheet.GetCurrentTool()->GetType(), 128);
}

TEST(PolygonPlacing, CompletingATrackThatHasNotBegunMakesItsFirstVertex) {
  PolygonSheet fixture;
  CDrawPolygon tool(&fixture.sheet, 43);
  // Completing stands in for the missing first click: (12, 18) snaps to (10, 20), which becomes
  // point 1 and the single vertex.
  tool.CompletePlacement({12, 18});
  ASSERT_EQ(fixture.sheet.objects.size(), 1u);
  const auto& copy = dynamic_cast<const CDrawPolygon&>(*fixture.sheet.objects.front());
  ASSERT_EQ(copy.vertices.size(), 1u);
  EXPECT_EQ(copy.point1.x, 10);
  EXPECT_EQ(copy.point1.y, 20);
}

TEST(PolygonGrips, HandleAtFindsVerticesControlsThenTheTracker) {
  PolygonSheet fixture;
  CDrawPolygon polygon = fixture.Make(
      {100, 100}, {Vertex(0, 0), Vertex(100, 0), CurveVertex(100, 60, 140, 30), Vertex(0, 60)});
  polygon.Normalize();  // the control point widens the box to (100, 100)-(240, 160)
  struct Case {
    Point p;
    int32_t handle;
    int32_t hit;
  };
  // A vertex answers 1000 plus its index and a control point 5000 plus the index of the vertex its
  // curve ends at, both with hit code 8. The control point lies at (240, 130), and (238, 128), 2
  // away on both axes, still hits it. Corner grips sit outside the box: (93, 93) finds grip 0 of a
  // box that starts at (100, 100). For grips, the body (11) and misses (-1), the hit code equals
  // the handle.
  const Case cases[] = {
      {{101.9, 98}, 1000, 8}, {{200, 102}, 1001, 8}, {{238, 128}, 5002, 8}, {{100, 160}, 1003, 8},
      {{93, 93}, 0, 0},       {{246, 93}, 1, 1},     {{246, 166}, 2, 2},    {{93, 166}, 3, 3},
      {{150, 93}, -1, -1},    {{150, 130}, 11, 11},  {{90, 130}, -1, -1},   {{300, 130}, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(polygon.HandleAt(c.p), c.handle) << c.p.x << "," << c.p.y;
    EXPECT_EQ(polygon.HitCode(c.p), c.hit) << c.p.x << "," << c.p.y;
  }
}

// MoveHandle may correct the delta it is given in place.
void Drag(CDrawPolygon& polygon, int32_t handle, Point delta) { polygon.MoveHandle(handle, delta); }

TEST(PolygonGrips, DraggingTheRightGripScalesEveryOffset) {
  PolygonSheet fixture;
  CDrawPolygon polygon =
      fixture.Make({0, 0}, {Vertex(0, 0), Vertex(50, 10), CurveVertex(100, 40, 20, 30)});
  // Scaling compares the new box with the old one, so the box has to be worked out before the
  // first drag.
  polygon.Normalize();
  // The factor is 200 / 100 = 2 in x and 1 in y: the vertex offset 50 becomes 100 and the control
  // offset 20 becomes 40, while all y offsets stay.
  Drag(polygon, 5, {100, 0});  // the right side: width 100 becomes 200
  EXPECT_EQ(polygon.point2.x, 200);
  EXPECT_EQ(polygon.vertices[1].x, 100);
  EXPECT_EQ(polygon.vertices[1].y, 10);
  EXPECT_EQ(polygon.vertices[2].x, 200);
  EXPECT_EQ(polygon.vertices[2].controlX, 40);
  EXPECT_EQ(polygon.vertices[2].controlY, 30);
  Drag(polygon, 11, {5, 5});  // the body: a move, no scaling
  EXPECT_EQ(polygon.point1.x, 5);
  EXPECT_EQ(polygon.vertices[2].x, 200);
  // Vertex and control handles move one point without scaling the rest: 100 + 1 = 101 here, and 40
  // - 4 = 36 for the control point below.
  Drag(polygon, 1001, {1, 2});
  EXPECT_EQ(polygon.vertices[1].x, 101);
  Drag(polygon, 5002, {-4, 0});
  EXPECT_EQ(polygon.vertices[2].controlX, 36);
}

TEST(PolygonGrips, ABoxWithoutHeightKeepsItsYOffsets) {
  PolygonSheet fixture;
  CDrawPolygon line = fixture.Make({0, 0}, {Vertex(0, 0), Vertex(50, 0)});
  line.Normalize();
  // The old height is 0, so there is no factor from old to new height. The y offsets must stay
  // finite and unchanged.
  Drag(line, 6, {0, 30});  // the bottom side of a flat box
  EXPECT_EQ(line.vertices[1].y, 0);
  EXPECT_EQ(line.vertices[1].x, 50);
}

TEST(PolygonVertexEditing, InsertingBeforeThePieceEndingAtVertexThree) {
  PolygonSheet fixture;
  CDrawPolygon polygon =
      fixture.Make({0, 0}, {Vertex(0, 0), Vertex(100, 0), Vertex(100, 100, kArcInner),
                            CurveVertex(0, 100, 50, 150), Vertex(0, 50)});
  // The control point at y = 150 lies below the vertices and takes part in the box.
  polygon.Normalize();
  // Near the top of the curve that ends at vertex 3.
  polygon.ApplyEditCommand(32977, {52, 126});
  ASSERT_EQ(polygon.vertices.size(), 6u);
  // The click (52, 126) snaps to (50, 130), and the new vertex takes index 3, the place of the
  // vertex that ended the clicked piece.
  ExpectAt(polygon, 3, {50, 130});
  // A piece's kind is stored at its end vertex. The new vertex therefore starts a straight piece
  // of its own, and the curve with its control point moves on to index 4 along with the old
  // vertex.
  EXPECT_EQ(polygon.vertices[3].arc, kArcLine);
  EXPECT_EQ(polygon.vertices[4].arc, kArcCurve);
  EXPECT_EQ(polygon.point1.x + polygon.vertices[4].controlX, 50);
  EXPECT_EQ(polygon.point1.y + polygon.vertices[4].controlY, 150);
  EXPECT_EQ(polygon.vertices[2].arc, kArcInner);
}

TEST(PolygonVertexEditing, ChangingAPieceNeedsAPieceAfterTheFirstVertex) {
  struct Case {
    int32_t command;
    Point p;
    int32_t arc1;
    int32_t arc2;
  };
  // On a placed polygon, the arc commands change the piece nearest to the point, where for a tool
  // being placed they set the next arc. Vertex 0 ends the closing piece, whose kind cannot be
  // changed, and the unknown command 32999 leaves everything as it is.
  const Case cases[] = {
      {32815, {50, 2}, kArcInner, kArcLine},   // the piece ending at vertex 1
      {32816, {98, 50}, kArcLine, kArcOuter},  // the piece ending at vertex 2
      {32982, {98, 50}, kArcLine, kArcCurve},
      {32815, {2, 50}, kArcLine, kArcLine},  // the closing piece: vertex 0, nothing
      {32999, {50, 2}, kArcLine, kArcLine},
  };
  for (const Case& c : cases) {
    PolygonSheet fixture;
    CDrawPolygon polygon = fixture.Make({0, 0}, {Vertex(0, 0), Vertex(100, 0), Vertex(100, 100)});
    polygon.Normalize();
    polygon.ApplyEditCommand(c.command, c.p);
    EXPECT_EQ(polygon.vertices[0].arc, kArcLine) << c.command;
    EXPECT_EQ(polygon.vertices[1].arc, c.arc1) << c.command;
    EXPECT_EQ(polygon.vertices[2].arc, c.arc2) << c.command;
  }
  PolygonSheet fixture;
  CDrawPolygon polygon = fixture.Make({0, 0}, {Vertex(0, 0), Vertex(100, 0), Vertex(100, 100)});
  // The snapped click itself becomes the control point. It is checked on the sheet, since its
  // stored value is an offset from point 1.
  polygon.ApplyEditCommand(32982, {98, 52});  // snapped to (100, 50)
  EXPECT_EQ(polygon.point1.x + polygon.vertices[2].controlX, 100);
  EXPECT_EQ(polygon.point1.y + polygon.vertices[2].controlY, 50);
}

TEST(PolygonVertexEditing, DeletingKeepsAtLeastTwoVerticesOrStraightensACurve) {
  PolygonSheet fixture;
  CDrawPolygon triangle = fixture.Make({0, 0}, {Vertex(0, 0), Vertex(100, 0), Vertex(50, 80)});
  // The vertex nearest to (90, 10) is (100, 0), so (50, 80) moves down from index 2 to index 1.
  triangle.ApplyEditCommand(32978, {90, 10});
  ASSERT_EQ(triangle.vertices.size(), 2u);
  ExpectAt(triangle, 1, {50, 80});
  // Two vertices are the least a polygon keeps, so the command is ignored even exactly on a
  // vertex.
  triangle.ApplyEditCommand(32978, {50, 80});
  EXPECT_EQ(triangle.vertices.size(), 2u);

  CDrawPolygon curved =
      fixture.Make({0, 0}, {Vertex(0, 0), Vertex(100, 0), CurveVertex(100, 100, 150, 50)});
  curved.Normalize();
  // On a control grip, deleting takes away the curve, not a vertex: the count stays 3 and the
  // piece becomes a line.
  curved.ApplyEditCommand(32978, {149, 51});  // on the control grip
  ASSERT_EQ(curved.vertices.size(), 3u);
  EXPECT_EQ(curved.vertices[2].arc, kArcLine);
}

TEST(PolygonVertexEditing, FindNearestPrefersTheLaterPieceAndTheEarlierVertex) {
  PolygonSheet fixture;
  // An open square: (90, 10) is as near its top as its right side, (50, 50)
  // as near every side, and every vertex is as far from (50, 50).
  CDrawPolygon polygon =
      fixture.Make({0, 0}, {Vertex(0, 0), Vertex(100, 0), Vertex(100, 100), Vertex(0, 100)});
  // The pair holds the piece, named by its end vertex, and the nearest vertex. (90, 10) is 10 away
  // from pieces 1 and 2, and the later one wins.
  EXPECT_EQ(polygon.FindNearest({90, 10}), (std::pair<int32_t, int32_t>{2, 1}));
  EXPECT_EQ(polygon.FindNearest({50, 50}), (std::pair<int32_t, int32_t>{3, 0}));
  // The closing side from vertex 3 back to vertex 0 counts as piece 0, even for an open polygon.
  EXPECT_EQ(polygon.FindNearest({-5, 50}), (std::pair<int32_t, int32_t>{0, 0}));
  // A polygon without vertices also answers {0, 0}, so the answer does not prove that vertex 0
  // exists.
  EXPECT_EQ(CDrawPolygon(&fixture.sheet, 43).FindNearest({1, 1}),
            (std::pair<int32_t, int32_t>{0, 0}));
}

TEST(PolygonRotation, QuarterTurnsSwapInnerAndOuterArcs) {
  struct Case {
    int32_t how;
    Point end;
    int32_t arc;
  };
  // The arc from (10, 10) to (110, 60) turned about (0, 0).
  const Case cases[] = {
      {kRotateCounterClockwise, {60, -110}, kArcOuter},
      {kRotateClockwise, {-60, 110}, kArcOuter},
      {kRotateMirror, {-110, 60}, kArcInner},
      {1, {110, 60}, kArcInner},
  };
  for (const Case& c : cases) {
    PolygonSheet fixture;
    CDrawPolygon polygon = fixture.Make({10, 10}, {Vertex(0, 0), Vertex(100, 50, kArcInner)});
    polygon.Normalize();
    // The turn is made on a copy, so that the original outline remains for the point by point
    // comparison.
    CDrawPolygon turned = polygon;
    turned.Rotate({0, 0}, c.how);
    // The quarter turns have to swap the arc kind for the arc to keep its shape, which the outline
    // check below confirms. The mirror and the value 1 keep the kind, and 1 moves nothing.
    EXPECT_EQ(turned.vertices[1].arc, c.arc) << c.how;
    ExpectAt(turned, 1, c.end);
    if (c.how == kRotateMirror || c.how == 1) continue;
    // Every outline point of the turned shape is the turned outline point.
    ASSERT_EQ(turned.outline.size(), polygon.outline.size());
    for (size_t i = 0; i < polygon.outline.size(); ++i) {
      const Point expected = TurnPoint(
          {polygon.point1.x + polygon.outline[i].x, polygon.point1.y + polygon.outline[i].y},
          {0, 0}, c.how);
      EXPECT_NEAR(turned.point1.x + turned.outline[i].x, expected.x, 1e-9) << i;
      EXPECT_NEAR(turned.point1.y + turned.outline[i].y, expected.y, 1e-9) << i;
    }
  }
}

TEST(PolygonProperties, DefaultsTravelBetweenThePolygonAndTheSheet) {
  PolygonSheet fixture;
  DesignOptions& options = fixture.sheet.options;
  CDrawPolygon polygon = fixture.Make({0, 0}, {Vertex(0, 0), Vertex(10, 10)});
  polygon.style = 3;
  polygon.fill = 2;
  polygon.closed = 1;
  SharedPolygonDrawState().axisLock = kAxisLockVerticalFirst;
  // Showing the properties with 1 stores the polygon's settings as the sheet's defaults, style and
  // fill under type 51, and leaves the axis lock alone.
  polygon.ShowProperties(1);
  EXPECT_EQ(options.typeStyles[51], 3);
  EXPECT_EQ(options.typeFills[51], 2);
  EXPECT_EQ(options.polygonClosed, 1);
  EXPECT_EQ(polygon.paneShown, 1);
  EXPECT_EQ(SharedPolygonDrawState().axisLock, kAxisLockVerticalFirst);
  polygon.RefreshProperties();
  EXPECT_EQ(polygon.paneShown, 0);

  CDrawPolygon other = fixture.Make({0, 0}, {Vertex(0, 0), Vertex(10, 10)});
  // The values travel the other way here: the second polygon takes what the first one left in the
  // sheet's options.
  other.ApplyDefaults();
  EXPECT_EQ(other.style, 3);
  EXPECT_EQ(other.fill, 2);
  EXPECT_EQ(other.closed, 1);
  other.ShowProperties(0);  // made the current tool
  EXPECT_EQ(SharedPolygonDrawState().axisLock, kAxisLockNone);
}

}  // namespace
