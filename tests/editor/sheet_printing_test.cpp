#include "editor/sheet_printing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "platform/format.h"
#include "platform/registry.h"
#include "platform/text_convert.h"
#include "tests/platform/config_dir.h"

namespace {

class SheetPrinting : public ::testing::Test {
 protected:
  void TearDown() override { CRegistry::Close(); }

  // A design of `count` sheets of `width` x `height` internal units.
  void MakeDesign(int count, int32_t width, int32_t height) {
    design.sheets.clear();
    for (int i = 0; i < count; ++i) {
      auto sheet = std::make_unique<CKestrolinDoc>(&design);
      sheet->settings.width = width;
      sheet->settings.height = height;
      design.sheets.push_back(std::move(sheet));
    }
    design.activeSheet = 0;
  }
  static void SetScale(double percent) {
    CRegistry::SetString(L"PrintScaleFactor", platform::FormatW(L"%lg", percent));
  }

  testing_support::ConfigDir config;
  CKestrolinRegistry registry;
  CKestrolinMultiDoc design;
};

// Sheets, printer pages and scales, with the tiles and pages they give.
TEST_F(SheetPrinting, TilesAndPagesFollowTheSheetThePageAndTheScale) {
  struct Case {
    const char* name;
    int sheets;
    int32_t width, height;        // internal units
    int32_t pageWidth, pageHeight;  // millimetres, as the paper lies
    double scale;
    int32_t across, down, pages;
  };
  const Case cases[] = {
      {"A4 landscape on A4 landscape", 3, 1485, 1050, 297, 210, 100, 1, 1, 3},
      {"at 150 %", 3, 1485, 1050, 297, 210, 150, 2, 2, 12},
      {"at 50 %", 1, 1485, 1050, 297, 210, 50, 1, 1, 1},
      {"A3 sheet on A4", 2, 2100, 1485, 297, 210, 100, 2, 2, 8},
      {"portrait sheet on portrait paper", 1, 1050, 1485, 210, 297, 100, 1, 1, 1},
      {"a fraction of 0.8 %", 1, 1497, 1050, 297, 210, 100, 1, 1, 1},
      {"a fraction of 2 %", 1, 1515, 1050, 297, 210, 100, 2, 1, 2},
      // The paper lies the other way: the pages step by its real width, so
      // the sheet takes more of them and nothing is cut off.
      {"landscape sheet on portrait paper", 1, 1485, 1050, 210, 297, 100, 2, 1, 2},
      {"portrait sheet on landscape paper", 2, 1050, 1485, 297, 210, 100, 1, 2, 4},
  };
  for (const Case& c : cases) {
    MakeDesign(c.sheets, c.width, c.height);
    SetScale(c.scale);
    CSheetPrinting job(design);
    EXPECT_EQ(job.BeginPrinting({c.pageWidth, c.pageHeight, 600}), c.pages) << c.name;
    EXPECT_EQ(job.TilesAcross(), c.across) << c.name;
    EXPECT_EQ(job.TilesDown(), c.down) << c.name;
    job.EndPrinting();
  }
}

// Pages go through the sheets first, then the tiles, down each column;
// each page's origin is its tile's corner at the print scale. The design's
// active sheet stays the one the window shows.
TEST_F(SheetPrinting, EachPageShowsItsSheetAndTile) {
  MakeDesign(3, 1485, 1050);
  SetScale(150);
  design.activeSheet = 2;
  CSheetPrinting job(design);
  ASSERT_EQ(job.BeginPrinting({297, 210, 600}), 12);
  EXPECT_TRUE(job.IsPrinting());
  // 600 dpi: 600 / 127 pixels per unit (a fifth of a millimetre) at 100 %,
  // times 1.5.
  EXPECT_DOUBLE_EQ(job.Transform().zoom, 600 / 127.0 * 1.5);
  struct Page {
    int32_t page;
    int sheet;
    double x, y;
  };
  const Page pages[] = {{1, 0, 0, 0},   {3, 2, 0, 0},   {5, 1, 0, 700},
                        {7, 0, 990, 0}, {12, 2, 990, 700}};
  for (const Page& p : pages) {
    job.PreparePage(p.page);
    EXPECT_EQ(job.PageSheet(), p.sheet) << p.page;
    EXPECT_EQ(design.GetActiveSheetIndex(), 2) << p.page;
    EXPECT_DOUBLE_EQ(job.Transform().originX, p.x) << p.page;
    EXPECT_DOUBLE_EQ(job.Transform().originY, p.y) << p.page;
  }
  job.EndPrinting();
  EXPECT_FALSE(job.IsPrinting());
  EXPECT_EQ(design.GetActiveSheetIndex(), 2);
}

TEST_F(SheetPrinting, AScaleThatIsNoPercentageGivesTrueSize) {
  MakeDesign(1, 1485, 1050);
  for (const char* text : {"0", "-50", "abc", "1e300"}) {
    CRegistry::SetString(L"PrintScaleFactor", platform::Utf8ToWideLenient(text));
    CSheetPrinting job(design);
    EXPECT_EQ(job.BeginPrinting({297, 210, 127}), 1) << text;
    EXPECT_DOUBLE_EQ(job.Transform().zoom, 1.0) << text;
  }
}

// Printing starts from the paper of the active sheet's page, lying as the
// page lies: one of the page dialog's papers, or else A4.
TEST_F(SheetPrinting, DesignPaperIsThePaperOfTheActiveSheetsPage) {
  struct Case {
    int32_t width, height;  // internal units
    int32_t paperWidth, paperHeight;  // millimetres
  };
  const Case cases[] = {
      {1485, 1050, 297, 210},  // A4 landscape
      {1050, 1485, 210, 297},  // A4 portrait
      {1485, 2100, 297, 420},  // A3 portrait
      {1400, 1080, 280, 216},  // Letter landscape
      {1410, 1090, 297, 210},  // no paper within a millimetre: A4
      {760, 360, 297, 210},    // a page of its own size: A4
      {500, 500, 210, 297},    // as high as wide: upright
  };
  MakeDesign(2, 1485, 1050);
  design.activeSheet = 1;
  for (const Case& c : cases) {
    design.sheets[1]->settings.width = c.width;
    design.sheets[1]->settings.height = c.height;
    const PrinterPage paper = DesignPaper(design);
    EXPECT_EQ(paper.widthMm, c.paperWidth) << c.width << " x " << c.height;
    EXPECT_EQ(paper.heightMm, c.paperHeight) << c.width << " x " << c.height;
  }
}

}  // namespace
