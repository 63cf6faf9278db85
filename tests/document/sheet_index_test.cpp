// The sheet's index of where its objects draw: what an area's repaint is
// offered, and that a change on the sheet is never missed.
#include "document/sheet_index.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "schematic/draw_line.h"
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

  // An edit invalidates the areas it changes: the next paint walks, the
  // one after it finds the moved wire at its new place.
  moving->Invalidate(1);
  moving->Move({4990, 0});
  moving->Invalidate(1);
  EXPECT_EQ(Offered(sheet, nearOrigin), "walk");
  EXPECT_EQ(Offered(sheet, nearOrigin), "10 ");
  EXPECT_EQ(Offered(sheet, {4990, 0, 5030, 40}), "30 20 ");

  // A destroyed object is never offered, whoever destroyed it.
  sheet.objects.pop_back();
  EXPECT_EQ(Offered(sheet, nearOrigin), "walk");
  EXPECT_EQ(Offered(sheet, {4990, 0, 5030, 40}), "30 ");
  // An added one counts as a change too.
  AddWire(sheet, 0, 0);
  EXPECT_EQ(Offered(sheet, nearOrigin), "walk");
  EXPECT_EQ(Offered(sheet, nearOrigin), "10 0 ");
}

}  // namespace
