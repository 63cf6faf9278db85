/*
 * Builds small sheets, edits them through the document's own calls (select, delete, move, paste,
 * explode, reorder) and compares what is left. Wire tests compare Describe() texts, which hold
 * type, both points and drawing order, so a dot or wire put back in the wrong place shows as a
 * difference. Where a test undoes an edit, StartUndoStep comes before that edit, because Undo goes
 * back to the state at that call. The last test chains random edits and walks the whole history
 * back and forth.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "document/kestrolin_multi_doc.h"
#include "document/stream_memory.h"
#include "document/xml_writer.h"
#include "schematic/draw_method.h"
#include "schematic/draw_pin.h"
#include "schematic/junction_utils.h"
#include "schematic/object_kinds.h"
#include "tests/schematic/wire_sheet.h"

namespace {

using testing_support::WireSheet;
using Lines = std::vector<std::string>;

// With the branch gone only two wire ends meet at (50, 0), so the dot goes and the halves become
// one wire from 0 to 100. Undo has to bring back all four objects in their old order.
TEST(SheetEditing, DeletingTheThirdBranchRemovesTheDotAndJoinsTheOtherTwo) {
  WireSheet s;
  s.Wire({0, 0}, {50, 0});
  s.Wire({50, 0}, {100, 0});
  CDrawLine* branch = s.Wire({50, 0}, {50, 50});
  s.Junction({50, 0});
  const Lines before = s.Describe();
  s.sheet.StartUndoStep();
  s.sheet.Select(branch);
  s.sheet.DeleteSelection();
  EXPECT_TRUE(s.sheet.selection.empty());
  EXPECT_EQ(s.Describe(), (Lines{"19 0,0 100,0"}));
  s.sheet.Undo(false);
  EXPECT_EQ(s.Describe(), before);
}

// Moving by 30 takes the branch's end from y = -30 to y = 0, onto the middle of the first wire: a
// dot (type 17) appears there, yet that wire stays one object. The wire that shared the point (50,
// -80) is not dragged along.
TEST(SheetEditing, MovingTheSelectionAddsAndRemovesDotsButNeverSplits) {
  WireSheet s;
  s.Wire({0, 0}, {100, 0});
  CDrawLine* branch = s.Wire({50, -80}, {50, -30});
  s.Wire({50, -80}, {90, -80});
  s.sheet.Select(branch);
  s.sheet.MoveSelection({0, 30});  // its end now rests on the first wire
  EXPECT_EQ(s.Describe(),
            (Lines{"19 0,0 100,0", "19 50,-50 50,0", "19 50,-80 90,-80", "17 50,0 50,0"}));
  s.sheet.MoveSelection({0, -30});
  EXPECT_EQ(s.Describe(), (Lines{"19 0,0 100,0", "19 50,-80 50,-30", "19 50,-80 90,-80"}));
}

TEST(SheetEditing, PastedObjectsAreAddedSelectedAndUndoable) {
  WireSheet s;
  s.Wire({0, 0}, {10, 0});
  const std::string element =
      "<Kestrolin><WIRE a='10.00000,0.00000' b='20.00000,0.00000'/>"
      "<LABEL pos='10.00000,0.00000' direction='3' font='0' color='000000'>A</LABEL>"
      "</Kestrolin>";
  CStreamMemory stream;
  stream.Write(element.data(), static_cast<int>(element.size()));
  s.sheet.StartUndoStep();
  ASSERT_TRUE(s.sheet.PasteFromStream(stream));
  ASSERT_EQ(s.sheet.objects.size(), 3u);
  EXPECT_EQ(s.sheet.selection.size(), 2u);
  // Pasted objects are selected in place of what was there, so the original wire at the front must
  // not be.
  EXPECT_FALSE(s.sheet.IsSelected(s.sheet.objects.front().get()));
  s.sheet.Undo(false);
  EXPECT_EQ(s.sheet.objects.size(), 1u);

  // The failed paste follows the undo, so the sheet holds just the first wire and must still do so
  // afterwards.
  CStreamMemory garbage;
  garbage.Write("not a sheet", 11);
  EXPECT_FALSE(s.sheet.PasteFromStream(garbage));
  EXPECT_EQ(s.sheet.objects.size(), 1u);
}

TEST(SheetEditing, ExplodingPlacesTheGraphicsOfEverySelectedComponent) {
  testing_support::ConfigDir config;
  CKestrolinMultiDoc design;
  const auto file = std::filesystem::path(KESTROLIN_FIXTURES_DIR) / "components" / "components.dsn";
  ASSERT_TRUE(design.OnOpenDocument(file.wstring()));
  CKestrolinDoc& sheet = *design.GetSheet(0);
  // The pointers are taken before exploding, which changes the list being walked here.
  auto it = sheet.objects.begin();
  CDrawingObject* first = it->get();
  CDrawingObject* second = (++it)->get();
  sheet.Select(first);
  sheet.Select(second);
  sheet.ExplodeSelectedComponents();
  int components = 0;
  int pins = 0;
  bool pinAtItsPlace = false;
  for (const auto& object : sheet.objects) {
    components += object->GetType() == object_kinds::kMethod.typeCode;
    if (object->GetType() != object_kinds::kPin.typeCode) continue;
    ++pins;
    // The type code checked above is what makes this downcast valid.
    const auto& pin = static_cast<const CDrawPin&>(*object);
    // LCD1's pin 1 showed its connection at (200, 170).
    pinAtItsPlace |= pin.number == L"1" && pin.point1.x == 200 && pin.point1.y == 170;
    EXPECT_TRUE(sheet.IsSelected(object.get()));
  }
  EXPECT_EQ(components, 2);  // the two that were not selected
  EXPECT_EQ(pins, 10);       // five pins from each, LCD2 showing its power pin
  EXPECT_TRUE(pinAtItsPlace);
}

// Sequences of edits on grid wires (placing with junction updates, deleting,
// moving, pasting a copy, changing the drawing order), each one undo step:
// undoing step by step gives back every earlier state exactly, and redoing
// every later one, junction dots, split and merged wires and order included.
TEST(SheetEditing, UndoAndRedoOfAnyEditSequenceGiveBackEachStateExactly) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    std::mt19937 random(seed);
    // The remainder is taken directly because mt19937's numbers are fixed by the standard while
    // the library distributions' are not, so a reported seed replays the same edits elsewhere. n
    // must not be 0.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto gridPoint = [&] { return Point{10.0 * pick(8), 10.0 * pick(8)}; };
    WireSheet s;
    // states[i] is the sheet after i undo steps, with the empty sheet at 0. Every StartUndoStep
    // below must be matched by one push_back, or the undo loop compares the wrong states.
    std::vector<Lines> states{s.Describe()};
    for (int step = 0; step < 12; ++step) {
      // An empty sheet can only get a wire: the other edits pick an object, and pick(0) would
      // divide by zero.
      const int edit = s.sheet.objects.empty() ? 0 : pick(5);
      if (edit == 0) {
        // b differs from a in one coordinate at most, which gives a horizontal or vertical wire.
        // If both coincide, the step is skipped before an undo step is opened, so no state is
        // stored either.
        const Point a = gridPoint();
        Point b = a;
        (pick(2) ? b.x : b.y) = 10.0 * pick(8);
        if (PointsCoincide(a, b)) continue;
        s.sheet.StartUndoStep();
        auto line = std::make_unique<CDrawLine>(&s.sheet, object_kinds::kWire.typeCode);
        line->point1 = a;
        line->point2 = b;
        CJunctionUtils junctions(&s.sheet);
        // The wire is registered while line still owns it, as the move below leaves line null; the
        // junctions are updated once the wire is in the sheet.
        junctions.AddObject(*line);
        std::unique_ptr<CDrawingObject> added = std::move(line);
        s.sheet.AddObject(added);
        junctions.Update(true);
      } else {
        s.sheet.StartUndoStep();
        s.sheet.ClearSelection();
        // One to three picks, which may hit the same object twice.
        for (int n = 1 + pick(3); n > 0; --n)
          s.sheet.Select(std::next(s.sheet.objects.begin(), pick(int(s.sheet.objects.size())))->get());
        if (edit == 1) {
          s.sheet.DeleteSelection();
        } else if (edit == 2) {
          // The old positions must be recorded before the move changes them.
          s.sheet.RecordUndoForSelection();
          s.sheet.MoveSelection({10.0 * (1 + pick(2)), 10.0 * (pick(3) - 1)});
        } else if (edit == 3) {
          CStreamMemory copy;
          {
            // The inner scope ends the writer before the paste reads its stream.
            CXMLWriter writer(copy);
            s.sheet.WriteSheetXml(writer, s.sheet.ListObjects(false), true, true, true, false);
          }
          ASSERT_TRUE(s.sheet.PasteFromStream(copy));
        } else if (pick(2)) {
          s.sheet.BringSelectionToFront();
        } else {
          s.sheet.SendSelectionToBack();
        }
      }
      states.push_back(s.Describe());
    }
    for (size_t i = states.size() - 1; i > 0; --i) {
      s.sheet.Undo(true);
      ASSERT_EQ(s.Describe(), states[i - 1]) << "seed " << seed << ", undo to state " << i - 1;
    }
    for (size_t i = 1; i < states.size(); ++i) {
      s.sheet.Redo();
      ASSERT_EQ(s.Describe(), states[i]) << "seed " << seed << ", redo to state " << i;
    }
  }
}

}  // namespace
