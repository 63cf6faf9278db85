/*
 * Checks the grid options from the sheet through the model and back. A model is built on a sheet,
 * ReadRows takes the values of the rows, and Store writes them to the sheet and the registry, from
 * which new sheets start. Spacing is shown in tenths of the sheet's unit, so 5 on the sheet is 50
 * in the row. A refused spacing leaves the previous one in force, and the design is marked
 * modified only on a real change.
 */
#include "app/global_options_model.h"

#include <gtest/gtest.h>

#include "document/kestrolin_doc.h"
#include "platform/registry.h"
#include "tests/app/modified_owner.h"
#include "tests/platform/config_dir.h"

namespace {

using Model = CGlobalOptionsModel;

class GlobalOptionsModel : public ::testing::Test {
 protected:
  void TearDown() override { CRegistry::Close(); }
  testing_support::ConfigDir config;
  CKestrolinRegistry registry;
};

TEST_F(GlobalOptionsModel, SpacingIsShownInTenthsAndStoredBack) {
  CKestrolinDoc sheet(nullptr);
  sheet.grid.spacing = 5;
  Model model(sheet);
  EXPECT_EQ(model.SpacingRow(), 50);
  model.ReadRows(true, true, 20);
  model.Store();
  EXPECT_DOUBLE_EQ(sheet.grid.spacing, 2);
  EXPECT_DOUBLE_EQ(model.Spacing(), 20);
  // The registry holds the spacing in tenths, 20, while the sheet holds 2.
  EXPECT_DOUBLE_EQ(CRegistry::GetDouble(L"Grid", 0), 20);
}

TEST_F(GlobalOptionsModel, ASpacingOutsideOneToAThousandKeepsThePreviousOne) {
  // Takes in both sides of the range from 1 to 1000, and a value that needs more than 32 bits.
  for (const int64_t typed : {0LL, 1001LL, -3LL, 1LL << 40}) {
    CKestrolinDoc sheet(nullptr);
    sheet.grid.spacing = 5;
    Model model(sheet);
    model.ReadRows(true, true, typed);
    model.Store();
    EXPECT_DOUBLE_EQ(sheet.grid.spacing, 5) << typed;
  }
  CKestrolinDoc zero(nullptr);
  // With no usable previous spacing to keep, Store puts 5 on the sheet even though no rows were
  // read.
  zero.grid.spacing = 0;
  Model model(zero);
  model.Store();
  EXPECT_DOUBLE_EQ(zero.grid.spacing, 5);
}

TEST_F(GlobalOptionsModel, ASpacingNotTakenIsToldWithTheSpacingThatStays) {
  CKestrolinDoc sheet(nullptr);
  sheet.grid.spacing = 5;
  const Model model(sheet);
  EXPECT_EQ(model.SpacingNote(0), L"间距应为1到1000（单位0.1mm）：0不被采用，间距仍为50。");
  EXPECT_EQ(model.SpacingNote(1001), L"间距应为1到1000（单位0.1mm）：1001不被采用，间距仍为50。");
  // An empty note means that the spacing is taken; both ends of the range are included.
  for (const int64_t taken : {1LL, 1000LL}) EXPECT_EQ(model.SpacingNote(taken), L"") << taken;
}

TEST_F(GlobalOptionsModel, ClearingShowAndSnapReachesTheSheetAndNewSheets) {
  CKestrolinDoc sheet(nullptr);
  ASSERT_EQ(sheet.options.ShowGrid, 1);
  Model model(sheet);
  EXPECT_TRUE(model.ShowGrid());
  EXPECT_TRUE(model.Snap());
  model.ReadRows(false, false, 100);
  model.Store();
  EXPECT_EQ(sheet.options.ShowGrid, 0);
  EXPECT_EQ(sheet.grid.snap, 0);
  EXPECT_EQ(CRegistry::GetInt(L"ShowGrid", 1), 0);
  // The snap flag is stored under the name Units.
  EXPECT_EQ(CRegistry::GetInt(L"Units", 1), 0);
  CKestrolinDoc later(nullptr);
  EXPECT_EQ(later.options.ShowGrid, 0);
}

// The grid and the unit are saved with the design: a change must be saved.
TEST_F(GlobalOptionsModel, OkMarksTheDesignModifiedOnlyWhenSomethingChanged) {
  struct Case {
    bool show, snap;
    int64_t spacing;
    bool modified;
  };
  // The sheet starts with spacing 10, which is 100 in the row, so 100 is no change and 50 is one.
  // The last case types 0, which is refused, so nothing changes.
  for (const Case c : {Case{true, true, 100, false}, Case{false, true, 100, true},
                       Case{true, false, 100, true}, Case{true, true, 50, true},
                       Case{true, true, 0, false}}) {
    testing_support::ModifiedOwner owner;
    CKestrolinDoc sheet(&owner);
    sheet.grid = {10, 1};
    sheet.options.ShowGrid = 1;
    Model model(sheet);
    model.ReadRows(c.show, c.snap, c.spacing);
    model.Store();
    EXPECT_EQ(owner.modified, c.modified) << c.show << c.snap << c.spacing;
  }
  // A spacing from a file that tenths do not hold exactly is no change.
  testing_support::ModifiedOwner owner;
  CKestrolinDoc sheet(&owner);
  sheet.grid.spacing = 0.3;
  // Stores without reading any rows, so the model gives back just what it took from the sheet.
  Model(sheet).Store();
  EXPECT_FALSE(owner.modified);
}

}  // namespace
