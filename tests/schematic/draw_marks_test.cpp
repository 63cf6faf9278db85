/*
 * Checks two sheet marks, a text tag and an origin mark, through their file forms, hit tests,
 * placing and drawing. Objects are built on a sheet, changed or placed, and then compared with the
 * written element, the sheet's objects and options, or the hints its owner recorded. Element
 * positions are a fifth of sheet units, so {10, -5} is written as 2,-1, while the older binary
 * bodies hold sheet units unscaled. An origin mark without a place has NaN in both coordinates,
 * and that is how the tests tell a valid mark from a blanked one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "document/doc_invalidrect.h"
#include "document/stream_memory.h"
#include "schematic/context.h"
#include "schematic/draw_origin.h"
#include "schematic/draw_tag.h"
#include "schematic/recording_canvas.h"
#include "tests/schematic/box_sheet.h"
#include "tests/schematic/fake_text_metrics.h"

namespace {

using testing_support::BoxSheet;
using testing_support::ConfigDir;
using testing_support::ReadElement;
using testing_support::RecordingOwner;
using testing_support::WriteElement;

class SymbolSheet : public CKestrolinDoc {
 public:
  using CKestrolinDoc::CKestrolinDoc;
  bool IsSymbolSheet() const override { return true; }
};

struct SymbolFixture {
  ConfigDir config;
  RecordingOwner owner;
  SymbolSheet sheet{&owner};
};

// An object with one connection point, at its first point.
class Pin : public CDrawingObject {
 public:
  Pin(CKestrolinDoc* sheet, Point at) : CDrawingObject(sheet) { point1 = point2 = at; }
  bool NextConnectionPoint(ConnectionCursor& cursor) const override {
    // The count in the cursor is the whole iteration state: the first call finds 0 and hands out
    // the point, the second finds 1 and ends the walk. Leaving it at 0 would make a caller's loop
    // endless.
    if (cursor.count != 0) return false;
    cursor.point = point1;
    cursor.count = 1;
    return true;
  }
};

std::unique_ptr<CDrawOrigin> Origin(CKestrolinDoc& sheet, Point at) {
  auto origin = std::make_unique<CDrawOrigin>(&sheet);
  origin->point1 = origin->point2 = at;
  return origin;
}

void Add(CKestrolinDoc& sheet, std::unique_ptr<CDrawingObject> object) { sheet.AddObject(object); }

// NaN compares unequal to itself, so a missing point cannot be found with ==.
bool IsMissing(Point p) { return std::isnan(p.x) && std::isnan(p.y); }

TEST(DrawTag, KeepsItsTextThroughTheFileAndIsNeverHit) {
  BoxSheet fixture;
  CDrawTag tag(&fixture.sheet);
  tag.point1 = tag.point2 = {10, -5};
  tag.SetText(L"<a & \"b\">");
  const std::string written = WriteElement(tag);
  EXPECT_EQ(written, "<TAG pos='2.00000,-1.00000'>&lt;a &amp; &quot;b&quot;&gt;</TAG>\r\n");
  CDrawTag read(&fixture.sheet);
  ReadElement(read, written);
  EXPECT_EQ(read.text, tag.text);
  EXPECT_DOUBLE_EQ(read.point2.y, -5);
  EXPECT_EQ(read.GetType(), 48);
  EXPECT_EQ(read.GetDisplayName(), L"??");

  EXPECT_EQ(tag.HitCode({10, -5}), kHitNothing);
  // The distance is a fixed 100 even on the tag's own point, and the crossing test fails though
  // the rectangle surrounds it; the enclosing test still finds the tag.
  EXPECT_DOUBLE_EQ(tag.DistanceTo({10, -5}), 100);
  EXPECT_FALSE(tag.IntersectsRect(-100, 100, -100, 100));
  EXPECT_TRUE(tag.IsInsideRect(-100, 100, -100, 100));
  tag.SetText(nullptr);
  EXPECT_EQ(tag.text, L"");
}

TEST(DrawTag, ReadsTheOlderBinaryBodyAndCommitsCopies) {
  BoxSheet fixture;
  CStreamMemory stream;
  const uint8_t point[] = {7, 0, 0, 0, 9, 0, 0, 0};
  stream.Write(point, sizeof point);
  stream.WriteString(L"标签");
  CDrawTag tag(&fixture.sheet);
  EXPECT_EQ(tag.LoadBinary(stream), 4);
  EXPECT_DOUBLE_EQ(tag.point1.x, 7);
  EXPECT_DOUBLE_EQ(tag.point2.y, 9);
  EXPECT_EQ(tag.text, L"标签");
  CDrawingObject* copy = tag.CommitCopy();
  ASSERT_EQ(fixture.sheet.objects.size(), 1u);
  EXPECT_EQ(copy, fixture.sheet.objects.front().get());
  EXPECT_TRUE(copy->IsEqual(tag));
}

TEST(DrawOrigin, DistanceAndHitAroundThePoint) {
  BoxSheet fixture;
  const auto origin = Origin(fixture.sheet, {10, 10});
  // Near the point the distance drops to zero: 2 units away gives 0, 5 units away gives 5. The hit
  // test reaches further, with 9 units still a hit on the body and 11 a miss. The rectangle's
  // edges count as inside, as x 10 and y 10 both lie on them.
  EXPECT_DOUBLE_EQ(origin->DistanceTo({12, 10}), 0);
  EXPECT_DOUBLE_EQ(origin->DistanceTo({15, 10}), 5);
  EXPECT_EQ(origin->HitCode({19, 10}), kHitBody);
  EXPECT_EQ(origin->HitCode({21, 10}), kHitNothing);
  EXPECT_TRUE(origin->IntersectsRect(10, 20, 0, 10));
  EXPECT_FALSE(origin->IntersectsRect(10.5, 20, 0, 10));

  // This mark was given no point, so its distance is a large fixed number instead of a NaN, and
  // writing it gives no element at all.
  const CDrawOrigin missing(&fixture.sheet);
  EXPECT_DOUBLE_EQ(missing.DistanceTo({0, 0}), 100000);
  EXPECT_EQ(missing.HitCode({0, 0}), kHitNothing);
  EXPECT_EQ(WriteElement(missing), "");
  EXPECT_TRUE(missing.awaitingFirstClick);
  EXPECT_TRUE(missing.IsOrigin());
  EXPECT_EQ(missing.GetType(), 29);
  EXPECT_EQ(missing.GetDisplayName(), L"Origin");
  EXPECT_EQ(missing.GetPlaceCommand(), 3);
}

TEST(DrawOrigin, ElementAndOlderBinaryBodySetBothPoints) {
  BoxSheet fixture;
  const auto origin = Origin(fixture.sheet, {10, 20});
  const std::string written = WriteElement(*origin);
  EXPECT_EQ(written, "<ORIGIN pos='2.00000,4.00000'/>\r\n");
  CDrawOrigin read(&fixture.sheet);
  ReadElement(read, written);
  EXPECT_DOUBLE_EQ(read.point1.y, 20);
  EXPECT_DOUBLE_EQ(read.point2.x, 10);

  // The first integer is 0xFFFFFFFB in little-endian order, which is -5 as a signed 32-bit value.
  const uint8_t body[] = {0xFB, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0};
  CStreamMemory stream;
  stream.Write(body, sizeof body);
  CDrawOrigin binary(&fixture.sheet);
  EXPECT_EQ(binary.LoadBinary(stream), 4);
  EXPECT_DOUBLE_EQ(binary.point1.x, -5);
  EXPECT_DOUBLE_EQ(binary.point2.y, 3);
}

TEST(DrawOrigin, OnlyASymbolSheetKeepsOneValidOrigin) {
  BoxSheet design;
  Add(design.sheet, Origin(design.sheet, {5, 5}));
  EXPECT_TRUE(IsMissing(design.sheet.objects.back()->point1));
  EXPECT_TRUE(IsMissing(design.sheet.options.sheetOrigin));

  SymbolFixture symbol;
  Add(symbol.sheet, Origin(symbol.sheet, {5, 5}));
  EXPECT_DOUBLE_EQ(symbol.sheet.options.sheetOrigin.x, 5);
  ASSERT_FALSE(symbol.owner.hints.empty());
  EXPECT_EQ(symbol.owner.hints.back().hint, kHintOriginChanged);
  // The mark at {5, 5} is already valid, so the later one is blanked, though it stays in the list,
  // and the origin remains at 5.
  Add(symbol.sheet, Origin(symbol.sheet, {8, 8}));
  EXPECT_TRUE(IsMissing(symbol.sheet.objects.back()->point1));
  EXPECT_DOUBLE_EQ(symbol.sheet.options.sheetOrigin.x, 5);

  // Removing the only valid mark leaves the sheet without an origin.
  symbol.sheet.DeleteObject(symbol.sheet.objects.begin());
  EXPECT_TRUE(IsMissing(symbol.sheet.options.sheetOrigin));
}

TEST(DrawOrigin, PlacingMovesTheSheetsMarkInOneUndoStep) {
  SymbolFixture symbol;
  CKestrolinDoc& sheet = symbol.sheet;
  sheet.options.AutoSnap = 0;
  CDrawOrigin tool(&sheet);
  tool.PlaceClick({20, 30}, {20, 30});
  ASSERT_EQ(sheet.objects.size(), 1u);
  EXPECT_DOUBLE_EQ(sheet.options.sheetOrigin.x, 20);
  const size_t steps = sheet.undoSteps.size();

  tool.PlaceClick({40, 50}, {40, 50});
  ASSERT_EQ(sheet.objects.size(), 1u);
  EXPECT_DOUBLE_EQ(sheet.objects.front()->point1.x, 40);
  EXPECT_DOUBLE_EQ(sheet.options.sheetOrigin.y, 50);
  ASSERT_EQ(sheet.undoSteps.size(), steps + 1);
  // The second click changes the existing mark instead of adding one, so the step holds a single
  // modified entry, and undoing it takes the sheet's origin from 40 back to 20.
  ASSERT_EQ(sheet.undoSteps.back().entries.size(), 1u);
  EXPECT_EQ(sheet.undoSteps.back().entries.front().kind, UndoEntry::kModified);

  sheet.Undo(true);
  EXPECT_DOUBLE_EQ(sheet.options.sheetOrigin.x, 20);
}

TEST(DrawOrigin, PlaceMoveSnapsToConnectionPointsOfObjects) {
  SymbolFixture symbol;
  CKestrolinDoc& sheet = symbol.sheet;
  Add(sheet, std::make_unique<Pin>(&sheet, Point{33, 47}));
  CDrawOrigin tool(&sheet);
  // The pin at {33, 47} is 3 and 7 units from the first point given, and the mark takes the pin's
  // place, not the cursor's.
  tool.PlaceMove({30, 40}, {31, 41});
  EXPECT_FALSE(tool.awaitingFirstClick);
  EXPECT_DOUBLE_EQ(tool.point1.x, 33);
  EXPECT_DOUBLE_EQ(tool.point2.y, 47);
  EXPECT_EQ(tool.snapCount, 1);
  tool.PlaceMove({100, 100}, {100, 100});
  EXPECT_DOUBLE_EQ(tool.point1.x, 100);
  EXPECT_EQ(tool.snapCount, 0);
  EXPECT_EQ(tool.Clone()->point1.x, 100);
}

TEST(DrawOrigin, MovingKeepsTheSheetsOriginAndInvalidatePostsTwoHints) {
  SymbolFixture symbol;
  const auto origin = Origin(symbol.sheet, {1, 2});
  // The mark was not added to the sheet, yet moving it by {10, 10} sets the sheet's origin to its
  // new place, 1 + 10 = 11.
  origin->Move({10, 10});
  EXPECT_DOUBLE_EQ(symbol.sheet.options.sheetOrigin.x, 11);
  EXPECT_DOUBLE_EQ(origin->point2.y, 12);
  symbol.owner.hints.clear();
  origin->Invalidate(0);
  ASSERT_EQ(symbol.owner.hints.size(), 2u);
  EXPECT_EQ(symbol.owner.hints[0].hint, 105);
  EXPECT_EQ(symbol.owner.hints[1].hint, 100);
}

TEST(DrawOrigin, DrawsACrossOrWhenSelectedGuidesAndACircle) {
  BoxSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  sheet.settings.width = 1000;
  sheet.settings.height = 700;
  const auto origin = Origin(sheet, {100, 60});
  FakeTextMetrics metrics;
  RecordingCanvas canvas(metrics);
  ViewTransform view;
  // The view's origin is subtracted, so the mark at {100, 60} is drawn at 50,50 and the arms of
  // the cross run from 44 to 56.
  view.originX = 50;
  view.originY = 10;
  {
    CContext context(&canvas, view, nullptr);
    // The second argument picks the look: 0 and 2 give the same cross in different pens, 1
    // replaces it with two long guides and a circle around the point.
    origin->Draw(context, 0, 0xFFFF, 1);
    origin->Draw(context, 2, 0xFFFF, 1);
    origin->Draw(context, 1, 0xFFFF, 1);
  }
  EXPECT_EQ(canvas.Trace(),
            "line 44,50 56,50 | pen 1 D0D0D0 solid\n"
            "line 50,44 50,56 | pen 1 D0D0D0 solid\n"
            "line 44,50 56,50 | pen 1 8080C0 solid\n"
            "line 50,44 50,56 | pen 1 8080C0 solid\n"
            "line 0,50 1100,50 | pen 1 808080 solid\n"
            "line 50,20 50,840 | pen 1 808080 solid\n"
            "ellipse 46,46 55,55 | pen 1 7F7FFF solid | brush hollow\n");
}

}  // namespace
