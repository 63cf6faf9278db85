#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/kestrolin_multi_doc.h"
#include "document/stream_memory.h"
#include "schematic/draw_method.h"
#include "schematic/draw_pin.h"
#include "schematic/object_kinds.h"
#include "tests/schematic/wire_sheet.h"

namespace {

using testing_support::WireSheet;
using Lines = std::vector<std::string>;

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
  EXPECT_FALSE(s.sheet.IsSelected(s.sheet.objects.front().get()));
  s.sheet.Undo(false);
  EXPECT_EQ(s.sheet.objects.size(), 1u);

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
    const auto& pin = static_cast<const CDrawPin&>(*object);
    // LCD1's pin 1 showed its connection at (200, 170).
    pinAtItsPlace |= pin.number == L"1" && pin.point1.x == 200 && pin.point1.y == 170;
    EXPECT_TRUE(sheet.IsSelected(object.get()));
  }
  EXPECT_EQ(components, 2);  // the two that were not selected
  EXPECT_EQ(pins, 10);       // five pins from each, LCD2 showing its power pin
  EXPECT_TRUE(pinAtItsPlace);
}

}  // namespace
