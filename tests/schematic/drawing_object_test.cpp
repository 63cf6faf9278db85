/*
 * Tests the base class of sheet objects: its defaults, comparison and copying, box geometry,
 * undo-aware placing, binary loading, and the interface it offers to component models. Two small
 * subclasses supply what the base leaves open: TestBox has a style that appears in its file text
 * and a CommitCopy, and PropertyHolder answers property lookups that lead to picture files. Many
 * cases build the object with a null document, so the base must work without a sheet; the repaint
 * and placing cases use a real one with a recording owner. Picture cases go from property name to
 * path to decoded pixels, and a failed load must leave no picture behind.
 */
#include "schematic/drawing_object.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "document/stream_memory.h"
#include "document/xml_writer.h"
#include "platform/format.h"
#include "simulation/host_services.h"
#include "tests/schematic/recording_owner.h"

namespace {

using testing_support::RecordingOwner;

// A kind that places with single clicks and writes one attribute, so that two
// boxes differ in their file text exactly when their styles differ.
class TestBox : public CDrawingObject {
 public:
  using CDrawingObject::CDrawingObject;

  // The copy constructor brings style along with the base, unlike CommitCopy below.
  std::unique_ptr<CDrawingObject> Clone() const override {
    return std::make_unique<TestBox>(*this);
  }
  // IsEqual compares this text as well as the points, so style has to be written here for a
  // difference to be noticed.
  void WriteXml(CXMLWriter& writer) const override {
    writer.OpenTag(L"BOX");
    writer.AddAttribute(L"style", platform::FormatW(L"%d", style));
    writer.CloseTag();
  }
  // CopyBaseState covers the base class alone, so style is copied by hand; without that line a
  // placed box would fall back to style 0. The pointer returned belongs to the sheet, unless
  // adding is suppressed, when the caller must take it over.
  CDrawingObject* CommitCopy() override {
    auto copy = std::make_unique<TestBox>(document);
    copy->CopyBaseState(*this);
    copy->style = style;
    return CommitToSheet(std::move(copy));
  }

  int style = 0;
};

// A component whose properties name files; the string operations hand out
// copies through the component's arena, as a placed component's do.
class PropertyHolder : public CDrawingObject {
 public:
  PropertyHolder() : CDrawingObject(nullptr) {}

  // An unknown name gives the shared empty text instead of null, so callers can use the result as
  // a string without a check.
  LPWSTR GetPropertyString(LPCWSTR name) override {
    const auto found = properties.find(name);
    return found == properties.end() ? EmptyHostText() : Host().handedTexts.HandOut(found->second);
  }
  // Ids share the map with names through their decimal text: id 102 looks up the key "102".
  LPWSTR GetPropertyStringById(INT id) override {
    return GetPropertyString(std::to_wstring(id).c_str());
  }

