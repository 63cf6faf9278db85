/*
 * Exercises one sheet object directly, in memory, mostly without an owning design: its defaults,
 * grid settings, selection, tools and object list. Where a test must see what the sheet reports
 * outwards, it puts a design with a recording shell above the sheet and reads the hints and title
 * refreshes that arrive there. Objects go in through a unique_ptr that the sheet empties when it
 * accepts them, so tests take the raw pointer first when they need it afterwards.
 */
#include "document/kestrolin_doc.h"

#include <gtest/gtest.h>

#include "document/kestrolin_multi_doc.h"
#include "platform/registry.h"
#include "schematic/object_kinds.h"
#include "tests/document/sheet_test_support.h"
#include "tests/platform/config_dir.h"

namespace {

using sheet_testing::RecordingShell;
using sheet_testing::TestBox;

// Returns the base pointer type because AddObject takes the caller's unique_ptr by reference and
// empties it; a unique_ptr to TestBox would not bind there.
std::unique_ptr<CDrawingObject> Box(CKestrolinDoc& sheet, Point p1, Point p2, int32_t type = 2) {
  return std::make_unique<TestBox>(&sheet, p1, p2, 0, type);
}

TEST(KestrolinDoc, NewSheetStartsEmptyWithSteppingOne) {
  CKestrolinDoc sheet(nullptr);
  EXPECT_EQ(sheet.GetName(), L"");
  EXPECT_EQ(sheet.nameStep, 1);
  EXPECT_EQ(sheet.numberStep, 1);
  EXPECT_EQ(sheet.highlighted, nullptr);
  EXPECT_EQ(sheet.viewTransform.zoom, 1.0);
  EXPECT_EQ(sheet.GetXmlElementName(), L"Kestrolin");
  EXPECT_FALSE(sheet.IsSymbolSheet());
  EXPECT_EQ(sheet.GetDefaultReference(), L"H?");
  sheet.SetName(L"Power");
  EXPECT_EQ(sheet.GetName(), L"Power");
  // A null name is accepted and reads back as the empty string.
  sheet.SetName(nullptr);
  EXPECT_EQ(sheet.GetName(), L"");
}

TEST(KestrolinDoc, GridComesFromTheRegistryAndGoesBackThere) {
  testing_support::ConfigDir config;
  CKestrolinRegistry registry;
  {
    // The inner scope matters: the changed grid reaches the registry when this sheet is destroyed,
    // so the checks below must come after the closing brace.
    CKestrolinDoc sheet(nullptr);
    EXPECT_EQ(sheet.grid.spacing, 10.0);
    EXPECT_EQ(sheet.grid.snap, 1);
    sheet.grid.spacing = 2.5;
    sheet.grid.snap = 0;
  }
  // The spacing is stored times ten, so 2.5 is kept as 25.0 and divided again when the next sheet
  // reads it.
  EXPECT_EQ(CRegistry::GetDouble(L"GridSpacingF", 0), 25.0);
  EXPECT_EQ(CRegistry::GetInt(L"GridSnap", 1), 0);
  // Any snap value other than 0 or 1 would do here: 7 reads back as 1, not as 7 and not as the 0
  // stored before.
  CRegistry::SetInt(L"GridSnap", 7);
  CKestrolinDoc sheet(nullptr);
  EXPECT_EQ(sheet.grid.spacing, 2.5);
  EXPECT_EQ(sheet.grid.snap, 1);
}

TEST(KestrolinDoc, InvalidatingEdgesOnlyPostsTheFourSides) {
  RecordingShell shell;
  CKestrolinMultiDoc design(&shell);
  CKestrolinDoc sheet(&design);
  sheet.InvalidateRect(0, 0, 10, 5, 1, 3, true);
  ASSERT_EQ(shell.hints.size(), 4u);
  // The sides run around the rectangle, each starting where the last ended, so the third and
  // fourth have their ends in descending order.
  const double expected[4][4] = {{0, 0, 10, 0}, {10, 0, 10, 5}, {10, 5, 0, 5}, {0, 5, 0, 0}};
  for (size_t i = 0; i < 4; ++i) {
    const doc_invalidrect& rect = shell.hints[i].rect;
    EXPECT_EQ(shell.hints[i].hint, kHintInvalidateErase);
    EXPECT_EQ(rect.x1, expected[i][0]);
    EXPECT_EQ(rect.y1, expected[i][1]);
    EXPECT_EQ(rect.x2, expected[i][2]);
    EXPECT_EQ(rect.y2, expected[i][3]);
    EXPECT_EQ(rect.margin, 3);
  }
  sheet.InvalidateRect(0, 0, 1, 1, 0, 0, false);
  EXPECT_EQ(shell.hints.back().hint, kHintInvalidate);
}

TEST(KestrolinDoc, SheetWithoutOwnerCanBeEdited) {
  CKestrolinDoc sheet(nullptr);
  auto box = Box(sheet, {0, 0}, {10, 10});
  CDrawingObject* added = box.get();
  sheet.AddObject(box);
  sheet.Select(added);
  sheet.ClearSelection();
  sheet.DeleteObject(sheet.objects.begin());
  EXPECT_TRUE(sheet.objects.empty());
}

class SelectInRect : public ::testing::Test {
 protected:
  SelectInRect() {
    Add({0, 0}, {10, 10});                                          // inside
    Add({15, 15}, {30, 30});                                        // crossing the edge
    Add({40, 40}, {50, 50});                                        // outside
    // A junction has no extent, and its left of 5 tells it apart from the boxes at 0, 15 and 40.
    Add({5, 5}, {5, 5}, object_kinds::kJunction.typeCode);           // a junction inside
  }
  void Add(Point p1, Point p2, int32_t type = 2) {
    auto box = Box(sheet, p1, p2, type);
    sheet.AddObject(box);
  }
  // Names the selected objects by their left edge, in the order the sheet holds them rather than
  // the order they were selected.
  std::vector<double> Selected() {
    std::vector<double> lefts;
    for (const auto& object : sheet.objects)
      if (sheet.IsSelected(object.get())) lefts.push_back(object->point1.x);
    return lefts;
  }

