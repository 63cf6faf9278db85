/*
 * Checks how CJunctionUtils adds and removes junctions and splits or merges wires on a sheet. A
 * test lays wires, hands objects to AddObject and runs Update, or calls UpdatePoint for one place,
 * and then looks at the sheet's Describe lines, where 19 starts a wire and 17 a junction. Whole
 * lists are compared in order, so a changed order of objects fails too. The bool passed to Update
 * decides whether wires may be split or merged. The last tests run the update inside an undo step.
 */
#include "schematic/junction_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/schematic/wire_sheet.h"
#include "tests/schematic/wire_test_objects.h"

namespace {

using testing_support::TestPin;
using testing_support::WireSheet;
using Lines = std::vector<std::string>;

TEST(JunctionUtils, AWireEndingOnAnotherAddsAJunctionAndSplitsTheThroughWire) {
  for (bool allow : {false, true}) {
    WireSheet s;
    s.Wire({0, 0}, {100, 0});
    CDrawLine* branch = s.Wire({50, 0}, {50, 50});
    CJunctionUtils junctions(&s.sheet);
    junctions.AddObject(*branch);
    junctions.Update(allow);
    const Lines joined{"19 0,0 100,0", "19 50,0 50,50", "17 50,0 50,0"};
    // The split leaves the piece from 50 to 100 in the through wire's old place and puts the piece
    // from 0 to 50 at the end, behind the new junction.
    const Lines split{"19 50,0 100,0", "19 50,0 50,50", "17 50,0 50,0", "19 0,0 50,0"};
    EXPECT_EQ(s.Describe(), allow ? split : joined) << allow;
  }
}

TEST(JunctionUtils, CrossingWiresGetNoJunction) {
  WireSheet s;
  s.Wire({0, 0}, {100, 0});
  s.Wire({50, -50}, {50, 50});
  CJunctionUtils junctions(&s.sheet);
  junctions.UpdatePoint({50, 0}, true);
  EXPECT_EQ(s.Describe(), (Lines{"19 0,0 100,0", "19 50,-50 50,50"}));
}

TEST(JunctionUtils, AJunctionWithoutReasonGoesAndItsTwoStraightPiecesMerge) {
  struct Case {
    Point a1, a2, b1, b2, dot;
    Lines after;
  };
  // In the second row the first wire runs from 50 to 0 and the other from 100 to 50, so the merged
  // wire runs from 100 to 0.
  const Case cases[] = {
      // Horizontal pieces: the first wire covers both, keeping its direction.
      {{0, 0}, {50, 0}, {50, 0}, {100, 0}, {50, 0}, {"19 0,0 100,0"}},
      {{50, 0}, {0, 0}, {100, 0}, {50, 0}, {50, 0}, {"19 100,0 0,0"}},
      // Vertical pieces.
      {{0, 0}, {0, 50}, {0, 50}, {0, 90}, {0, 50}, {"19 0,0 0,90"}},
      // A corner: the junction goes, the wires stay.
      {{0, 0}, {50, 0}, {50, 0}, {50, 40}, {50, 0}, {"19 0,0 50,0", "19 50,0 50,40"}},
  };
  for (const Case& c : cases) {
    WireSheet s;
    s.Wire(c.a1, c.a2);
    s.Wire(c.b1, c.b2);
    CDrawJunction* junction = s.Junction(c.dot);
    CJunctionUtils junctions(&s.sheet);
    junctions.AddObject(*junction);
    junctions.Update(true);
    EXPECT_EQ(s.Describe(), c.after) << c.a1.x << "," << c.a1.y;
  }
}

TEST(JunctionUtils, WithoutWireChangesAJunctionGoesButNothingMerges) {
  WireSheet s;
  s.Wire({0, 0}, {50, 0});
  s.Wire({50, 0}, {100, 0});
  CDrawJunction* junction = s.Junction({50, 0});
  CJunctionUtils junctions(&s.sheet);
  junctions.AddObject(*junction);
  junctions.Update(false);
  EXPECT_EQ(s.Describe(), (Lines{"19 0,0 50,0", "19 50,0 100,0"}));
}

TEST(JunctionUtils, AWireEndOnAPinCountsTwoAndAThirdConnectionAddsTheDot) {
  WireSheet s;
  s.Put(std::make_unique<TestPin>(&s.sheet, Point{50, 0}));
  s.Wire({0, 0}, {50, 0});
  CJunctionUtils junctions(&s.sheet);
  junctions.UpdatePoint({50, 0}, true);
  EXPECT_EQ(s.Describe().size(), 2u);
  s.Wire({50, 0}, {50, 30});
  // The same object can be used again: UpdatePoint looks at the sheet as it is now, so it counts
  // the wire laid since the last call.
  junctions.UpdatePoint({50, 0}, true);
  EXPECT_EQ(s.Describe().back(), "17 50,0 50,0");
}

TEST(JunctionUtils, EverythingWaitsForAutomaticJunctions) {
  WireSheet s;
  s.sheet.options.AutoJunc = 0;
  s.Wire({0, 0}, {100, 0});
  CDrawLine* branch = s.Wire({50, 0}, {50, 50});
  CJunctionUtils junctions(&s.sheet);
  junctions.AddObject(*branch);
  junctions.UpdatePoint({50, 0}, true);
  junctions.UpdateSegment({50, 0}, {50, 50}, true);
  junctions.Update(true);
  EXPECT_EQ(s.Describe(), (Lines{"19 0,0 100,0", "19 50,0 50,50"}));
  s.sheet.options.AutoJunc = 1;
  junctions.Update(true);  // nothing was collected while it was off
  EXPECT_EQ(s.Describe().size(), 2u);
}

TEST(JunctionUtils, PointsWithinTheToleranceCountAsOne) {
  // Connection ends 0.0009 apart meet; 0.0011 apart they do not.
  for (double gap : {0.0009, 0.0011}) {
    WireSheet s;
    s.Wire({0, 0}, {100, 0});
    s.Wire({50 + gap, 0}, {50 + gap, 50});
    s.Wire({50, 0}, {50, -50});
    CJunctionUtils junctions(&s.sheet);
    // Objects are collected before Update runs, because Update adds junctions to the list this
    // loop walks.
    for (const auto& object : s.sheet.objects) junctions.AddObject(*object);
    junctions.Update(false);
    const Lines after = s.Describe();
    const size_t dots = std::count_if(after.begin(), after.end(),
                                      [](const std::string& l) { return l.starts_with("17 "); });
    // The vertical wires end at 50 and 50 + gap, both on the long wire. Within 0.001 they share
    // one dot; at 0.0011 each end meets the long wire by itself and gets its own.
    EXPECT_EQ(dots, gap < 0.001 ? 1u : 2u) << gap;
  }
}

}  // namespace