  std::map<std::wstring, std::wstring> properties;
};

std::wstring Fixture(const char* name) {
  return (std::filesystem::path(KESTROLIN_FIXTURES_DIR) / "pictures" / name).wstring();
}

// Puts one entry in each container that a copy must carry over, so a size of 0 or 2 afterwards
// shows a lost or doubled one.
void FillHostContainers(CDrawingObject& object) {
  object.WritableRecords().pinData.push_back(PINDATA{});
  object.WritableRecords().pinData.back().number = L"7";
  object.Host().pinAliases[L"CLK"] = L"7";
  object.Host().remotePinOf[L"7"] = 3;
  object.Host().runLog.push_back(L"line");
  object.AddProData(PRODATA{1, 1, 0, 42, nullptr});
  object.Host().outgoingPackets.emplace_back();
}

TEST(DrawingObject, StartsWithTheBaseDefaults) {
  CDrawingObject object(nullptr);
  EXPECT_EQ(object.point1.x, 0);
  EXPECT_EQ(object.point2.y, 0);
  EXPECT_EQ(object.GetType(), 2);
  EXPECT_EQ(object.GetDisplayName(), L"??");
  EXPECT_EQ(object.GetContextMenuId(), 327);
  EXPECT_EQ(object.GetPlaceCommand(), -1);
  EXPECT_FALSE(object.HasProperties());
  EXPECT_TRUE(object.CanScaleAsBox());
  EXPECT_EQ(object.GetSimAllow(), 1);
  EXPECT_EQ(object.GetRunInfo(), 0);
  EXPECT_EQ(object.lastRunState, 1);
  EXPECT_EQ(object.Host().currentGroup, -1);
  EXPECT_EQ(object.Host().drawAttributes.fill.style, -1);
  EXPECT_EQ(object.ownAttributes.fill.style, -1);
  EXPECT_EQ(object.Host().drawAttributes.pen.width, 1);
  const LogFont& font = object.Host().drawAttributes.font;
  EXPECT_EQ(font.FaceName(), L"Arial");
  EXPECT_EQ(font.lfHeight, -13);
  EXPECT_EQ(font.lfWeight, 400);
  EXPECT_EQ(font.lfClipPrecision, 0x10);
  EXPECT_EQ(font.lfPitchAndFamily, 0x20);
  ConnectionCursor cursor;
  // A fresh cursor holds no point, marked by NaN. NaN compares unequal even to itself, so it has
  // to be tested with isnan.
  EXPECT_TRUE(std::isnan(cursor.point.x) && std::isnan(cursor.point.y));
  object.BeginConnectionPoints(cursor);
  // The base has no connection points, so the walk ends at its first step.
  EXPECT_FALSE(object.NextConnectionPoint(cursor));
}

TEST(DrawingObject, HostInterfaceComesFirstInTheObject) {
  CDrawingObject object(nullptr);
  object.point1 = {40, 20};
  ICOMPONENT* component = &object;
  // Both sides are cast to void pointers on purpose: comparing the typed pointers would apply the
  // base conversion and succeed at any offset. Equal addresses prove that the interface sits at
  // offset zero.
  EXPECT_EQ(static_cast<void*>(component), static_cast<void*>(&object));
  EXPECT_EQ(component->GetFirstPoint().x, 40);
  EXPECT_EQ(component->IsReady(), 1);
}

TEST(DrawingObject, CloneIsEqualUntilMovedByMoreThanTheTolerance) {
  TestBox box(nullptr);
  box.point1 = {10, 20};
  box.point2 = {30, 40};
  box.style = 3;
  const std::unique_ptr<CDrawingObject> copy = box.Clone();
  EXPECT_TRUE(copy->IsEqual(box));
  EXPECT_FALSE(copy->IsDifferent(box));

  // The first step, 0.0009, stays within the tolerance. The second is small too, but the
  // comparison is with the source and not with the last position, so the steps add up.
  copy->Move({0.0009, 0});
  EXPECT_TRUE(copy->IsEqual(box));
  copy->Move({0.0011, 0});  // 0.002 from the source
  EXPECT_FALSE(copy->IsEqual(box));
  EXPECT_TRUE(copy->IsDifferent(box));
}

TEST(DrawingObject, EqualPointsWithDifferentFileTextAreNotEqual) {
  TestBox first(nullptr);
  TestBox second(nullptr);
  // The points stay identical, so the written style attribute alone decides the result, and
  // setting it back makes the boxes equal again.
  second.style = 1;
  EXPECT_FALSE(first.IsEqual(second));
  EXPECT_TRUE(first.IsDifferent(second));
  second.style = 0;
  EXPECT_TRUE(first.IsEqual(second));
}

TEST(DrawingObject, CopiesTakeTheContainersButNotTheComponentGraphics) {
  CDrawingObject source(nullptr);
  CDrawingObject child(nullptr);
  FillHostContainers(source);
  // The source now refers to a child graphic in two lists. Copying those pointers would leave two
  // objects referring to the same child, so a copy has to start with both lists empty and a frame
  // count of 0.
  source.Host().graphicGroups[0].push_back(&child);
  source.Host().dynamicGraphics.push_back(FrameGraphic::Own(&child));
  source.Host().frameCount = 3;

  const std::unique_ptr<CDrawingObject> copy = source.Clone();
  EXPECT_EQ(copy->Records().pinData.front().number, L"7");
  EXPECT_EQ(copy->Host().pinAliases, source.Host().pinAliases);
  EXPECT_EQ(copy->Host().remotePinOf, source.Host().remotePinOf);
  EXPECT_EQ(copy->Host().runLog, source.Host().runLog);
  EXPECT_EQ(copy->GetProData().front().lldata, 42);
  EXPECT_EQ(copy->Host().outgoingPackets.size(), 1u);
  EXPECT_TRUE(copy->Host().graphicGroups.empty());
  EXPECT_TRUE(copy->Host().dynamicGraphics.empty());
  EXPECT_EQ(copy->Host().frameCount, 0);

  CDrawingObject target(nullptr);
  target.Host().dynamicGraphics.push_back(FrameGraphic::Own(&child));
  // Unlike Clone, this writes into an object that may already have graphics. They must survive,
  // while the source's graphics are still not taken.
  target.CopyBaseState(source);
  EXPECT_EQ(target.Records().pinData.size(), 1u);
  EXPECT_EQ(target.Host().dynamicGraphics.size(), 1u);  // its own, kept
  EXPECT_TRUE(target.Host().graphicGroups.empty());
}

TEST(DrawingObject, CopyBaseStateFromItselfChangesNothing) {
  CDrawingObject object(nullptr);
  FillHostContainers(object);
  object.point2 = {5, 6};
  // Assigning to itself must neither clear the containers before reading them nor append their
  // entries a second time.
  object.CopyBaseState(object);
  EXPECT_EQ(object.Records().pinData.size(), 1u);
  EXPECT_EQ(object.Host().pinAliases.size(), 1u);
  EXPECT_EQ(object.Host().runLog.size(), 1u);
  EXPECT_EQ(object.GetProData().size(), 1u);
  // AddProData put the row in the saved list as well as the working one, so both are checked.
  EXPECT_EQ(object.GetSavedProData().size(), 1u);
  EXPECT_EQ(object.point2.y, 6);
}

TEST(DrawingObject, PresetDataKeepsTheSavedRowsForTheNextRun) {
  CDrawingObject object(nullptr);
  EXPECT_FALSE(object.HasPresetData());
  object.AddProData(PRODATA{1, 0, 0, 10, nullptr});
  object.AddProData(PRODATA{2, 1, 0, 20, nullptr});
  EXPECT_TRUE(object.HasPresetData());
  // With 0, the working rows are cleared and the saved ones stay. ResetProData then fills the
  // working rows from them in their old order, 10 before 20.
  object.ClearProData(0);
  EXPECT_TRUE(object.GetProData().empty());
  EXPECT_EQ(object.GetSavedProData().size(), 2u);
  object.ResetProData();
  ASSERT_EQ(object.GetProData().size(), 2u);
  EXPECT_EQ(object.GetProData().back().lldata, 20);
  // With 1, the saved rows go as well, so there is no preset data left for a later reset.
  object.ClearProData(1);
  EXPECT_FALSE(object.HasPresetData());
}

TEST(DrawingObject, IntersectsRectIsInclusiveAtPointOneAndExclusiveAtPointTwo) {
  CDrawingObject object(nullptr);
  // The box runs from (0, 0) to (10, 10). The rectangles are given as left, right, top, bottom,
  // and some have no width or height, so that they touch a single edge.
  object.point2 = {10, 10};
  struct Case {
    double left, right, top, bottom;
    bool hits;
  };
  const Case cases[] = {
      {10, 10, 5, 5, false},  // touches point 2's edge only
      {0, 0, 5, 5, true},     // touches point 1's edge
      {5, 5, 10, 10, false},
      {5, 5, 0, 0, true},
      {-5, 20, -5, 20, true},
      {11, 20, 0, 10, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(object.IntersectsRect(c.left, c.right, c.top, c.bottom), c.hits)
        << c.left << "," << c.right << "," << c.top << "," << c.bottom;

  // The same box with its corners swapped is inclusive at the other edges.
  std::swap(object.point1, object.point2);
  // Point 1 is now (10, 10), so x = 10 hits and x = 0 misses, the reverse of the table above. The
  // rule follows the points, not left and right.
  EXPECT_TRUE(object.IntersectsRect(10, 10, 5, 5));
  EXPECT_FALSE(object.IntersectsRect(0, 0, 5, 5));
}

TEST(DrawingObject, HitCodeAndDistanceFollowTheBox) {
  CDrawingObject object(nullptr);
  object.point1 = {10, 10};
  object.point2 = {0, 0};
  // The box counts as hit although point 1 is its larger corner, so the corners need no sorting
  // beforehand.
  EXPECT_EQ(object.HitCode({5, 5}), 11);
  EXPECT_EQ(object.DistanceTo({5, 5}), 0);
  EXPECT_EQ(object.HitCode({15, 5}), -1);
  // The point lies 5 units from the nearest edge, but the answer is 100, so callers must not take
  // it for the distance to the box.
  EXPECT_EQ(object.DistanceTo({15, 5}), 100);
  // The base has no grips, even for a point inside the box.
  EXPECT_EQ(object.HandleAt({5, 5}), -1);
}

TEST(DrawingObject, IsInsideRectTakesTheBoxInAnyCornerOrder) {
  CDrawingObject object(nullptr);
  object.point1 = {10, 0};
  object.point2 = {0, 10};
  // A box that exactly fills the rectangle counts as inside; edges are inclusive here, unlike at
  // point 2 in IntersectsRect.
  EXPECT_TRUE(object.IsInsideRect(0, 10, 0, 10));
  EXPECT_FALSE(object.IsInsideRect(0.5, 10, 0, 10));
  EXPECT_FALSE(object.IsInsideRect(0, 10, 0, 9.5));
}

TEST(DrawingObject, RotateTurnsAndMirrorsAboutTheCentre) {
  struct Case {
    int how;
    Point from;
    Point to;
  };
  // With y downwards, 2 maps (x, y) to (y, -x), 3 maps it to (-y, x), and 4 negates x alone. The
  // codes 0 and 1 leave the points as they are.
  const Case cases[] = {
      {2, {10, 0}, {0, -10}},
      {3, {10, 0}, {0, 10}},
      {4, {10, 5}, {-10, 5}},
      {1, {10, 5}, {10, 5}},
      {0, {10, 5}, {10, 5}},
  };
  for (const Case& c : cases) {
    CDrawingObject object(nullptr);
    object.point1 = c.from;
    object.point2 = c.from;
    object.Rotate({0, 0}, c.how);
    EXPECT_EQ(object.point1.x, c.to.x) << c.how;
    EXPECT_EQ(object.point1.y, c.to.y) << c.how;
    EXPECT_EQ(object.point2.x, c.to.x) << c.how;
  }
  CDrawingObject object(nullptr);
  object.point1 = {12, 3};
  // The centre is subtracted first and added back last: (12, 3) is (10, 0) from the centre, turns
  // to (0, -10), and ends at (2, -7).
  object.Rotate({2, 3}, 2);  // about a centre away from the origin
  EXPECT_EQ(object.point1.x, 2);
  EXPECT_EQ(object.point1.y, -7);
}

TEST(DrawingObject, InvalidateSendsTheBoxUnlessItIsDegenerate) {
  RecordingOwner owner;
  CKestrolinDoc sheet(&owner);
  CDrawingObject object(&sheet);
  object.point1 = {0, 2};
  // Both sides are 0.0005, too small to repaint, so no hint goes out.
  object.point2 = {0.0005, 2.0005};
  object.Invalidate(1);
  EXPECT_TRUE(owner.hints.empty());

  // One side reaching 0.001 is enough, even with no height at all; otherwise a horizontal or
  // vertical line would never be repainted.
  object.point2 = {0.001, 2};
  object.Invalidate(1);
  object.Invalidate(0);
  ASSERT_EQ(owner.hints.size(), 2u);
  // The argument chooses the hint: 1 sends 101 and 0 sends 102, with the same rectangle.
  EXPECT_EQ(owner.hints[0].hint, 101);
  EXPECT_EQ(owner.hints[1].hint, 102);
  const doc_invalidrect& rect = owner.hints[0].rect;
  EXPECT_EQ(rect.x1, 0);
  EXPECT_EQ(rect.y1, 2);
  EXPECT_EQ(rect.x2, 0.001);
  EXPECT_EQ(rect.y2, 2);
  EXPECT_EQ(rect.margin, 0);

  owner.hints.clear();
  object.RefreshProperties();
  ASSERT_EQ(owner.hints.size(), 1u);
  EXPECT_EQ(owner.hints[0].hint, 101);

  // Sheets and objects without an owner notify nobody.
  CKestrolinDoc orphanSheet(nullptr);
  CDrawingObject orphan(&orphanSheet);
  orphan.point2 = {5, 5};
  // Nothing is asserted for these calls; they pass by returning without following a null owner or
  // sheet.
  orphan.Invalidate(1);
  CDrawingObject noSheet(nullptr);
  noSheet.point2 = {5, 5};
  noSheet.Invalidate(1);
}

TEST(DrawingObject, PlacingCommitsACopyPerClickAfterTheFirst) {
  RecordingOwner owner;
  CKestrolinDoc sheet(&owner);
  TestBox tool(&sheet);
  tool.awaitingFirstClick = true;
  tool.style = 4;

  // Before the first click there is no start point to stretch from, so the move changes nothing
  // and repaints nothing.
  tool.PlaceMove({5, 5}, {5.2, 5.1});
  EXPECT_EQ(tool.point2.x, 0);
  EXPECT_TRUE(owner.hints.empty());

  // The first click sets both corners to its first point, (10, 20), and ignores the second, (10.3,
  // 20.1). It marks a new undo step as pending but adds no object yet.
  EXPECT_FALSE(tool.PlaceClick({10, 20}, {10.3, 20.1}));
  EXPECT_FALSE(tool.awaitingFirstClick);
  EXPECT_EQ(tool.point1.x, 10);
  EXPECT_EQ(tool.point2.y, 20);
  EXPECT_EQ(sheet.newStepPending, 1);
  EXPECT_TRUE(sheet.objects.empty());

  tool.PlaceMove({30, 40}, {30, 40});
  EXPECT_EQ(tool.point2.x, 30);
  // Cleared by hand so that the undo step found after the next click must have been started by
  // that click.
  sheet.newStepPending = 0;
  EXPECT_FALSE(tool.PlaceClick({50, 60}, {50, 60}));
  // The click began a new undo step, which records the added copy.
  ASSERT_EQ(sheet.undoPosition, 1u);
  ASSERT_EQ(sheet.undoSteps[1].entries.size(), 1u);
  EXPECT_EQ(sheet.undoSteps[1].entries.front().kind, UndoEntry::kAdded);
  ASSERT_EQ(sheet.objects.size(), 1u);
  const auto& placed = static_cast<const TestBox&>(*sheet.objects.front());
  EXPECT_EQ(placed.point1.x, 10);
  EXPECT_EQ(placed.point1.y, 20);
  EXPECT_EQ(placed.point2.x, 50);
  EXPECT_EQ(placed.point2.y, 60);
  EXPECT_EQ(placed.style, 4);
  // The copy must belong to this sheet, since repaints and undo go through its document pointer.
  EXPECT_EQ(placed.document, &sheet);
  EXPECT_EQ(tool.point1.x, 50);  // the tool continues from the committed end
  EXPECT_EQ(tool.point1.y, 60);

  owner.hints.clear();
  // Point 1 is still (50, 60), so this gives the tool a box large enough to be repainted when
  // placing ends.
  tool.point2 = {70, 70};
  EXPECT_FALSE(tool.PlaceFinish({70, 70}, {70, 70}));
  EXPECT_EQ(owner.hints.size(), 1u);
}

TEST(DrawingObject, CommitCopyStaysDetachedWhileTheSheetSuppressesAdding) {
  CKestrolinDoc sheet(nullptr);
  TestBox box(&sheet);
  box.point2 = {3, 4};
  sheet.addSuppressed = 1;
  // While adding is suppressed the sheet does not take the copy, so the caller owns it and a
  // unique_ptr may hold it. In the normal case the sheet would own it, and this would delete it
  // twice.
  const std::unique_ptr<CDrawingObject> copy(box.CommitCopy());
  sheet.addSuppressed = 0;
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(sheet.objects.empty());
  EXPECT_TRUE(copy->IsEqual(box));

  CDrawingObject base(&sheet);
  // The base class has nothing to commit and returns null, so callers must be ready for that.
  EXPECT_EQ(base.CommitCopy(), nullptr);
}

TEST(DrawingObject, LoadBinaryReadsTwoPointsAndZeroFillsAShortStream) {
  const int32_t whole[4] = {10, -20, 300, 0x12345};
  CStreamMemory stream;
  stream.Write(whole, sizeof whole);
  CDrawingObject object(nullptr);
  // The result is the byte count of the last point read, not of the whole record: 8 here, although
  // 16 bytes were consumed.
  EXPECT_EQ(object.LoadBinary(stream), 8);
  EXPECT_EQ(object.point1.x, 10);
  EXPECT_EQ(object.point1.y, -20);
  EXPECT_EQ(object.point2.x, 300);
  EXPECT_EQ(object.point2.y, 0x12345);

  CStreamMemory shortStream;
  shortStream.Write(whole, 14);  // point 2's y has two of its bytes
  // Of the 14 bytes, 8 fill point 1 and 6 remain: all of x and half of y. Stored low byte first,
  // 0x12345 begins with 45 23, and with the missing bytes as zero that reads 0x2345. The object
  // held 0x12345 before, so stale upper bytes would show.
  EXPECT_EQ(object.LoadBinary(shortStream), 6);
  EXPECT_EQ(object.point2.x, 300);
  EXPECT_EQ(object.point2.y, 0x2345);
}

TEST(DrawingObject, HostGeometryComesFromTheCorners) {
  CDrawingObject object(nullptr);
  object.point1 = {40, 20};
  object.point2 = {0, 0};
  // The extent is the span between the corners: from (0, 0) to (40, 20) is 40 by 20.
  EXPECT_EQ(object.GetExtent().x, 40);
  EXPECT_EQ(object.GetExtent().y, 20);
  EXPECT_EQ(object.GetSecondPoint().x, 0);
  double first[2];
  double second[2];
  object.GetCorners(first, second);
  EXPECT_EQ(first[0], 40);
  EXPECT_EQ(first[1], 20);
  EXPECT_EQ(second[0], 0);

  // These points are relative to point 1 at (40, 20). So (0, 0) is that corner, (-40, -10) lies on
  // the left edge at (0, 10), and (-1, -1) is inside at (39, 19). Edges do not count as inside.
  const double outsideAtCorner[2] = {0, 0};
  const double outsideOnEdge[2] = {-40, -10};
  const double inside[2] = {-1, -1};
  EXPECT_FALSE(object.PtInComponent(outsideAtCorner));
  EXPECT_FALSE(object.PtInComponent(outsideOnEdge));
  EXPECT_TRUE(object.PtInComponent(inside));

  // Filled with 7 beforehand to show that the call writes zeros instead of leaving the array
  // alone.
  double position[2] = {7, 7};
  object.GetGroupPositionOf(1, position);
  EXPECT_EQ(position[0], 0);
  EXPECT_EQ(position[1], 0);
  EXPECT_EQ(object.GetGroupPosition(1).x, 0);
}

TEST(DrawingObject, HostPropertiesOfTheBaseAreNotFound) {
  CDrawingObject object(nullptr);
  const LPWSTR name = object.GetPropertyString(L"Name");
  EXPECT_STREQ(name, L"");
  // Compares addresses, not contents: the four lookups must hand out the same pointer.
  EXPECT_EQ(object.GetPropertyStringById(1), name);  // one constant, never allocated
  EXPECT_EQ(object.GetReference(), name);
  EXPECT_EQ(object.GetComponentName(), name);
  // A failed lookup must leave the caller's value alone, so a default set beforehand stays valid.
  INT value = 5;
  EXPECT_FALSE(object.GetPropertyDecimal(L"X", &value));
  EXPECT_EQ(value, 5);
  EXPECT_EQ(object.FindProperty(L"X"), -1);
  EXPECT_EQ(object.GetPropertyCount(), 0);
  EXPECT_EQ(object.Reserved10(), 0);
  ITEMLIST table = object.GetRegisterTable();
  EXPECT_EQ(table.count, 0u);
  // The list is released even when it has no entries, as a caller would do without looking at the
  // count.
  ModelTable::FreeItemList(table);
}

TEST(DrawingObject, AddPolygonReleasesTheGivenPoints) {
  CDrawingObject object(nullptr);
  POINT2DVECTOR points{nullptr, nullptr, nullptr};
  // The push allocates the storage, and AddPolygon takes over the duty to free it, so the test
  // does not release it afterwards.
  ASSERT_TRUE(VectorPush(&points, POINT2D{1, 2}));
  const double position[2] = {0, 0};
  object.AddPolygon(points, position);  // a leak would fail the sanitizer build
  // The base accepts the polygon but keeps no graphic for it.
  EXPECT_TRUE(object.Host().dynamicGraphics.empty());
}

}  // namespace

namespace {

TEST(DrawingObject, LoadsThePictureAPropertyNamesAndAnswersItsPixels) {
  PropertyHolder holder;
  // The first key is looked up by name, the other two by id in decimal form. The three files cover
  // three formats: BMP, PNG and JPEG.
  holder.properties[L"Picture"] = Fixture("six24.bmp");
  holder.properties[L"102"] = Fixture("six-palette.png");
  holder.properties[L"103"] = Fixture("grey100.jpg");
  ASSERT_TRUE(holder.LoadImageByName(L"Picture"));
  struct Case {
    INT x, y;
    COLORREF colour;  // 0x00BBGGRR
  };
  // The picture is 3 by 2 pixels, so x = 3 and y = 2 are the first positions outside. Those and
  // negative ones answer 0 instead of failing, which a caller cannot tell from a black pixel.
  const Case cases[] = {
      {0, 0, 0x0000FF}, {1, 0, 0x00FF00}, {2, 0, 0xFF0000}, {2, 1, 0x808080},
      {3, 0, 0},  // the width is outside
      {0, 2, 0}, {-1, 0, 0}, {0, -1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(holder.GetImagePixel(c.x, c.y), c.colour) << c.x << "," << c.y;

  EXPECT_TRUE(holder.LoadImageById(102));
  EXPECT_EQ(holder.GetImagePixel(1, 0), 0x00FF00u);
  EXPECT_TRUE(holder.LoadImageById(103));
  // A width of 16 instead of 3 shows that a later load replaces the picture before it.
  EXPECT_EQ(holder.Host().picture.Width(), 16);

  // A copy starts without the picture; the source keeps its own.
  const std::unique_ptr<CDrawingObject> copy = holder.Clone();
  EXPECT_TRUE(copy->Host().picture.IsNull());
  EXPECT_FALSE(holder.Host().picture.IsNull());
}

TEST(DrawingObject, APictureThatDoesNotLoadLeavesNone) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kestrolin-picture-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path fifo = folder / "pipe.bmp";
  // Opening a pipe for reading normally waits for a writer, and none comes here, so a loader that
  // did not reject it first would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

  PropertyHolder holder;
  holder.properties[L"Good"] = Fixture("six24.bmp");
  holder.properties[L"Missing"] = Fixture("missing.bmp");
  holder.properties[L"NotAPicture"] = Fixture("README.md");
  holder.properties[L"Pipe"] = fifo.wstring();
  holder.properties[L"Unreadable"] = L"/proc/self/mem";  // a regular file whose read fails
  holder.properties[L"Endless"] = L"/proc/self/pagemap";  // reports no size, reads on
  for (const wchar_t* name : {L"Missing", L"NotAPicture", L"Pipe", L"Unreadable", L"Endless",
                              L"Absent"}) {
    // A good picture is loaded before each failing one, so the null check proves that the failure
    // removed it and not that there never was one.
    ASSERT_TRUE(holder.LoadImageByName(L"Good"));
    EXPECT_FALSE(holder.LoadImageByName(name)) << name;
    EXPECT_TRUE(holder.Host().picture.IsNull()) << name;
    EXPECT_EQ(holder.GetImagePixel(0, 0), 0u) << name;
  }
  CDrawingObject base(nullptr);
  // The base finds no property for the id, so there is no path to load from.
  EXPECT_FALSE(base.LoadImageById(1));
  std::filesystem::remove_all(folder);
}

// A small file whose header claims more pixels than any display has is
// refused before it is decoded, and the run is told why.
TEST(DrawingObject, APictureWithTooManyPixelsIsRefusedAndReported) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("kestrolin-wide-" + std::to_string(getpid()) + ".bmp");
  {
    // 1-bit, 2049 × 2048: one column more than a model's picture may have.
    std::vector<uint8_t> bmp(62 + 260 * 2048, 0);
    // BMP fields are stored low byte first, so the bytes are written one by one and do not depend
    // on the machine's order.
    const auto put32 = [&bmp](size_t at, uint32_t v) {
      for (int i = 0; i < 4; ++i) bmp[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, uint32_t(bmp.size()));
    put32(10, 62);
    put32(14, 40);
    put32(18, 2049);
    put32(22, 2048);
    bmp[26] = 1;
    bmp[28] = 1;
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before it is loaded.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bmp.data()), std::streamsize(bmp.size()));
  }
  PropertyHolder holder;
  holder.properties[L"Picture"] = file.wstring();
  HostServices services;
  // Attached before the load, because the refusal is reported through the services during the
  // call.
  holder.SetHostServices(&services);
  EXPECT_FALSE(holder.LoadImageByName(L"Picture"));
  EXPECT_TRUE(holder.Host().picture.IsNull());
  // Exactly one notice, with the object's reference, the path and both counts. 2049 × 2048 is
  // 4196352, which is 2048 over the limit of 2048 × 2048.
  EXPECT_EQ(services.notices,
            std::vector<std::wstring>{L"【" + holder.ReferenceText() + L"】图片过大，未载入(" +
                                      file.wstring() +
                                      L": 2049×2048 像素，上限 4194304 像素)"});
  // The services are declared after the holder and so destroyed first; detaching them keeps the
  // holder from pointing at a dead object.
  holder.SetHostServices(nullptr);
  std::filesystem::remove(file);
}

}  // namespace
