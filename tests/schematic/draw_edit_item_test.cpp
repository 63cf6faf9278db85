/*
 * Drives a sheet's edit tool with pointer calls and checks what the sheet holds afterwards. Most
 * tests build a TrackerSheet, put wires on it, then press, move and release through Click and
 * Drag, or write the tracker's fields to enter a state directly. Results are read as Describe
 * lines, as the selection set, or as the XML of the sheet where an exact restore matters. Modifier
 * keys go in, and requested menus come out, through the sheet's owner. SetEditTool puts in another
 * tool, so a tracker pointer has to be fetched again after it.
 */
#include "schematic/draw_edit_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/stream_memory.h"
#include "document/xml_writer.h"
#include "schematic/draw_label.h"
#include "schematic/draw_origin.h"
#include "schematic/draw_rect_outline.h"
#include "schematic/draw_square.h"
#include "schematic/object_kinds.h"
#include "tests/schematic/wire_sheet.h"

namespace {

using testing_support::WireSheet;
using Lines = std::vector<std::string>;

// A sheet whose current tool is a fresh edit tracker that believes the
// simulation is stopped.
struct TrackerSheet : WireSheet {
  TrackerSheet() {
    // The tool is installed before the cast, so the pointer refers to the tool that the sheet now
    // holds. The sheet owns it; the cast gives null if the current tool is of another class.
    sheet.SetEditTool();
    tracker = dynamic_cast<CDrawEditItem*>(sheet.GetCurrentTool());
  }
  // A left click (press and release) at `p`, unsnapped.
  void Click(Point p) {
    tracker->PlaceClick(p, p);
    tracker->PlaceDragRelease(p, p);
  }
  // A left drag from `from` to `to`, in one move.
  void Drag(Point from, Point to) {
    tracker->PlaceClick(from, from);
    // The whole distance arrives as one step: Drag({0, 0}, {0, 20}) gives the tracker a single
    // delta of 20 in y.
    tracker->PlaceMove(to, to);
    tracker->PlaceDragRelease(to, to);
  }
  std::string Xml() {
    CStreamMemory stream;
    {
      // The writer lives in an inner block so that it is gone before the buffer is read. Whatever
      // it still writes while being destroyed is then part of the string.
      CXMLWriter writer(stream);
      sheet.WriteSheetXml(writer, sheet.ListObjects(false), false, false, true, false);
    }
    const auto& bytes = stream.GetBuffer();
    return std::string(bytes.begin(), bytes.end());
  }
  CDrawEditItem* tracker = nullptr;
};

TEST(DrawEditItem, IsEveryNewSheetsTool) {
  WireSheet s;
  ASSERT_NE(s.sheet.GetCurrentTool(), nullptr);
  EXPECT_EQ(s.sheet.GetCurrentTool()->GetType(), 128);
  EXPECT_EQ(s.sheet.GetCurrentTool()->GetPlaceCommand(), 135);
}

TEST(DrawEditItem, HitsTheNearestWithinTenPixelsTheLaterOnATie) {
  struct Case {
    double zoom;
    Point p;
    int expected;  // index of the wire hit, -1 none
  };
  const Case cases[] = {
      {1, {50, 5}, 1},     // 5 from both wires: the later wins
      {1, {50, 2}, 0},     // nearer to the first
      {1, {50, 21}, -1},   // 11 from the second wire
      {2, {50, 16}, -1},   // 6 > 10 / 2
      {2, {50, 14}, 1},    // 4 <= 5
      {1, {50, 10}, 1},    // exactly on the second: distance 0
  };
  for (const Case& c : cases) {
    // Each case gets a new sheet, so neither the zoom nor the wires carry over. The wires are
    // added in index order, which makes index 1 the later one that wins a tie.
    TrackerSheet s;
    CDrawLine* wires[] = {s.Wire({0, 0}, {100, 0}), s.Wire({0, 10}, {100, 10})};
    s.sheet.viewTransform.zoom = c.zoom;
    CDrawingObject* hit = s.tracker->HitObject(c.p);
    EXPECT_EQ(hit, c.expected < 0 ? nullptr : wires[c.expected])
        << "zoom " << c.zoom << " at " << c.p.x << "," << c.p.y;
  }
}

// The wires lie 50 apart, far beyond the reach of 10, so a click can hit one of them at most. With
// Ctrl down, a click on an unselected wire adds it and a click on a selected one takes it out; a
// plain click on empty space clears the set.
TEST(DrawEditItem, ClickSelectsCtrlClickToggles) {
  TrackerSheet s;
  CDrawLine* a = s.Wire({0, 0}, {100, 0});
  CDrawLine* b = s.Wire({0, 50}, {100, 50});
  s.Click({50, 0});
  EXPECT_EQ(s.sheet.selection, std::set<CDrawingObject*>{a});
  s.Click({50, 50});  // a plain click replaces the selection
  EXPECT_EQ(s.sheet.selection, std::set<CDrawingObject*>{b});
  s.owner.controlDown = true;
  s.Click({50, 0});
  EXPECT_EQ(s.sheet.selection, (std::set<CDrawingObject*>{a, b}));
  s.Click({50, 50});
  EXPECT_EQ(s.sheet.selection, std::set<CDrawingObject*>{a});
  s.owner.controlDown = false;
  s.Click({50, 200});  // empty space
  EXPECT_TRUE(s.sheet.selection.empty());
}

TEST(DrawEditItem, DraggingAWireEndStretchesItAndItsMiddleMovesItWithItsNeighbours) {
  TrackerSheet s;
  s.Wire({0, 0}, {100, 0});
  s.Wire({100, 0}, {100, 100});
  // The press falls on point 1, so that end alone moves and the wire becomes slanted. In the
  // second half the press falls 50 from both ends: the wire shifts as a whole, the neighbour's
  // shared end goes from 100,0 to 100,20 and its far end stays at 100,100.
  s.Drag({0, 0}, {0, 20});  // the free end of the first wire
  EXPECT_EQ(s.Describe(), (Lines{"19 0,20 100,0", "19 100,0 100,100"}));

  TrackerSheet t;
  t.Wire({0, 0}, {100, 0});
  t.Wire({100, 0}, {100, 100});
  t.Drag({50, 0}, {50, 20});  // the middle: the whole wire, the neighbour follows
  EXPECT_EQ(t.Describe(), (Lines{"19 0,20 100,20", "19 100,20 100,100"}));
}

// Wires follow when exactly one of AutoDrag and Ctrl is on; both or neither leaves the neighbour
// behind.
TEST(DrawEditItem, CtrlInvertsWhetherWiresFollowADrag) {
  struct Case {
    int autoDrag;
    bool control;
    bool follows;
  };
  for (const Case c : {Case{1, false, true}, Case{1, true, false}, Case{0, false, false},
                       Case{0, true, true}}) {
    TrackerSheet s;
    s.Wire({0, 0}, {100, 100});
    CDrawLine* dragged = s.Wire({100, 100}, {200, 100});
    s.sheet.options.AutoDrag = c.autoDrag;
    s.sheet.Select(dragged);
    // The drag is entered through its fields rather than by a press, because a press with Ctrl
    // down would toggle the selected wire out of the selection. From lastPoint 150,100 to 150,150
    // the delta is 50 in y.
    s.tracker->lastPoint = {150, 100};
    s.tracker->moving = true;
    s.owner.controlDown = c.control;
    s.tracker->PlaceMove({150, 150}, {150, 150});
    // The first object is the neighbour. Its point 2 shares 100,100 with the dragged wire, so its
    // y turns 150 if it follows and stays 100 if not.
    const Point end = s.sheet.objects.front()->point2;
    EXPECT_EQ(end.y, c.follows ? 150 : 100) << c.autoDrag << c.control;
    EXPECT_EQ(dragged->point1.y, 150);
  }
}

TEST(DrawEditItem, ADragShorterThanATolerenceMovesNothing) {
  TrackerSheet s;
  s.Wire({0, 0}, {100, 0});
  s.Drag({50, 0}, {50.0005, 0.0005});
  EXPECT_EQ(s.Describe(), (Lines{"19 0,0 100,0"}));
}

// The band covers x 0 to 50 and y 0 to 35. One wire, x 10 to 40, lies wholly in it; the other, x
// 30 to 90, leaves it at 50. Both corners are more than 10 from either wire, otherwise the press
// would grab a wire instead of starting a band.
TEST(DrawEditItem, BandSelectsByDirectionAndCtrlAltAdds) {
  TrackerSheet s;
  CDrawLine* inside = s.Wire({10, 10}, {40, 10});
  CDrawLine* crossing = s.Wire({30, 20}, {90, 20});
  s.Drag({0, 0}, {50, 35});  // left to right: whatever it touches
  EXPECT_EQ(s.sheet.selection, (std::set<CDrawingObject*>{inside, crossing}));
  s.Drag({50, 35}, {0, 0});  // right to left: only what lies inside
  EXPECT_EQ(s.sheet.selection, std::set<CDrawingObject*>{inside});
  s.Drag({0, 200}, {0, 200});  // no band: the click cleared the selection
  EXPECT_TRUE(s.sheet.selection.empty());
  s.Click({60, 20});
  // Alt starts a band over a selection; Ctrl keeps what is selected.
  s.owner.altDown = true;
  s.owner.controlDown = true;
  // Dragged right to left, this band takes the inner wire alone. The crossing wire is in the
  // result because the click had selected it and Ctrl kept it.
  s.Drag({50, 35}, {0, 0});
  EXPECT_EQ(s.sheet.selection, (std::set<CDrawingObject*>{inside, crossing}));
  EXPECT_FALSE(s.tracker->band);
}

TEST(DrawEditItem, WhileRunningClicksChangeNothingAndRightClicksPickNothing) {
  TrackerSheet s;
  CDrawLine* wire = s.Wire({0, 0}, {100, 0});
  // State 0 makes the tracker act as if the simulation runs and 1 as if it is stopped. While it
  // runs, a right click still opens menu 326 and answers true, but selects nothing and opens no
  // undo step.
  s.tracker->lastRunState = 0;
  s.Click({50, 0});
  EXPECT_TRUE(s.sheet.selection.empty());
  EXPECT_TRUE(s.tracker->PlaceFinish({50, 0}, {50, 0}));
  EXPECT_TRUE(s.sheet.selection.empty());
  EXPECT_TRUE(s.sheet.undoSteps.empty());
  // Checked before the second right click, which asks for a menu as well.
  EXPECT_EQ(s.owner.menus, std::vector<int32_t>{326});
  s.tracker->lastRunState = 1;
  EXPECT_TRUE(s.tracker->PlaceFinish({50, 0}, {50, 0}));
  EXPECT_EQ(s.sheet.selection, std::set<CDrawingObject*>{wire});
}

TEST(DrawEditItem, RightClickShowsTheMenuOfTheSingleObjectWithAPane) {
  struct Case {
    const char* what;
    Point at;
    int32_t menu;
  };
  for (const Case c : {Case{"label", {200, 200}, 327}, Case{"wire", {50, 0}, 326},
                       Case{"junction", {100, 50}, 326}, Case{"nothing", {500, 500}, 326}}) {
    TrackerSheet s;
    s.Wire({0, 0}, {100, 0});
    s.sheet.options.AutoJunc = 0;
    s.Junction({100, 50});
    CDrawLabel* label = s.Put(std::make_unique<CDrawLabel>(&s.sheet));
    // Both corners are put on the click point by hand, so the hit does not depend on the size of
    // the text.
    label->point1 = label->point2 = {200, 200};
    s.tracker->PlaceFinish(c.at, c.at);
    EXPECT_EQ(s.owner.menus, std::vector<int32_t>{c.menu}) << c.what;
  }
}

// Clockwise turns an offset (dx, dy) from the centre into (-dy, dx). The 20 long wire has its
// centre at 10,0, so 0,0, at offset (-10, 0), lands on 10,-10. The 30 long wire would have it at
// 15,0, off the grid; it is moved to 20,0, and 0,0 lands on 20,-20.
TEST(DrawEditItem, RotatesAboutTheGridPointInTheMiddleLeavingOriginMarks) {
  struct Case {
    Point a, b;
    Lines expected;
  };
  // Grid 10. A box 20 x 20 turns about its middle; a box 30 x 20 (odd one
  // way, even the other) about a centre moved a step along x.
  const Case cases[] = {
      {{0, 0}, {20, 0}, {"19 10,-10 10,10"}},
      {{0, 0}, {30, 0}, {"19 20,-20 20,10"}},
  };
  for (const Case& c : cases) {
    TrackerSheet s;
    s.sheet.grid = {10, 1};
    CDrawLine* wire = s.Wire(c.a, c.b);
    auto origin = std::make_unique<CDrawOrigin>(&s.sheet);
    origin->point1 = origin->point2 = {500, 500};
    CDrawOrigin* mark = s.Put(std::move(origin));
    s.sheet.Select(wire);
    // The mark is selected too, yet it neither moves nor pulls the centre of rotation towards
    // 500,500.
    s.sheet.Select(mark);
    s.tracker->RotateSelection(kRotateClockwise);
    Lines wires;
    for (const std::string& line : s.Describe())
      if (line.rfind("19 ", 0) == 0) wires.push_back(line);
    EXPECT_EQ(wires, c.expected);
    EXPECT_DOUBLE_EQ(mark->point1.x, 500);
  }
}

// Three wires meet at a junction. Once the upright one is gone, the two that are left lie in line,
// so they become one wire from 0 to 100 and the junction disappears. A single Undo has to bring
// all of this back.
TEST(DrawEditItem, DeleteRemovesTheSelectionInOneUndoStep) {
  TrackerSheet s;
  s.Wire({0, 0}, {50, 0});
  s.Wire({50, 0}, {100, 0});
  s.Wire({50, 0}, {50, 50});
  s.Junction({50, 0});
  const std::string before = s.Xml();
  s.tracker->ApplyEditCommand(32825, {0, 0});  // nothing selected
  EXPECT_EQ(s.Xml(), before);
  // 30 away from the junction and from the other two wires, so the upright wire is the one hit.
  s.Click({50, 30});
  s.tracker->ApplyEditCommand(32825, {0, 0});
  EXPECT_EQ(s.Describe(), (Lines{"19 0,0 100,0"}));
  s.sheet.SetEditTool();
  s.sheet.Undo(false);
  EXPECT_EQ(s.Xml(), before);
}

TEST(DrawEditItem, UndoAndRedoOfADragRestoreTheSheetExactly) {
  TrackerSheet s;
  s.Wire({0, 0}, {100, 0});
  s.Wire({100, 0}, {100, 100});
  s.Wire({100, 100}, {200, 100});
  const std::string before = s.Xml();
  s.Drag({50, 0}, {50, 30});
  s.Click({500, 500});  // ends the edit: the wires are tidied
  const std::string after = s.Xml();
  // Without this check the test would also pass if the drag had done nothing, since the XML would
  // be equal throughout.
  ASSERT_NE(after, before);
  s.sheet.SetEditTool();
  s.sheet.Undo(false);
  EXPECT_EQ(s.Xml(), before);
  s.sheet.Redo();
  EXPECT_EQ(s.Xml(), after);
}

TEST(DrawEditItem, ReplacingTheToolMidDragTakesBackTheDragOnly) {
  TrackerSheet s;
  s.Wire({0, 0}, {100, 0});
  s.Drag({50, 0}, {50, 20});  // an earlier edit
  s.Click({500, 500});
  // The earlier edit was closed by the click on empty space. This drag is still open when the tool
  // is replaced, so the wire goes back from y 45 to 20 and not to 0.
  s.tracker->PlaceClick({50, 20}, {50, 20});  // the button stays down
  s.tracker->PlaceMove({50, 45}, {50, 45});
  s.sheet.SetEditTool();
  EXPECT_EQ(s.Describe(), (Lines{"19 0,20 100,20"}));

  // A Ctrl-click opens no undo step: replacing the tool before any move
  // takes back nothing, the earlier edit included.
  const std::string edited = s.Xml();
  // The sheet's tool has been replaced since the fixture was built, so the current one is fetched
  // here.
  CDrawEditItem* tracker = dynamic_cast<CDrawEditItem*>(s.sheet.GetCurrentTool());
  s.owner.controlDown = true;
  tracker->PlaceClick({50, 20}, {50, 20});
  s.sheet.SetEditTool();
  EXPECT_EQ(s.Xml(), edited);
}

TEST(DrawEditItem, CtrlResizeKeepsProportionsAndABoxWithoutWidthStaysFinite) {
  struct Case {
    Point a, b;
    Point move;
    Lines expected;
  };
  const Case cases[] = {
      {{0, 0}, {100, 50}, {40, 0}, {"136 0,0 140,70"}},  // ratio 0.5 along the diagonal
      {{0, 0}, {0, 100}, {10, 5}, {"136 10,0 0,105"}},   // no width: not constrained
  };
  for (const Case& c : cases) {
    TrackerSheet s;
    // Snapping is off so that a step of 5 is not rounded to the grid.
    s.sheet.grid.snap = 0;
    auto box = std::make_unique<CDrawSquare>(&s.sheet, CDrawSquare::kRectangle);
    box->point1 = c.a;
    box->point2 = c.b;
    box->awaitingFirstClick = false;
    s.sheet.Select(s.Put(std::move(box)));
    s.tracker->ShowProperties(1);
    s.tracker->handle = 2;  // the bottom-right grip
    s.tracker->moving = true;
    s.tracker->lastPoint = c.b;
    s.owner.controlDown = true;
    const Point to{c.b.x + c.move.x, c.b.y + c.move.y};
    s.tracker->PlaceMove(to, to);
    EXPECT_EQ(s.Describe(), c.expected);
  }
}

// An unselected wire gives -1 and a selected one gives its own hit code. Alt gives 12 even above a
// wire, and a band in progress gives -1 even above a selected one.
TEST(DrawEditItem, CursorCodes) {
  TrackerSheet s;
  CDrawLine* wire = s.Wire({0, 0}, {100, 0});
  EXPECT_EQ(s.tracker->GetCursorCode({50, 0}), -1);
  s.owner.altDown = true;
  EXPECT_EQ(s.tracker->GetCursorCode({50, 0}), 12);
  s.owner.altDown = false;
  s.sheet.Select(wire);
  EXPECT_EQ(s.tracker->GetCursorCode({50, 0}), wire->HitCode({50, 0}));
  s.tracker->band = true;
  EXPECT_EQ(s.tracker->GetCursorCode({50, 0}), -1);
}

}  // namespace