  CKestrolinDoc sheet{nullptr};
};

TEST_F(SelectInRect, DraggedRightSelectsWhatItTouches) {
  sheet.SelectInRect({-1, -1}, {20, 20});
  // The box from 15 to 30 counts because the rectangle reaches 20. The junction at 5 lies inside
  // too but is passed over while automatic junctions are on.
  EXPECT_EQ(Selected(), (std::vector<double>{0, 15}));
}

TEST_F(SelectInRect, DraggedLeftSelectsOnlyWhatItEncloses) {
  sheet.SelectInRect({20, 20}, {-1, -1});
  EXPECT_EQ(Selected(), (std::vector<double>{0}));
}

TEST_F(SelectInRect, PicksJunctionsOnlyWithoutAutomaticJunctions) {
  sheet.options.AutoJunc = 0;
  sheet.SelectInRect({20, 20}, {-1, -1});
  EXPECT_EQ(Selected(), (std::vector<double>{0, 5}));
}

TEST_F(SelectInRect, KeepsWhatWasSelectedBefore) {
  sheet.Select(sheet.objects.back().get());
  sheet.SelectInRect({35, 35}, {55, 55});
  // The junction was selected first yet comes last, since it is the last object in the sheet.
  EXPECT_EQ(Selected(), (std::vector<double>{40, 5}));
}

class ToolBox : public TestBox {
 public:
  ToolBox(CKestrolinDoc* sheet, int32_t type, std::vector<std::string>& log)
      : TestBox(sheet, {}, {}, 0, type), calls(log) {}
  void ShowProperties(int32_t flag) override {
    calls.push_back("show " + std::to_string(type) + " " + std::to_string(flag));
  }
  void RefreshProperties() override { calls.push_back("refresh " + std::to_string(type)); }
  std::vector<std::string>& calls;
};

TEST(KestrolinDoc, SettingAToolEndsTheOldOneAndStartsAStepForPlacingTools) {
  RecordingShell shell;
  CKestrolinMultiDoc design(&shell);
  CKestrolinDoc sheet(&design);
  std::vector<std::string> calls;
  sheet.SetCurrentTool(std::make_unique<ToolBox>(&sheet, object_kinds::kEditItem.typeCode, calls));
  // Counted from here: the sheet started with a tool of its own.
  shell.titleRefreshes = 1;
  // Choosing the edit tool leaves no step pending; only the wire tool, which places something,
  // sets the flag.
  EXPECT_EQ(sheet.newStepPending, 0);
  sheet.SetCurrentTool(std::make_unique<ToolBox>(&sheet, object_kinds::kWire.typeCode, calls));
  EXPECT_EQ(sheet.newStepPending, 1);
  EXPECT_EQ(sheet.GetCurrentTool()->GetType(), object_kinds::kWire.typeCode);
  sheet.SetCurrentTool(nullptr);
  EXPECT_EQ(sheet.GetCurrentTool(), nullptr);
  // Each outgoing tool is told to hide its properties (flag 0) and then to refresh; the incoming
  // tool gets neither call.
  EXPECT_EQ(calls, (std::vector<std::string>{"show 128 0", "refresh 128", "show 19 0",
                                             "refresh 19"}));
  // One set by hand plus one for each of the two later changes, the change to no tool included.
  EXPECT_EQ(shell.titleRefreshes, 3);
}

TEST(KestrolinDoc, DeletingTheHighlightedObjectClearsIt) {
  CKestrolinDoc sheet(nullptr);
  auto box = Box(sheet, {0, 0}, {10, 10});
  sheet.highlighted = box.get();
  sheet.Select(box.get());
  sheet.AddObject(box);
  sheet.DeleteObject(sheet.objects.begin());
  EXPECT_EQ(sheet.highlighted, nullptr);
  EXPECT_TRUE(sheet.selection.empty());
}

TEST(KestrolinDoc, AddingWhileSuppressedLeavesTheObjectWithTheCaller) {
  CKestrolinDoc sheet(nullptr);
  auto box = Box(sheet, {0, 0}, {10, 10});
  sheet.addSuppressed = 1;
  sheet.AddObject(box);
  // While adding is suppressed the caller keeps ownership, so the pointer must not have been
  // emptied.
  EXPECT_NE(box, nullptr);
  EXPECT_TRUE(sheet.objects.empty());
  std::unique_ptr<CDrawingObject> none;
  sheet.addSuppressed = 0;
  // With suppression lifted, a null pointer is still ignored and leaves no empty entry in the
  // list.
  sheet.AddObject(none);
  EXPECT_TRUE(sheet.objects.empty());
}

}  // namespace
