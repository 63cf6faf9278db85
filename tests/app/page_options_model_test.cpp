/*
 * Checks the model behind the page options dialog: its paper code, orientation and size in
 * millimetres must agree, and Ok turns them into a page size and stored settings. A model starts
 * from the sheet's size in internal units, five to a millimetre, so 1485 by 1050 is 297 by 210 mm.
 * The tests change it through its setters, then read it back directly or through the settings.
 */
#include "app/page_options_model.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/registry.h"
#include "tests/platform/config_dir.h"

namespace {

using Model = CPageOptionsModel;

class PageOptionsModel : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so the registry is closed while its config
  // folder still exists.
  void TearDown() override { CRegistry::Close(); }

  // What the settings keep of the page, "PageSize|code|orientation|w|h".
  static std::wstring Settings() {
    // The fallbacks "-" and -1 make a value that was never stored visible in the text.
    return CRegistry::GetString(L"PageSize", L"-") + L"|" + CRegistry::GetString(L"PageCodeIndex", L"-") +
           L"|" + CRegistry::GetString(L"PageOrientation", L"-") + L"|" +
           std::to_wstring(CRegistry::GetInt(L"PageWidth", -1)) + L"|" +
           std::to_wstring(CRegistry::GetInt(L"PageHeight", -1));
  }

  testing_support::ConfigDir config;
  CKestrolinRegistry registry;
};

// The dialog opens on the sheet's own page: OK without an edit keeps it.
TEST_F(PageOptionsModel, OpensOnTheSheetsSizeAndOkKeepsIt) {
  const std::wstring before = CRegistry::GetString(L"PageSize", L"-");
  // Deliberately no whole millimetres: 2102 / 5 is shown as 420, and turning that back would give
  // 2100. Ok must return the original 2102. The page also misses A3's exact 2100 by 1485, hence
  // Custom.
  Model model(2102, 1487);
  EXPECT_EQ(model.Width(), 420);
  EXPECT_EQ(model.Height(), 297);
  EXPECT_EQ(model.Code(), L"Custom");
  EXPECT_EQ(model.Orientation(), L"水平");
  ASSERT_TRUE(model.Ok());
  EXPECT_EQ(model.PageWidth(), 2102);
  EXPECT_EQ(model.PageHeight(), 1487);
  EXPECT_EQ(Settings(), before + L"|Custom|水平|420|297");
}

TEST_F(PageOptionsModel, ChoicesAndWhatOkStores) {
  struct Case {
    const char* name;
    void (*edit)(Model&);
    int32_t width;  // the sheet's, internal units
    int32_t height;
    const wchar_t* settings;
  };
  // The wide page is cut to 2500 mm, giving 12500 units, while the settings keep the 3000 as
  // typed. An unknown code is stored as given and leaves the size alone. The last three cases do
  // not write PageSize, so it reads "-".
  const Case cases[] = {
      {"A3", [](Model& m) { m.SetCode(L"A3"); }, 2100, 1485, L"2100,1485|A3|水平|420|297"},
      {"A4 turned", [](Model& m) { m.SetCode(L"A4"); m.SetOrientation(L"垂直"); }, 1050, 1485,
       L"1050,1485|A4|垂直|210|297"},
      {"wide", [](Model& m) { m.SetSize(3000, 150); }, 12500, 750, L"-|Custom|水平|3000|150"},
      {"unknown code", [](Model& m) { m.SetCode(L"B5"); }, 1485, 1050, L"-|B5|水平|297|210"},
      {"same orientation", [](Model& m) { m.SetOrientation(L"水平"); }, 1485, 1050, L"-|A4|水平|297|210"},
  };
  for (const Case& c : cases) {
    // Clears what an earlier case stored; otherwise the cases expecting "-" would see the A4
    // case's size.
    CRegistry::DeleteValue(L"PageSize");
    Model model(1485, 1050);
    c.edit(model);
    ASSERT_TRUE(model.Ok()) << c.name;
    EXPECT_EQ(model.PageWidth(), c.width) << c.name;
    EXPECT_EQ(model.PageHeight(), c.height) << c.name;
    EXPECT_EQ(Settings(), c.settings) << c.name;
  }
}

