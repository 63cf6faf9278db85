/*
 * Checks what a sheet does with a library entry, whose function builds a symbol for the sheet it
 * is given. BeginPlaceComponent on an ordinary sheet makes a component the current tool and leaves
 * the object list empty. BeginPlaceSymbolContents, or BeginPlaceComponent on a symbol sheet, puts
 * the symbol's own objects on the sheet, selected, with a block import tool to place them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_symbol_doc.h"
#include "document/library_entry.h"
#include "schematic/draw_method.h"
#include "schematic/object_kinds.h"
#include "tests/platform/config_dir.h"
#include "tests/schematic/component_sheets.h"

namespace {

using testing_support::MakePin;
using testing_support::MakeSymbol;

// A library entry whose symbol has two pins; `made` counts the symbols it
// built.
LibraryEntry TwoPinEntry(int& made, uint8_t orientation = 0) {
  // The counter is captured by reference, so it must outlive the entry and any copy of it.
  return {[&made](CKestrolinDoc* sheet) {
            ++made;
            OwnedObjectList pins;
            pins.push_back(MakePin(*sheet, {0, 0}, 2, L"1"));
            pins.push_back(MakePin(*sheet, {0, 20}, 2, L"2"));
            return std::unique_ptr<CDesignFileSymbol>(static_cast<CDesignFileSymbol*>(
                MakeSymbol(*sheet, L"TWO", std::move(pins)).release()));
          },
          orientation};
}

TEST(LibraryPlacement, AComponentToPlaceBecomesTheTool) {
  testing_support::ConfigDir config;
  CKestrolinDoc sheet(nullptr);
  int made = 0;
  sheet.BeginPlaceComponent(TwoPinEntry(made, 2));
  EXPECT_EQ(made, 1);
  CDrawingObject* tool = sheet.GetCurrentTool();
  ASSERT_EQ(tool->GetType(), object_kinds::kMethod.typeCode);
  EXPECT_EQ(static_cast<CDrawMethod*>(tool)->rotate, 2);
  EXPECT_EQ(sheet.newStepPending, 1);
  EXPECT_TRUE(sheet.objects.empty());
  // Without a drawing the selection editor stays.
  sheet.BeginPlaceComponent({[](CKestrolinDoc*) { return nullptr; }, 0});
  // The component tool of the first call is gone too, so a null drawing does not leave the earlier
  // component ready to place.
  EXPECT_EQ(sheet.GetCurrentTool()->GetType(), object_kinds::kEditItem.typeCode);
}

TEST(LibraryPlacement, ASymbolsDrawingArrivesAsABlockInOneStep) {
  testing_support::ConfigDir config;
  for (bool symbolSheet : {false, true}) {
    std::unique_ptr<CKestrolinDoc> sheet = symbolSheet
                                               ? std::make_unique<CKestrolinSymbolDoc>(nullptr)
                                               : std::make_unique<CKestrolinDoc>(nullptr);
    int made = 0;
    // A symbol sheet takes the drawing for the component too.
    if (symbolSheet)
      sheet->BeginPlaceComponent(TwoPinEntry(made));
    else
      sheet->BeginPlaceSymbolContents(TwoPinEntry(made));
    ASSERT_EQ(sheet->objects.size(), 2u) << symbolSheet;
    EXPECT_EQ(sheet->selection.size(), 2u);
    EXPECT_EQ(sheet->GetCurrentTool()->GetType(), object_kinds::kBlockImport.typeCode);
    sheet->GetCurrentTool()->PlaceMove({100, 100}, {100, 100});
    sheet->GetCurrentTool()->PlaceClick({100, 100}, {100, 100});
    // One Undo must remove both pins, so bringing them in and placing them may not be separate
    // steps.
    sheet->Undo(false);
    EXPECT_TRUE(sheet->objects.empty());
  }
}

}  // namespace
