/*
 * Checks one line class that serves three kinds: 19, 20 and 43, written as WIRE, BUS and LINE. The
 * first tests cover its file elements, pens, hit testing and drawing. The later ones use it as a
 * tool, where moves, clicks and a release build a wire of up to two legs at a right angle, and
 * then as a placed object whose grips are dragged. The routing and pane options are static members
 * shared by all lines, so what one test leaves in them is seen by the next.
 */
#include "schematic/draw_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schematic/context.h"
#include "schematic/list_of_styles.h"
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
using Lines = std::vector<std::string>;

// The wire tool of a sheet, as the view makes it.
std::unique_ptr<CDrawLine> WireTool(CKestrolinDoc& sheet) {
  auto tool = std::make_unique<CDrawLine>(&sheet, 19);
  tool->ShowProperties(0);
  return tool;
}

// The lines are made without a sheet, so the constructor and these getters have to work with a
// null one. A kind outside the three, such as 7, gets the element name LINE.
TEST(DrawLine, KindsAnswerTheirRegisterEntries) {
  struct Case {
    int32_t kind;
    const wchar_t* element;
    const wchar_t* name;
    int32_t command;
  };
  const Case cases[] = {{19, L"WIRE", L"电气连线", 32789},
                        {20, L"BUS", L"Bus", 32796},
                        {43, L"LINE", L"非电气连线", 32796}};
  for (const Case& c : cases) {
    CDrawLine line(nullptr, c.kind);
    EXPECT_EQ(CDrawLine::XmlName(c.kind), c.element);
    EXPECT_EQ(line.GetDisplayName(), c.name);
    EXPECT_EQ(line.GetPlaceCommand(), c.command);
    EXPECT_EQ(line.GetType(), c.kind);
    EXPECT_EQ(line.GetContextMenuId(), 326);
    EXPECT_TRUE(line.HasProperties());
    EXPECT_FALSE(line.CanScaleAsBox());
  }
  EXPECT_EQ(CDrawLine::XmlName(7), L"LINE");
}

TEST(DrawLine, WritesAStyleOnlyForGraphicLinesAndLinesWithTheirOwnPen) {
  struct Case {
    int32_t kind;
    int32_t useColourTable;
    int16_t styleIndex;
    std::string text;
  };
  // Kind 43 writes its style even when it uses the colour table; the others write it when they do
  // not. Coordinates are divided by 5, so -15 becomes -3.00000. The index is written as an
  // unsigned 16-bit number, which turns -1 into 65535.
  const Case cases[] = {
      {19, 0, 3, "<WIRE style='3' a='1.00000,2.00000' b='-3.00000,0.50000'/>\r\n"},
      {19, 1, 3, "<WIRE a='1.00000,2.00000' b='-3.00000,0.50000'/>\r\n"},
      {20, 1, 0, "<BUS a='1.00000,2.00000' b='-3.00000,0.50000'/>\r\n"},
      {20, 0, -1, "<BUS style='65535' a='1.00000,2.00000' b='-3.00000,0.50000'/>\r\n"},
      {43, 1, 2, "<LINE style='2' a='1.00000,2.00000' b='-3.00000,0.50000'/>\r\n"},
  };
  for (const Case& c : cases) {
    CDrawLine line(nullptr, c.kind);
    line.useColourTable = c.useColourTable;
    line.styleIndex = c.styleIndex;
    line.point1 = {5, 10};
    line.point2 = {-15, 2.5};
    EXPECT_EQ(WriteElement(line), c.text);
  }
}

TEST(DrawLine, ReadsStylesThroughTheFileIndices) {
  WireSheet s;
  ListOfStyles& styles = s.sheet.options.styles;
  styles.Untag();
  int16_t seven = 0;
  int16_t nine = 0;
  // The number stored in a file and the position in the table are different things. FindOrAdd
  // returns the position of the entry filed under 7 or 9, and a style attribute is later resolved
  // from the stored number to that position.
  for (auto [stored, index] : {std::pair{int16_t{7}, &seven}, std::pair{int16_t{9}, &nine}}) {
    auto entry = std::make_unique<ListOfStyles>();
    entry->thickness = stored;
    *index = styles.FindOrAdd(std::move(entry), stored);
  }
  // The constructor takes its first style index from here, so a LINE without a style attribute
  // starts from 9.
  s.sheet.options.typeStyles[43] = 9;
  struct Case {
    int32_t kind;
    std::string text;
    int32_t useColourTable;
    int16_t styleIndex;
  };
  // A WIRE or BUS without a style turns to the colour table with index 0. A style number that no
  // entry carries also gives index 0, but keeps the colour table off.
  const Case cases[] = {
      {19, "<WIRE style='9' a='0,0' b='1,1'/>", 0, nine},
      {19, "<WIRE a='0,0' b='1,1'/>", 1, 0},
      {20, "<BUS a='0,0' b='1,1'/>", 1, 0},
      {20, "<BUS style='7' a='0,0' b='1,1'/>", 0, seven},
      {43, "<LINE style='5' a='0,0' b='1,1'/>", 0, 0},  // no entry has 5
      // Without a style the constructor's index is mapped like a stored one.
      {43, "<LINE a='0,0' b='1,1'/>", 0, nine},
  };
  for (const Case& c : cases) {
    CDrawLine line(&s.sheet, c.kind);
    ReadElement(line, c.text);
    EXPECT_EQ(line.useColourTable, c.useColourTable) << c.text;
    EXPECT_EQ(line.styleIndex, c.styleIndex) << c.text;
    EXPECT_EQ(line.point2.x, 5) << c.text;
  }
}

