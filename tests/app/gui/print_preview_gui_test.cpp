// 打印预览 in a real main frame: the preview starts from the paper of the
// design's page, lying as the page lies, so that a landscape sheet fills one
// landscape page; what the user then sets up for that design and page stays.
#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/docview.h>
#include <wx/print.h>
#include <wx/prntbase.h>

#include "document/kestrolin_doc.h"
#include "tests/app/gui/design_window_fixture.h"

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
};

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

}  // namespace
