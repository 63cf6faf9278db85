/*
 * Builds small sheets of wires, drags or tidies them with CDragUtils and compares the objects left
 * on the sheet. A drag runs in a fixed order: select, Reset with the anchor, MoveBy, which also
 * gathers attached wires into entries, and Finish, which deletes wires without length. TidyWire
 * works on one wire without a drag. Describe gives a line for each object, beginning with its type
 * number: 19 for wires, 20 for buses, 43 for graphic lines and 17 for junctions.
 */
#include "schematic/drag_utils.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "tests/schematic/wire_sheet.h"

namespace {

using testing_support::WireSheet;
using Lines = std::vector<std::string>;

// Drags the selection with a drag utility anchored at `anchor`.
void Drag(WireSheet& s, Point anchor, Point offset) {
  CDragUtils drag(&s.sheet);
  drag.Reset(anchor, anchor);
  drag.MoveBy(offset);
  drag.Finish();
}

TEST(DragUtils, AnOffsetBelowTheToleranceStillCollectsTheAttachedWires) {
  WireSheet s;
  CDrawLine* moved = s.Wire({0, 0}, {100, 0});
  s.Wire({100, 0}, {100, 50});
  s.sheet.Select(moved);
  CDragUtils drag(&s.sheet);
  drag.Reset({100, 0}, {100, 0});
  drag.MoveBy({0.0005, 0.0009});
  EXPECT_EQ(drag.active, 1);
  // The entries hold the selected wire and the one attached at (100,0), even for so small a move.
  EXPECT_EQ(drag.entries.size(), 2u);
  EXPECT_EQ(s.Describe(), (Lines{"19 0,0 100,0", "19 100,0 100,50"}));
}

TEST(DragUtils, WiresOnADraggedEndSlideInProportionAndThoseAtTheFixedEndStay) {
  WireSheet s;
  CDrawLine* dragged = s.Wire({0, 0}, {100, 0});
  s.Wire({50, 0}, {50, -30});  // ends in the middle
  s.Wire({0, 0}, {0, -30});    // ends at the fixed end
  s.Wire({100, 0}, {140, 0});  // ends at the dragged end
  s.sheet.Select(dragged);
  s.sheet.options.AutoJunc = 0;
  // The anchor lies on the second end, so that end alone moves. A wire attached halfway along
  // moves half as far, 50 / 2 = 25, and one at the fixed end not at all.
  Drag(s, {100, 0}, {0, 50});
  EXPECT_EQ(s.Describe(), (Lines{"19 0,0 100,50", "19 50,25 50,-30", "19 0,0 0,-30",
                                 "19 100,50 140,0"}));
}

TEST(DragUtils, AWireMovedWholeTakesTheWiresEndingOnItAlong) {
  WireSheet s;
  CDrawLine* moved = s.Wire({0, 0}, {100, 0});
  s.Wire({50, 0}, {50, -30});
  s.Wire({50, -30}, {80, -30});  // attached to nothing that moves
  s.sheet.Select(moved);
  s.sheet.options.AutoJunc = 0;
  // The anchor is on neither end, so the whole wire moves. The attached wire follows with the
  // touching end only; its far end stays, and so the third wire is not reached.
  Drag(s, {500, 500}, {10, 20});
  EXPECT_EQ(s.Describe(), (Lines{"19 10,20 110,20", "19 60,20 50,-30", "19 50,-30 80,-30"}));
}

TEST(DragUtils, AWireDraggedToAPointIsDeletedWhenTheDragEnds) {
  WireSheet s;
  CDrawLine* moved = s.Wire({0, 0}, {100, 0});
  CDrawLine* bus = s.Wire({0, 50}, {100, 50}, 20);
  for (CDrawLine* line : {moved, bus}) {
    // The first wire no longer exists when the second round begins, so the selection must start
    // again with the bus alone.
    s.sheet.selection.clear();
    s.sheet.Select(line);
    CDragUtils drag(&s.sheet);
    drag.Reset(line->point2, line->point2);
    const size_t before = s.sheet.objects.size();
    drag.MoveBy({-100, 0});
    // MoveBy leaves a wire without length on the sheet; it goes in Finish, so a drag in progress
    // can still pull it out again.
    EXPECT_EQ(s.sheet.objects.size(), before);
    drag.Finish();
  }
  // Buses follow but are never deleted for having no length.
  EXPECT_EQ(s.Describe(), (Lines{"20 0,50 0,50"}));
}

TEST(DragUtils, TidyingMergesCollinearWiresUnlessAJunctionSitsBetween) {
  for (bool dot : {false, true}) {
    WireSheet s;
    s.sheet.options.AutoJunc = 0;
    CDrawLine* drawn = s.Wire({0, 0}, {50, 0});
    s.Wire({50, 0}, {100, 0});
    if (dot) s.Junction({50, 0});
    CDragUtils(&s.sheet).TidyWire(drawn);
    const Lines merged{"19 0,0 100,0"};
    const Lines apart{"19 0,0 50,0", "19 50,0 100,0", "17 50,0 50,0"};
    EXPECT_EQ(s.Describe(), dot ? apart : merged) << dot;
  }
}

TEST(DragUtils, AMergedTeeIsSplitAgainWithItsJunction) {
  WireSheet s;
  CDrawLine* drawn = s.Wire({0, 0}, {50, 0});
  s.Wire({50, 0}, {100, 0});
  s.Wire({50, 0}, {50, 40});
  CDragUtils(&s.sheet).TidyWire(drawn);
  // The order shows the steps: the merged wire keeps the first place as the right part, and the
  // junction and the left part are added after the branch.
  EXPECT_EQ(s.Describe(),
            (Lines{"19 50,0 100,0", "19 50,0 50,40", "17 50,0 50,0", "19 0,0 50,0"}));
}

TEST(DragUtils, OnlyExactlyHorizontalOrVerticalNeighboursMerge) {
  struct Case {
    Point a1, a2, b1, b2;
    bool merges;
  };
  const Case cases[] = {
      {{0, 0}, {50, 0}, {50, 0}, {100, 0}, true},
      {{0, 0}, {0, 50}, {0, 50}, {0, 100}, true},
      {{0, 0}, {50, 50}, {50, 50}, {100, 100}, false},  // diagonal
      {{0, 0}, {50, 0}, {50, 0}, {50, 50}, false},      // a corner
      {{0, 0}, {50, 0.0005}, {50, 0.0005}, {100, 0.0005}, false},
      {{0, 0}, {50, 0}, {20, 0}, {80, 0}, true},        // overlapping
  };
  // In the 0.0005 case the ends meet exactly, but the first wire is not exactly horizontal, so
  // there is no merge. The last pair shares no end point and merges because x 20 to 50 overlaps.
  for (const Case& c : cases) {
    WireSheet s;
    s.sheet.options.AutoJunc = 0;
    CDrawLine* drawn = s.Wire(c.a1, c.a2);
    s.Wire(c.b1, c.b2);
    CDragUtils(&s.sheet).TidyWire(drawn);
    EXPECT_EQ(s.Describe().size(), c.merges ? 1u : 2u) << c.b1.x << "," << c.b1.y;
  }
}

TEST(DragUtils, AMergedWireCoversBothAndADuplicateWithinItGoes) {
  WireSheet s;
  s.sheet.options.AutoJunc = 0;
  CDrawLine* drawn = s.Wire({100, 0}, {40, 0});
  s.Wire({40, 0}, {100, 0});  // a duplicate: deleted
  s.Wire({0, 0}, {40, 0});    // meets the second end: absorbed
  CDragUtils(&s.sheet).TidyWire(drawn);
  // The drawn wire keeps its first point and direction; its second end moves from 40 to 0.
  EXPECT_EQ(s.Describe(), (Lines{"19 100,0 0,0"}));
}

TEST(DragUtils, TheOneSelectedObjectIsNeverAbsorbedButMayAbsorb) {
  WireSheet s;
  s.sheet.options.AutoJunc = 0;
  CDrawLine* drawn = s.Wire({0, 0}, {50, 0});
  CDrawLine* selected = s.Wire({50, 0}, {100, 0});
  s.sheet.Select(selected);
  CDragUtils(&s.sheet).TidyWire(drawn);
  EXPECT_EQ(s.Describe().size(), 2u);
  // The selected wire now absorbs the other, so drawn must not be used after this call.
  CDragUtils(&s.sheet).TidyWire(selected);
  EXPECT_EQ(s.Describe(), (Lines{"19 0,0 100,0"}));
  EXPECT_EQ(s.sheet.objects.front().get(), selected);
}

TEST(DragUtils, GraphicLinesAreNeitherDraggedAlongNorTidied) {
  WireSheet s;
  s.sheet.options.AutoJunc = 0;
  CDrawLine* moved = s.Wire({0, 0}, {100, 0});
  s.Wire({100, 0}, {100, 50}, 43);
  CDrawLine* graphic = s.Wire({0, 0}, {-50, 0}, 43);
  s.sheet.Select(moved);
  Drag(s, {100, 0}, {0, 10});
  CDragUtils(&s.sheet).TidyWire(graphic);
  EXPECT_EQ(s.Describe(), (Lines{"19 0,0 100,10", "43 100,0 100,50", "43 0,0 -50,0"}));
}

TEST(DragUtils, AHostWithoutLengthPlacesItsWiresAtItsFirstPoint) {
  WireSheet s;
  s.sheet.options.AutoJunc = 0;
  CDrawLine* dragged = s.Wire({0, 0}, {0, 0});
  s.Wire({0, 0}, {30, 30});
  s.sheet.Select(dragged);
  CDragUtils drag(&s.sheet);
  drag.Reset({0, 0}, {0, 0});
  drag.MoveBy({10, 0});
  // A position in proportion cannot be worked out on a host of length 0, so the first point stands
  // in. Finish is not called, as it would delete the host.
  EXPECT_EQ(s.Describe(), (Lines{"19 10,0 10,0", "19 10,0 30,30"}));
}

TEST(DragUtils, EveryWireOfAChainEndingOnMovingWiresFollows) {
  WireSheet s;
  s.sheet.options.AutoJunc = 0;
  CDrawLine* dragged = s.Wire({0, 0}, {0, 10});
  // Each wire starts in the middle of the one before, turning at each step.
  CDrawLine* last = dragged;
  for (int i = 1; i <= 200; ++i) {
    const Point mid{(last->point1.x + last->point2.x) / 2, (last->point1.y + last->point2.y) / 2};
    last = s.Wire(mid, i % 2 != 0 ? Point{mid.x + 10, mid.y} : Point{mid.x, mid.y + 10});
  }
  // The first object is the dragged wire, so the next is the first follower.
  CDrawLine* first = static_cast<CDrawLine*>(std::next(s.sheet.objects.begin())->get());
  s.sheet.Select(dragged);
  CDragUtils drag(&s.sheet);
  drag.Reset({500, 500}, {500, 500});
  drag.MoveBy({0, 1});
  // The dragged wire and its 200 followers. The first follower moves by 1, the next by half of
  // that, and so on, so wires must be gathered however little they move.
  EXPECT_EQ(drag.entries.size(), 201u);
  EXPECT_EQ(first->point1.y, 6);
}

}  // namespace