namespace {

// Runs the junction update for `collected` as one undo step, then checks
// that undo restores the sheet and redo the update.
void ExpectUndoable(WireSheet& s, const std::vector<CDrawingObject*>& collected,
                    const Lines& updated) {
  const Lines before = s.Describe();
  // The step is opened before Update, so that everything it changes lands in the one step that the
  // single Undo below takes back.
  s.sheet.StartUndoStep();
  CJunctionUtils junctions(&s.sheet);
  for (CDrawingObject* object : collected) junctions.AddObject(*object);
  junctions.Update(true);
  EXPECT_EQ(s.Describe(), updated);
  s.sheet.Undo(false);
  EXPECT_EQ(s.Describe(), before);
  s.sheet.Redo();
  EXPECT_EQ(s.Describe(), updated);
}

TEST(JunctionUtilsUndo, AddingAJunctionAndSplittingAWireIsOneStep) {
  WireSheet s;
  s.Wire({0, 0}, {100, 0});
  CDrawLine* branch = s.Wire({50, 0}, {50, 50});
  ExpectUndoable(s, {branch},
                 {"19 50,0 100,0", "19 50,0 50,50", "17 50,0 50,0", "19 0,0 50,0"});
}

TEST(JunctionUtilsUndo, RemovingAJunctionAndMergingItsWiresIsOneStep) {
  WireSheet s;
  s.Wire({0, 0}, {50, 0});
  s.Wire({50, 0}, {100, 0});
  CDrawJunction* junction = s.Junction({50, 0});
  // Undo has to bring back three objects, both short wires and the junction, in their old order.
  ExpectUndoable(s, {junction}, {"19 0,0 100,0"});
}

}  // namespace
