// 打印预览 in a real main frame: the preview starts from the paper of the
// design's page, lying as the page lies, so that a landscape sheet fills one
// landscape page; what the user then sets up for that design and page stays.
// The preview's pages show every mark of the sheet where the sheet shows it.
#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/print.h>
#include <wx/prntbase.h>

#include <filesystem>
#include <string>

#include "document/kestrolin_doc.h"
#include "tests/app/gui/cairo_image.h"
#include "tests/app/gui/design_window_fixture.h"
#include "tests/common/printed_page.h"

namespace {

using testing_support::PumpUntil;

struct PreviewPage {
  int widthMm = 0;
  int heightMm = 0;
  int pages = 0;
  wxPrintOrientation orientation = wxPORTRAIT;
  bool operator==(const PreviewPage&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PreviewPage& page) {
  return out << page.widthMm << " x " << page.heightMm << " mm, " << page.pages << " pages, "
             << (page.orientation == wxLANDSCAPE ? "landscape" : "portrait");
}

class PrintPreview : public testing_support::DesignWindow {
 protected:
  // The preview window that shows, or null.
  static wxPreviewFrame* ShownPreview() {
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* preview = dynamic_cast<wxPreviewFrame*>(window); preview && preview->IsShown())
        return preview;
    return nullptr;
  }

  // Opens the preview, reads its page and closes it.
  PreviewPage Preview() {
    Command(ID_FILE_PRINT_PREVIEW);
    PreviewPage page;
    EXPECT_TRUE(PumpUntil([] { return ShownPreview() != nullptr; }));
    wxPreviewFrame* frame = ShownPreview();
    if (frame == nullptr) return page;
    wxPrintPreviewBase* preview = frame->GetControlBar()->GetPrintPreview();
    preview->GetPrintout()->GetPageSizeMM(&page.widthMm, &page.heightMm);
    page.pages = preview->GetMaxPage();
    page.orientation = preview->GetPrintDialogData().GetPrintData().GetOrientation();
    frame->Close(true);
    EXPECT_TRUE(PumpUntil([] { return ShownPreview() == nullptr; }));
    return page;
  }

  // The preview of the open design, shown; null when none showed.
  wxPrintPreviewBase* OpenPreview() {
    Command(ID_FILE_PRINT_PREVIEW);
    if (!PumpUntil([] { return ShownPreview() != nullptr; })) return nullptr;
    return ShownPreview()->GetControlBar()->GetPrintPreview();
  }

  static void ClosePreview() {
    if (wxPreviewFrame* frame = ShownPreview()) frame->Close(true);
    EXPECT_TRUE(PumpUntil([] { return ShownPreview() == nullptr; }));
  }

  // The sheet of a fixture design as dsntool renders it.
  cairo_surface_t* RenderedSheet(const char* fixture) {
    return testing_support::RenderSheet(std::string(KESTROLIN_FIXTURES_DIR "/") + fixture, 1,
                                        (folder_ / "sheet.png").string());
  }

  const std::filesystem::path folder_ = config_.path();
};

// The fixtures: one A4 sheet each way, with texts of several fonts, sizes
// and directions, and a frame from 2 mm off every edge of the page.
constexpr const char* kPrintedTexts[] = {"sheets/printed_texts.dsn", "sheets/printed_texts_portrait.dsn"};

TEST_F(PrintPreview, StartsFromTheDesignsPageAndKeepsWhatTheUserSetUp) {
  CKestrolinView* view = Open("../../examples/hello.dsn");
  ASSERT_NE(view, nullptr);
  // A page of its own size, wider than high: A4 landscape.
  CKestrolinDoc& sheet = *view->ActiveSheet();
  ASSERT_EQ(sheet.settings.width, 760);
  ASSERT_EQ(sheet.settings.height, 360);
  EXPECT_EQ(Preview(), (PreviewPage{297, 210, 1, wxLANDSCAPE}));

  // The page becomes A4 landscape (选项 › 页面...): one page still.
  sheet.settings.width = 1485;
  sheet.settings.height = 1050;
  EXPECT_EQ(Preview(), (PreviewPage{297, 210, 1, wxLANDSCAPE}));

  // The user sets up portrait paper for it (打印设置): that stays, and the
  // sheet takes two pages.
  wxPageSetupDialogData& setup = manager_.GetPageSetupDialogData();
  wxPrintData portrait = setup.GetPrintData();
  portrait.SetOrientation(wxPORTRAIT);
  setup.SetPrintData(portrait);
  EXPECT_EQ(Preview(), (PreviewPage{210, 297, 2, wxPORTRAIT}));

  // The page becomes A3 portrait: the preview starts from it.
  sheet.settings.width = 1485;
  sheet.settings.height = 2100;
  EXPECT_EQ(Preview(), (PreviewPage{297, 420, 1, wxPORTRAIT}));
}

// The preview's own printout paints a page, at 5 pixels per millimetre,
// with every mark where the sheet shows it.
TEST_F(PrintPreview, ThePreviewShowsEveryTextWhereTheSheetDoes) {
  for (const char* fixture : kPrintedTexts) {
    ASSERT_NE(Open(fixture), nullptr) << fixture;
    wxPrintPreviewBase* preview = OpenPreview();
    ASSERT_NE(preview, nullptr) << fixture;
    wxPrintout& printout = *preview->GetPrintout();
    int widthMm = 0;
    int heightMm = 0;
    printout.GetPageSizeMM(&widthMm, &heightMm);
    wxBitmap bitmap(5 * widthMm, 5 * heightMm, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      printout.SetDC(&dc);
      printout.OnBeginPrinting();
      EXPECT_TRUE(printout.OnPrintPage(1)) << fixture;
      printout.OnEndPrinting();
      printout.SetDC(nullptr);
    }
    ClosePreview();
    cairo_surface_t* page = testing_support::CairoImageOf(bitmap.ConvertToImage());
    cairo_surface_t* sheet = RenderedSheet(fixture);
    ASSERT_NE(sheet, nullptr) << fixture;
    const testing_support::PrintedPageMatch match = testing_support::MatchPrintedPage(sheet, page);
    EXPECT_EQ(match.missing, 0) << fixture << ": " << testing_support::Describe(match);
    cairo_surface_destroy(sheet);
    cairo_surface_destroy(page);
    manager_.CloseDocuments(true);
  }
}

}  // namespace
