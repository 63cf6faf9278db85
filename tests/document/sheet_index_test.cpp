// The sheet's index of where its objects draw: what an area's repaint is
// offered, and that a change on the sheet is never missed.
#include "document/sheet_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "schematic/draw_line.h"
#include "schematic/draw_text.h"
#include "schematic/object_kinds.h"

namespace {

// A wire from (x, y) to (x + 20, y), named by its y.
CDrawingObject* AddWire(CKestrolinDoc& sheet, double x, double y) {
  std::unique_ptr<CDrawingObject> wire =
      std::make_unique<CDrawLine>(&sheet, object_kinds::kWire.typeCode);
  wire->point1 = {x, y};
  wire->point2 = {x + 20, y};
  CDrawingObject* added = wire.get();
  sheet.objects.push_back(std::move(wire));
  return added;
}

// The y of each wire offered for the area, in drawing order; "walk" when
// the index is not current and the painter walks every object.
std::string Offered(CKestrolinDoc& sheet, const WorldRect& area) {
  const std::vector<CDrawingObject*>* found = sheet.paintIndex.ObjectsIn(sheet, area);
  if (found == nullptr) return "walk";
  std::string ys;
  for (const CDrawingObject* object : *found) ys += std::to_string(int(object->point1.y)) + " ";
  return ys;
}

TEST(SheetIndex, OffersTheObjectsNearAnAreaInDrawingOrderOnceNothingChanges) {
  CKestrolinDoc sheet(nullptr);
  AddWire(sheet, 5000, 30);
  AddWire(sheet, 10, 10);
  CDrawingObject* moving = AddWire(sheet, 10, 20);
  const WorldRect nearOrigin{0, 0, 40, 40};
  EXPECT_EQ(Offered(sheet, nearOrigin), "walk");
  EXPECT_EQ(Offered(sheet, nearOrigin), "10 20 ");
  EXPECT_EQ(Offered(sheet, {4990, 0, 5030, 40}), "30 ");

  // An edit invalidates the areas it changes: the moved wire is filed at
  // its new place at once.
  moving->Invalidate(1);
  moving->Move({4990, 0});
  moving->Invalidate(1);
  EXPECT_EQ(Offered(sheet, nearOrigin), "10 ");
  EXPECT_EQ(Offered(sheet, {4990, 0, 5030, 40}), "30 20 ");

  // A destroyed object is never offered, whoever destroyed it: the next
  // paint walks, the one after it builds the index again.
  sheet.objects.pop_back();
  EXPECT_EQ(Offered(sheet, nearOrigin), "walk");
  EXPECT_EQ(Offered(sheet, {4990, 0, 5030, 40}), "30 ");
  // An object added at the end is filed as it comes.
  AddWire(sheet, 0, 0);
  EXPECT_EQ(Offered(sheet, nearOrigin), "10 0 ");
}

// A sheet of wires 300 units apart over a few cells, a wire over so many
// cells that it is offered everywhere, and a text; its index built.
struct WireGrid {
  WireGrid() {
    for (int row = 0; row < 6; ++row)
      for (int column = 0; column < 6; ++column)
        wires.push_back(AddWire(sheet, column * 300, row * 300));
    AddWire(sheet, -100, 2000)->point2 = {30000, 2000};
    auto owned = std::make_unique<CDrawText>(&sheet, CDrawText::kText);
    text = owned.get();
    text->point1 = {620, 640};
    text->text = L"R1";
    text->RecalcExtent();
    sheet.objects.push_back(std::move(owned));
    sheet.paintIndex.ObjectsIn(sheet, {0, 0, 10, 10});
  }
  // Moves `object` as an edit does: its old and its new place repainted.
  static void Move(CDrawingObject& object, Point delta) {
    object.Invalidate(1);
    object.Move(delta);
    object.Invalidate(1);
  }