// Whichever row changes first, the code, the orientation and the size
// agree, and a paper's page is named by its paper either way round.
TEST_F(PageOptionsModel, CodeOrientationAndSizeAgree) {
  struct Case {
    const char* name;
    int32_t width;  // the sheet's, internal units
    int32_t height;
    void (*edit)(Model&);
    const wchar_t* shown;  // "code|orientation|width|height"
  };
  // Choosing a paper keeps the orientation: Custom is 100 by 90 lying and becomes 90 by 100 on a
  // portrait page. An orientation that is neither of the two lets A3 lie flat. A typed size must
  // fit a paper exactly, so 297 by 211 is Custom, one millimetre off A4.
  const Case cases[] = {
      {"A4 page", 1485, 1050, [](Model&) {}, L"A4|水平|297|210"},
      {"A4 portrait page", 1050, 1485, [](Model&) {}, L"A4|垂直|210|297"},
      {"Letter page", 1080, 1400, [](Model&) {}, L"Letter|垂直|216|280"},
      {"portrait, then A4", 1485, 1050, [](Model& m) { m.SetOrientation(L"垂直"); m.SetCode(L"A4"); },
       L"A4|垂直|210|297"},
      {"A4, then portrait", 1485, 1050, [](Model& m) { m.SetCode(L"A4"); m.SetOrientation(L"垂直"); },
       L"A4|垂直|210|297"},
      {"landscape, then Legal", 1485, 1050, [](Model& m) { m.SetCode(L"Legal"); }, L"Legal|水平|356|216"},
      {"portrait, then Custom", 1050, 1485, [](Model& m) { m.SetCode(L"Custom"); }, L"Custom|垂直|90|100"},
      {"no orientation, then A3", 1485, 1050, [](Model& m) { m.SetOrientation(L"斜"); m.SetCode(L"A3"); },
       L"A3|水平|420|297"},
      {"typed A4 size", 500, 500, [](Model& m) { m.SetSize(210, 297); }, L"A4|垂直|210|297"},
      {"typed other size", 1485, 1050, [](Model& m) { m.SetSize(297, 211); }, L"Custom|水平|297|211"},
  };
  for (const Case& c : cases) {
    Model model(c.width, c.height);
    c.edit(model);
    const std::wstring shown = model.Code() + L"|" + model.Orientation() + L"|" + std::to_wstring(model.Width()) +
                               L"|" + std::to_wstring(model.Height());
    EXPECT_EQ(shown, c.shown) << c.name;
  }

  // OK keeps what the rows show: reopened, the page shows the same.
  Model turned(1485, 1050);
  turned.SetOrientation(L"垂直");
  turned.SetCode(L"A4");
  ASSERT_TRUE(turned.Ok());
  EXPECT_EQ(turned.PageWidth(), 1050);
  EXPECT_EQ(turned.PageHeight(), 1485);
  EXPECT_EQ(Settings(), L"1050,1485|A4|垂直|210|297");
  const Model reopened(turned.PageWidth(), turned.PageHeight());
  EXPECT_EQ(reopened.Code(), L"A4");
  EXPECT_EQ(reopened.Orientation(), L"垂直");
}

TEST_F(PageOptionsModel, APaperLocksTheSizeUnlessItIsCustom) {
  Model model(1485, 1050);
  // The page has A4's size, but no paper has been chosen yet; the lock comes with SetCode.
  EXPECT_TRUE(model.SizeEditable());
  model.SetCode(L"A3");
  EXPECT_EQ(model.Width(), 420);
  EXPECT_EQ(model.Height(), 297);
  EXPECT_FALSE(model.SizeEditable());
  model.SetCode(L"Custom");
  // Custom brings its own size and does not keep A3's 420 by 297.
  EXPECT_EQ(model.Width(), 100);
  EXPECT_EQ(model.Height(), 90);
  EXPECT_TRUE(model.SizeEditable());
  model.SetSize(50, 90);
  // Typing a width below the height turns the orientation as well.
  EXPECT_EQ(model.Orientation(), L"垂直");
  EXPECT_EQ(model.Code(), L"Custom");
}

TEST_F(PageOptionsModel, APageBelowTwoMillimetresStoresNothing) {
  const std::wstring before = Settings();
  for (const int64_t width : {1LL, 0LL, -40LL}) {
    Model model(1485, 1050);
    model.SetCode(L"A3");
    model.SetSize(width, 150);
    EXPECT_FALSE(model.Ok()) << width;
    // The page stays at the size it was opened with, not at A3's 2100.
    EXPECT_EQ(model.PageWidth(), 1485);
  }
  EXPECT_EQ(Settings(), before);
}

// A size the page takes as typed needs no word; one below 2 mm keeps the
// page as it is, and one above 2500 mm gives a page of 2500 mm.
TEST_F(PageOptionsModel, ASizeNoteSaysWhatBecomesOfTheSize) {
  struct Case {
    int64_t millimetres;
    const wchar_t* note;
  };
  // Both limits are themselves allowed: 2 and 2500 give no note.
  const Case cases[] = {
      {-5, L"宽度不能小于2毫米：按“确定”时页面大小不会改变。"},
      {1, L"宽度不能小于2毫米：按“确定”时页面大小不会改变。"},
      {2, L""},
      {2500, L""},
      {2501, L"宽度大于2500毫米：页面按2500毫米设置。"},
      {999999999, L"宽度大于2500毫米：页面按2500毫米设置。"},
  };
  for (const Case& c : cases) EXPECT_EQ(CPageOptionsModel::SizeNote(L"宽度", c.millimetres), c.note) << c.millimetres;
  CPageOptionsModel model(1000, 1000);
  model.SetSize(2, 2);
  EXPECT_TRUE(model.Ok());
  // The smallest page, 2 mm, is 10 units.
  EXPECT_EQ(model.PageWidth(), 10);
}

}  // namespace
