/*
 * Checks the table of editable colours and the path an edit takes out of it. A model is built on
 * one sheet and starts from that sheet's colours; edits and restored defaults stay in the model
 * until Apply hands them to the sheet and to the settings. Sheets created afterwards start from
 * those settings, while sheets already open keep what they had. The tests read the settings file
 * as text and watch the owner's modified flag to see both effects.
 */
#include "app/colours_model.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "platform/registry.h"
#include "tests/app/modified_owner.h"
#include "tests/platform/config_dir.h"

namespace {

class ColoursModel : public ::testing::Test {
 protected:
  // The test framework runs this before the members are destroyed, so the registry is closed while
  // the config member still exists.
  void TearDown() override { CRegistry::Close(); }

  // Looks for the name as a quoted key. The opening quote keeps a key that merely ends in the same
  // name from matching.
  bool InSettings(const std::string& name) const {
    return config.Read(config.settings()).find("\"" + name + "\"=") != std::string::npos;
  }

  testing_support::ConfigDir config;
  CKestrolinRegistry registry;
  testing_support::ModifiedOwner owner;
};

TEST_F(ColoursModel, FortySevenRowsInFiveGroupsLeaveOutSixColours) {
  std::vector<std::wstring> groups;
  std::set<ColourId> ids;
  for (const CColoursModel::Row& row : CColoursModel::Rows()) {
    if (row.group != nullptr) groups.emplace_back(row.group);
    ids.insert(row.id);
    EXPECT_NE(row.description, nullptr);
  }
  EXPECT_EQ(CColoursModel::Rows().size(), 47u);
  // A set drops duplicates, so 47 ids from 47 rows means that no colour is listed twice.
  EXPECT_EQ(ids.size(), 47u);
  EXPECT_EQ(groups, (std::vector<std::wstring>{L"环境", L"对象", L"预置数据表格", L"引脚分配表格", L"动画"}));
  for (ColourId hidden : {3, 6, 8, 10, 13, 14}) EXPECT_EQ(ids.count(hidden), 0u) << hidden;
  // The three note-text rows edit their own colours.
  const auto& rows = CColoursModel::Rows();
  EXPECT_EQ(rows[17].id, ColourKey::NOTETEXT_TEXT_COLOR);
  EXPECT_EQ(rows[18].id, ColourKey::NOTETEXT_FILL_COLOR);
  EXPECT_EQ(rows[19].id, ColourKey::NOTETEXT_LINE_COLOR);
}

TEST_F(ColoursModel, DefaultsThenOkResetAllColoursAndClearTheSettings) {
  CKestrolinDoc sheet(&owner);
  sheet.options.colours[ColourKey::WIRE_COLOR] = 0x123456;
  sheet.options.colours[ColourKey::BUS_COLOR] = 0x654321;  // has no row
  sheet.options.colours.SaveToRegistry();
  ASSERT_TRUE(InSettings("BUS_COLOR"));
  CColoursModel model(sheet);
  EXPECT_EQ(model.Colour(ColourKey::WIRE_COLOR), 0x123456u);
  model.RestoreDefaults();
  // RestoreDefaults changes the model alone: the sheet still has 0x123456 here and gets its
  // default at Apply.
  EXPECT_EQ(sheet.options.colours[ColourKey::WIRE_COLOR], 0x123456u);
  model.Apply();
  ColourTable defaults;
  defaults.SetDefaults();
  for (ColourId id = 1; id <= kColourCount; ++id) EXPECT_EQ(sheet.options.colours[id], defaults[id]) << id;
  EXPECT_FALSE(InSettings("BUS_COLOR"));
  EXPECT_FALSE(InSettings("WIRE_COLOR"));
  EXPECT_TRUE(owner.modified);
}

TEST_F(ColoursModel, OkAppliesToTheSheetAndToNewSheetsOnly) {
  CKestrolinDoc first(&owner);
  CKestrolinDoc second(&owner);
  CColoursModel model(first);
  model.SetColour(ColourKey::WIRE_COLOR, 0x00AA00);
  // Setting a colour to its default value leaves no entry in the settings, which the GRID_COLOR
  // check below relies on.
  model.SetColour(ColourKey::GRID_COLOR, 0x000000);  // its default
  EXPECT_NE(first.options.colours[ColourKey::WIRE_COLOR], 0x00AA00u);
  EXPECT_FALSE(owner.modified);
  model.Apply();
  EXPECT_EQ(first.options.colours[ColourKey::WIRE_COLOR], 0x00AA00u);
  // The colours are kept in the design file: the design must be saved.
  EXPECT_TRUE(owner.modified);
  EXPECT_TRUE(InSettings("WIRE_COLOR"));
  EXPECT_FALSE(InSettings("GRID_COLOR"));
  // This sheet was open before Apply and keeps 0xFF0000; the one created next picks up 0x00AA00.
  EXPECT_EQ(second.options.colours[ColourKey::WIRE_COLOR], 0xFF0000u);
  CKestrolinDoc later(&owner);
  EXPECT_EQ(later.options.colours[ColourKey::WIRE_COLOR], 0x00AA00u);
}

TEST_F(ColoursModel, OkWithoutAChangeLeavesTheDesignUnmodified) {
  CKestrolinDoc sheet(&owner);
  CColoursModel model(sheet);
  model.Apply();
  EXPECT_FALSE(owner.modified);
}

}  // namespace