  CKestrolinDoc sheet{nullptr};
  std::vector<CDrawingObject*> wires;
  CDrawText* text = nullptr;
};

// What is wrong with the objects offered for `area`: empty when they are
// in drawing order, all on the sheet, and every object whose drawing
// reaches into the area is among them; "walk" when none are offered.
std::string OfferFault(CKestrolinDoc& sheet, const WorldRect& area) {
  const std::vector<CDrawingObject*>* found = sheet.paintIndex.ObjectsIn(sheet, area);
  if (found == nullptr) return "walk";
  auto next = found->begin();
  for (const auto& owned : sheet.objects) {
    CDrawingObject* object = owned.get();
    const bool offered = next != found->end() && *next == object;
    if (offered) ++next;
    const std::optional<WorldRect> drawn = sheet.DrawnArea(*object);
    const bool reaches = drawn && drawn->x1 <= area.x2 && area.x1 <= drawn->x2 &&
                         drawn->y1 <= area.y2 && area.y1 <= drawn->y2;
    if (reaches && !offered)
      return "missing the object at y " + std::to_string(int(object->point1.y));
  }
  if (next != found->end()) return "offers an object not on the sheet, or out of drawing order";
  return "";
}

// The first fault of the offers for small areas tiling the sheet.
std::string FirstOfferFault(CKestrolinDoc& sheet) {
  for (double y = -200; y < 2400; y += 100) {
    for (double x = -200; x < 2400; x += 100) {
      const WorldRect area{x, y, x + 100, y + 100};
      std::string fault = OfferFault(sheet, area);
      if (!fault.empty())
        return fault + " in the area at " + std::to_string(int(x)) + ", " + std::to_string(int(y));
    }
  }
  return "";
}

// After each edit the index offers what a repaint of any area needs, in
// drawing order and never a destroyed object: kept current through the
// edits that only move, grow or add, built again after the others.
TEST(SheetIndex, AfterAnEditOffersEveryObjectThatReachesAnAreaInDrawingOrder) {
  struct Edit {
    const char* name;
    std::function<void(WireGrid&)> apply;
    bool staysCurrent;
  };
  const Edit edits[] = {
      {"a wire moved out of its cell",
       [](WireGrid& g) {
         g.Move(*g.wires[0], {1450, 1460});
       },
       true},
      {"a wire moved into a crowded cell",
       [](WireGrid& g) {
         g.Move(*g.wires[35], {-1490, -1495});
       },
       true},
      {"a wire stretched over the sheet",
       [](WireGrid& g) {
         CDrawingObject& wire = *g.wires[7];
         wire.Invalidate(1);
         wire.point2 = {25000, wire.point2.y};
         wire.Invalidate(1);
       },
       true},
      {"a query between the repaint of the old place and the move",
       [](WireGrid& g) {
         CDrawingObject& wire = *g.wires[14];
         wire.Invalidate(1);
         g.sheet.paintIndex.ObjectsIn(g.sheet, {0, 0, 10, 10});
         wire.Move({700, 710});
         wire.Invalidate(1);
       },
       true},
      {"a text grown",
       [](WireGrid& g) {
         g.text->Invalidate(1);
         g.text->text = L"a much longer text than it was, reaching into other cells";
         g.text->ApplyDefaults();
       },
       true},
      {"a wire added at the end",
       [](WireGrid& g) {
         std::unique_ptr<CDrawingObject> wire =
             std::make_unique<CDrawLine>(&g.sheet, object_kinds::kWire.typeCode);
         wire->point1 = {905, 905};
         wire->point2 = {1210, 905};
         g.sheet.AddObject(wire);
       },
       true},
      {"a wire across the whole plane added at the end",
       [](WireGrid& g) {
         std::unique_ptr<CDrawingObject> wire =
             std::make_unique<CDrawLine>(&g.sheet, object_kinds::kWire.typeCode);
         wire->point1 = {-1e300, 1005};
         wire->point2 = {1e300, 1005};
         g.sheet.AddObject(wire);
       },
       true},
      {"a wire inserted before the others",
       [](WireGrid& g) {
         auto wire = std::make_unique<CDrawLine>(&g.sheet, object_kinds::kWire.typeCode);
         wire->point1 = {0, 5};
         wire->point2 = {600, 5};
         g.sheet.objects.insert(std::next(g.sheet.objects.begin()), std::move(wire));
       },
       false},
      {"a wire deleted", [](WireGrid& g) { g.sheet.DeleteObject(g.sheet.Find(g.wires[8])); },
       false},
      {"a wire brought to the front",
       [](WireGrid& g) {
         g.sheet.Select(g.wires[1]);
         g.sheet.BringSelectionToFront();
       },
       false},
      {"a move undone",
       [](WireGrid& g) {
         g.sheet.StartUndoStep();
         g.sheet.RecordUndo(UndoEntry::kModified, g.wires[21]);
         g.Move(*g.wires[21], {1000, -1000});
         g.sheet.paintIndex.ObjectsIn(g.sheet, {0, 0, 10, 10});
         g.sheet.Undo(true);
       },
       false},
      {"the whole sheet repainted",
       [](WireGrid& g) { g.sheet.InvalidateRect(-1e5, -1e5, 1e5, 1e5, 1, 0, false); }, false},
  };
  for (const Edit& edit : edits) {
    WireGrid grid;
    ASSERT_EQ(FirstOfferFault(grid.sheet), "") << "before " << edit.name;
    edit.apply(grid);
    const std::string first = OfferFault(grid.sheet, {0, 0, 10, 10});
    EXPECT_EQ(first, edit.staysCurrent ? "" : "walk") << edit.name;
    EXPECT_EQ(FirstOfferFault(grid.sheet), "") << edit.name;
  }
}

}  // namespace