TEST(DrawLine, ElementsRoundTripByteForByte) {
  WireSheet s;
  for (const std::string text :
       {"<WIRE style='0' a='0.40000,-12.00000' b='18.00000,-12.00000'/>\r\n",
        "<BUS a='1.00000,2.00000' b='1.00000,9.00000'/>\r\n",
        "<LINE style='0' a='0.12345,0.00000' b='3.00000,4.00000'/>\r\n"}) {
    // The letter after the opening bracket selects the kind: W, B, or L for the rest.
    CDrawLine line(&s.sheet, text[1] == 'W' ? 19 : text[1] == 'B' ? 20 : 43);
    ReadElement(line, text);
    EXPECT_EQ(WriteElement(line), text);
  }
}

TEST(DrawLine, GripsAndBody) {
  CDrawLine line(nullptr, 19);
  line.point1 = {0, 0};
  line.point2 = {1, 1};
  struct Case {
    Point p;
    int32_t handle;
    int32_t hit;
  };
  // The grips overlap: point 1 wins.
  const Case cases[] = {{{2, 2}, 1, 8}, {{3, 3}, 2, 8}, {{-2, 0}, 1, 8}, {{3.1, 3}, -1, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(line.HandleAt(c.p), c.handle) << c.p.x;
    EXPECT_EQ(line.HitCode(c.p), c.hit) << c.p.x;
  }
  line.point2 = {100, 0};
  // Away from the grips the line itself is hit within a very narrow margin, somewhere between
  // 0.009 and 0.011.
  EXPECT_EQ(line.HitCode({50, 0.009}), kHitBody);
  EXPECT_EQ(line.HitCode({50, 0.011}), kHitNothing);
  // The arguments are the x range followed by the y range. The line lies at y 0, which is inside
  // -5 to 5 but outside 1 to 5.
  EXPECT_TRUE(line.IntersectsRect(40, 60, -5, 5));
  EXPECT_FALSE(line.IntersectsRect(40, 60, 1, 5));
}

// A line of a group that a model draws lands at the model's offset, as the
// group's boxes and texts do.
TEST(DrawLine, ALineIsDrawnAtItsOffset) {
  WireSheet wires;
  CDrawLine* line = wires.Wire({10, 20}, {30, 20}, 43);
  line->offset = {100, 50};
  FakeTextMetrics metrics;
  RecordingCanvas canvas(metrics, {0, 0, 400, 300});
  {
    // The context is gone before the trace is read. The offset is added to both ends: 10,20 plus
    // 100,50 gives 110,70.
    CContext context(&canvas, ViewTransform{}, nullptr);
    line->Draw(context, 0, 0xFFFF, 1);
  }
  EXPECT_EQ(canvas.Trace(), "line 110,70 130,70 | pen 1 000000 solid\n");
}

// Bend 2 means that the first leg is vertical, and 1 that it is horizontal. A first move that is
// equally far both ways counts as horizontal.
TEST(DrawLine, TheFirstLegFollowsTheFirstMoveAwayFromTheStart) {
  struct Case {
    Point first;
    int32_t bend;
  };
  for (const Case& c : {Case{{0, 40}, 2}, Case{{40, 0}, 1}, Case{{30, 30}, 1}}) {
    WireSheet s;
    auto tool = WireTool(s.sheet);
    tool->PlaceMove({0, 0}, {0, 0});
    tool->PlaceClick({0, 0}, {0, 0});
    tool->PlaceMove(c.first, c.first);
    // The bend is static and outlives the tool, so every case has to set it anew by its first
    // move.
    EXPECT_EQ(CDrawLine::routing.bend, c.bend);
    tool->PlaceMove({100, 70}, {100, 70});  // diagonal: the choice sticks
    EXPECT_EQ(CDrawLine::routing.bend, c.bend);
  }
}

TEST(DrawLine, OneGestureCommitsBothLegs) {
  WireSheet s;
  auto tool = WireTool(s.sheet);
  tool->PlaceMove({0, 0}, {0, 0});
  tool->PlaceClick({0, 0}, {0, 0});
  tool->PlaceMove({30, 0}, {30, 0});
  // The corner takes the x of the end and the y of the start, 100,0, because the first move went
  // sideways. The release commits both legs, and the tool waits for a new first click.
  tool->PlaceMove({100, 50}, {100, 50});
  tool->PlaceDragRelease({100, 50}, {100, 50});
  EXPECT_EQ(s.Describe(), (Lines{"19 0,0 100,0", "19 100,0 100,50"}));
  EXPECT_TRUE(tool->awaitingFirstClick);
  // Straight along one axis there is one segment.
  WireSheet straight;
  // The assignment destroys the first tool while its sheet is still alive. The new one moves
  // straight down, so the second leg has no length and is not added.
  tool = WireTool(straight.sheet);
  tool->PlaceClick({0, 0}, {0, 0});
  tool->PlaceMove({0, 80}, {0, 80});
  tool->PlaceDragRelease({0, 80}, {0, 80});
  EXPECT_EQ(straight.Describe(), (Lines{"19 0,0 0,80"}));
}

TEST(DrawLine, APressReleasedNearTheStartSwitchesToClicks) {
  WireSheet s;
  auto tool = WireTool(s.sheet);
  tool->PlaceClick({0, 0}, {0, 0});
  tool->PlaceMove({10, 10}, {10, 10});
  // Released about 14 units from the start, the press does not count as a drag: nothing is
  // committed and the tool goes on by clicks.
  tool->PlaceDragRelease({10, 10}, {10, 10});
  EXPECT_EQ(tool->clickMode, 1);
  EXPECT_TRUE(s.Describe().empty());
  tool->PlaceMove({100, 60}, {100, 60});
  tool->PlaceClick({100, 60}, {100, 60});
  // The leg up to the corner is committed; the second leg stays live.
  EXPECT_EQ(s.Describe(), (Lines{"19 0,0 100,0"}));
  EXPECT_FALSE(tool->awaitingFirstClick);
  // The next leg starts at the corner that was just committed, not at the place clicked.
  EXPECT_EQ(tool->point1.x, 100);
  EXPECT_EQ(tool->point1.y, 0);
  EXPECT_EQ(tool->point2.y, 60);
  tool->PlaceDragRelease({100, 60}, {100, 60});  // releases do nothing now
  EXPECT_EQ(s.Describe().size(), 1u);
  // A right click ends the wire in progress; another one leaves the tool.
  EXPECT_TRUE(tool->PlaceFinish({100, 60}, {100, 60}));
  EXPECT_FALSE(tool->PlaceFinish({100, 60}, {100, 60}));
}

TEST(DrawLine, AClickOnAConnectionCommitsBothLegsAndEndsTheWire) {
  WireSheet s;
  s.sheet.grid.snap = 1;
  s.Put(std::make_unique<TestPin>(&s.sheet, Point{200, 100}));
  auto tool = WireTool(s.sheet);
  tool->PlaceClick({0, 0}, {0, 0});
  tool->PlaceDragRelease({0, 0}, {0, 0});
  tool->PlaceMove({60, 0}, {60, 0});
  // The pointer is 2 and 3 units off the pin and still catches it, which endHits reports.
  tool->PlaceMove({198, 103}, {198, 103});
  EXPECT_EQ(tool->endHits, 1);
  // In empty space a click in this mode would commit the first leg and keep the second live. On
  // the pin both are committed and the tool waits for a new wire, so the right click that follows
  // finds nothing to end and answers false.
  tool->PlaceClick({200, 100}, {198, 103});
  EXPECT_EQ(s.Describe(), (Lines{"28 200,100 200,100", "19 0,0 200,0", "19 200,0 200,100"}));
  EXPECT_TRUE(tool->awaitingFirstClick);
  EXPECT_FALSE(tool->PlaceFinish({0, 0}, {0, 0}));
}

TEST(DrawLine, AWireStartedOnAWireGetsAJunctionAndThatWiresPen) {
  WireSheet s;
  s.sheet.grid.snap = 1;
  CDrawLine* existing = s.Wire({0, 0}, {100, 0});
  // Gives the wire a recognisable pen. The tool starts with the colour table on, so both of its
  // pen fields have to change when it takes this pen over.
  existing->styleIndex = 3;
  auto tool = WireTool(s.sheet);
  tool->useColourTable = 1;
  tool->PlaceMove({50, 0}, {51, 2});
  EXPECT_EQ(tool->endNeedsJunction, 1);
  tool->PlaceClick({50, 0}, {51, 2});
  // The junction is added by the first click, before the new wire exists, which is why it comes
  // ahead of that wire in the list.
  EXPECT_EQ(s.Describe(), (Lines{"19 0,0 100,0", "17 50,0 50,0"}));
  EXPECT_EQ(tool->useColourTable, 0);
  EXPECT_EQ(tool->styleIndex, 3);
  // When the wire is finished, the one it started on is cut at 50,0. The existing object keeps the
  // right half, and the left half is appended as a new object at the end of the list.
  tool->PlaceMove({50, 60}, {50, 60});
  tool->PlaceDragRelease({50, 60}, {50, 60});
  // The new wire splits the one it started on.
  EXPECT_EQ(s.Describe(), (Lines{"19 50,0 100,0", "17 50,0 50,0", "19 50,0 50,60", "19 0,0 50,0"}));
}

TEST(DrawLine, DraggingAGripKeepsTheEndOnTheGrid) {
  WireSheet s;
  s.sheet.grid.snap = 1;
  s.sheet.options.AutoDrag = 0;
  CDrawLine* line = s.Wire({0, 0}, {100, 0});
  s.sheet.Select(line);
  line->ShowProperties(1);
  Point delta{0.0005, -0.0009};
  line->MoveHandle(2, delta);
  EXPECT_EQ(line->point2.x, 100);
  delta = {13, 4};
  // The end would reach 113,4 and is put on 110,0. MoveHandle writes the distance really moved,
  // (10, 0), back into delta, so a caller must read delta again after the call.
  line->MoveHandle(2, delta);
  EXPECT_EQ(delta.x, 10);
  EXPECT_EQ(delta.y, 0);
  EXPECT_EQ(line->point2.x, 110);
}

TEST(DrawLine, DraggingAGripTakesTheAttachedWiresAlongUnlessCtrlSaysOtherwise) {
  for (bool autoDrag : {true, false}) {
    WireSheet s;
    s.sheet.options.AutoDrag = autoDrag ? 1 : 0;
    s.sheet.options.AutoJunc = 0;
    CDrawLine* line = s.Wire({0, 0}, {100, 0});
    s.Wire({100, 0}, {100, 50});
    s.sheet.Select(line);
    line->ShowProperties(1);
    Point delta{0, 20};
    // Grip 2 is point 2, which goes from 100,0 to 100,20. With AutoDrag on, the neighbour's start
    // goes with it; with it off, the neighbour stays at 100,0 and the two wires come apart.
    line->MoveHandle(2, delta);
    const Lines followed{"19 0,0 100,20", "19 100,20 100,50"};
    const Lines alone{"19 0,0 100,20", "19 100,0 100,50"};
    EXPECT_EQ(s.Describe(), autoDrag ? followed : alone) << autoDrag;
  }
}

TEST(DrawLine, ShowingALineMakesItsPenTheDefaultOfItsKind) {
  WireSheet s;
  CDrawLine* line = s.Wire({0, 0}, {100, 0});
  line->styleIndex = 4;
  // Showing a placed line copies its pen into the default of its kind, so a wire constructed
  // afterwards starts with style 4. normalStyle becomes 0 because the line has a pen of its own.
  line->ShowProperties(1);
  EXPECT_EQ(line->editing, 1);
  EXPECT_EQ(s.sheet.options.typeStyles[19], 4);
  EXPECT_EQ(CDrawLine(&s.sheet, 19).styleIndex, 4);
  EXPECT_EQ(CDrawLine::paneOptions.normalStyle, 0);
  // The pane then switches the line to the colour table's pen.
  CDrawLine::paneOptions.normalStyle = 1;
  CDrawLine::paneOptions.applyToNet = 0;
  // Takes the pane's static options over into the line, so they have to be set before the call.
  line->ApplyDefaults();
  EXPECT_EQ(line->useColourTable, 1);
  // The options are static and would otherwise reach the tests that run later.
  CDrawLine::paneOptions = {};
}

}  // namespace

namespace {

// The drawn wire, 0 to 50, meets one that runs on in line from 50 to 100, and the two become a
// single wire. One Undo has to bring the neighbour back at its old length as well as remove the
// new wire, and Redo has to give the joined wire again rather than two pieces.
TEST(DrawLineUndo, ADrawnWireThatAbsorbedANeighbourRedoesWhole) {
  WireSheet s;
  s.sheet.options.AutoJunc = 0;
  s.Wire({50, 0}, {100, 0});
  auto tool = WireTool(s.sheet);
  tool->PlaceClick({0, 0}, {0, 0});
  tool->PlaceMove({50, 0}, {50, 0});
  tool->PlaceDragRelease({50, 0}, {50, 0});
  const Lines drawn{"19 0,0 100,0"};
  EXPECT_EQ(s.Describe(), drawn);
  s.sheet.Undo(false);
  EXPECT_EQ(s.Describe(), (Lines{"19 50,0 100,0"}));
  s.sheet.Redo();
  EXPECT_EQ(s.Describe(), drawn);
}

}  // namespace
