#include "schematic/draw_block_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/schematic/wire_sheet.h"

namespace {

using testing_support::WireSheet;
using Lines = std::vector<std::string>;

// A block of two selected wires placed by a new block tool.
struct BlockSheet : WireSheet {
  BlockSheet() {
    sheet.grid = {10, 1};
    // As a paste does: the edit tracker's end would empty the selection.
    sheet.SetCurrentTool(nullptr);
    sheet.StartUndoStep();
    for (const auto& [a, b] : {std::pair{Point{3, 4}, Point{33, 4}}, {Point{33, 4}, Point{33, 27}}}) {
      auto line = std::make_unique<CDrawLine>(&sheet, 19);
      line->point1 = a;
      line->point2 = b;
      CDrawingObject* added = line.get();
      std::unique_ptr<CDrawingObject> owned = std::move(line);
      sheet.AddObject(owned);
      sheet.Select(added);
    }
    auto tool = std::make_unique<CDrawBlockImport>(&sheet);
    block = tool.get();
    sheet.SetCurrentTool(std::move(tool));
    block->BeginPlacement();
  }
  CDrawBlockImport* block = nullptr;
};

TEST(DrawBlockImport, FollowsThePointerByItsSnappedBottomRightCorner) {
  BlockSheet s;
  EXPECT_DOUBLE_EQ(s.block->point2.x, 30);  // 33 on the grid
  EXPECT_DOUBLE_EQ(s.block->point2.y, 30);  // 27 on the grid
  s.block->PlaceMove({100, 200}, {101, 199});
  EXPECT_EQ(s.Describe(), (Lines{"19 73,174 103,174", "19 103,174 103,197"}));
  s.block->PlaceMove({100, 200}, {100, 200});  // no change
  EXPECT_EQ(s.Describe(), (Lines{"19 73,174 103,174", "19 103,174 103,197"}));
}

TEST(DrawBlockImport, AClickDropsTheBlockAndTheEditTrackerTakesOver) {
  BlockSheet s;
  s.block->PlaceMove({100, 200}, {100, 200});
  // The answer says that the sheet's components changed.
  EXPECT_TRUE(s.block->PlaceClick({100, 200}, {100, 200}));
  EXPECT_EQ(s.sheet.GetCurrentTool()->GetType(), 128);
  EXPECT_TRUE(s.sheet.selection.empty());
  EXPECT_EQ(s.sheet.objects.size(), 2u);
  // The arrival and the moves are one step.
  s.sheet.Undo(false);
  EXPECT_TRUE(s.sheet.objects.empty());
}

TEST(DrawBlockImport, ARightClickRemovesTheBlockInAnUndoStepOfItsOwn) {
  BlockSheet s;
  EXPECT_FALSE(s.block->PlaceFinish({0, 0}, {0, 0}));
  EXPECT_TRUE(s.sheet.objects.empty());
  s.block->PlaceMove({100, 200}, {100, 200});  // ignored once removed
  EXPECT_TRUE(s.sheet.objects.empty());
  s.sheet.SetEditTool();
  // Undo brings the block back; undoing again takes back its arrival.
  s.sheet.Undo(false);
  EXPECT_EQ(s.Describe(), (Lines{"19 3,4 33,4", "19 33,4 33,27"}));
  s.sheet.Undo(false);
  EXPECT_TRUE(s.sheet.objects.empty());
}

// Choosing another tool (or leaving the window) takes nothing away: the
// block stays where it was when the tool changed.
TEST(DrawBlockImport, AChangeOfToolPutsTheBlockDownWhereItIs) {
  BlockSheet s;
  s.block->PlaceMove({100, 200}, {100, 200});
  s.sheet.SetEditTool();
  EXPECT_EQ(s.Describe(), (Lines{"19 73,174 103,174", "19 103,174 103,197"}));
  EXPECT_TRUE(s.sheet.selection.empty());
  // The arrival and the moves stay one step.
  s.sheet.Undo(false);
  EXPECT_TRUE(s.sheet.objects.empty());
}

}  // namespace
