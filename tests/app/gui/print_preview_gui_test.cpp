// 打印预览 in a real main frame: the preview starts from the paper of the
// design's page, lying as the page lies, so that a landscape sheet fills one
// landscape page; what the user then sets up for that design and page stays.
// The preview's pages show every mark of the sheet where the sheet shows it.
// A page printed to a file from 文件 › 打印 shows its texts as dsntool print
// does. Printing and previewing a design of two sheets leave the window on
// the sheet it showed. The preview window, titled as its menu item, fits
// the screen.
#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/docview.h>
#include <wx/gtk/print.h>
#include <wx/print.h>
#include <wx/prntbase.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "tests/app/gui/cairo_image.h"
#include "tests/app/gui/design_window_fixture.h"
#include "tests/app/gui/gtk_windows.h"
#include "tests/common/printed_page.h"
#include "tests/common/run_program.h"

namespace {

using testing_support::Gtk;
using testing_support::PumpUntil;
using testing_support::Settle;

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text of page `page` of `pdf` as pdftotext finds it; written beside it.
std::string PdfPageText(const std::filesystem::path& pdf, int page) {
  const std::filesystem::path text = std::filesystem::path(pdf).replace_extension(".txt");
  const std::string number = std::to_string(page);
  if (testing_support::RunProgram("/usr/bin/pdftotext", {"-f", number, "-l", number, pdf.string(), text.string()},
                                  text.string() + ".out") != 0)
    return {};
  return FileText(text);
}

// A word of a PDF's page as pdftotext finds it: its text and its box, in
// millimetres from the page's top left corner.
struct PlacedWord {
  std::string text;
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

std::ostream& operator<<(std::ostream& out, const PlacedWord& word) {
  char box[96];
  std::snprintf(box, sizeof box, " (%.2f, %.2f) - (%.2f, %.2f) mm", word.left, word.top, word.right, word.bottom);
  return out << '"' << word.text << '"' << box;
}

// The words of the first page of `pdf`, in the order the page shows them;
// pdftotext's page is written beside it.
std::vector<PlacedWord> PdfWords(const std::filesystem::path& pdf) {
  const std::filesystem::path html = std::filesystem::path(pdf).replace_extension(".html");
  if (testing_support::RunProgram("/usr/bin/pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf.string(), html.string()},
                                  html.string() + ".txt") != 0)
    return {};
  constexpr double kMillimetresPerPoint = 25.4 / 72;
  const std::string page = FileText(html);
  std::vector<PlacedWord> words;
  for (size_t at = page.find("<word "); at != std::string::npos; at = page.find("<word ", at + 1)) {
    double box[4] = {};
    const size_t first = page.find('>', at) + 1;
    const size_t end = page.find("</word>", first);
    if (first == 0 || end == std::string::npos ||
        std::sscanf(page.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &box[0], &box[1],
                    &box[2], &box[3]) != 4)
      return {};
    words.push_back({page.substr(first, end - first), box[0] * kMillimetresPerPoint, box[1] * kMillimetresPerPoint,
                     box[2] * kMillimetresPerPoint, box[3] * kMillimetresPerPoint});
  }
  return words;
}

// GTK's printer that prints into a file, by the name the toolkit gives it.
std::string FilePrinterName() { return g_dgettext("gtk30", "Print to File"); }

// Answers the print dialog with 打印 once it shows with the file printer
// chosen; with 取消 when it does not come to that.
void PrintWithTheFilePrinter() {
  void* dialog = nullptr;
  const auto ready = [&dialog] {
    dialog = testing_support::ShownGtkWindow("GtkPrintUnixDialog");
    if (dialog == nullptr) return false;
    void* printer = Gtk<void* (*)(void*)>("gtk_print_unix_dialog_get_selected_printer")(dialog);
    return printer != nullptr && Gtk<int (*)(void*)>("gtk_printer_has_details")(printer) != 0 &&
           Gtk<const char* (*)(void*)>("gtk_printer_get_name")(printer) == FilePrinterName();
  };
  const bool chosen = PumpUntil(ready);
  if (dialog != nullptr)
    testing_support::RespondToGtkDialog(dialog, chosen ? testing_support::kGtkResponseOk
                                                       : testing_support::kGtkResponseCancel);
}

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

  // Prints the open design from 文件 › 打印 into `pdf`, as the user does
  // who chooses the file printer and that file in the print dialog and
  // presses 打印; true once the whole file is there.
  bool PrintToFile(const std::filesystem::path& pdf) {
    wxPrintData& data = manager_.GetPageSetupDialogData().GetPrintData();
    data.SetPrinterName(wxString::FromUTF8(FilePrinterName()));
    auto* native = static_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    const auto set = Gtk<void (*)(GtkPrintSettings*, const char*, const char*)>("gtk_print_settings_set");
    set(native->GetPrintConfig(), "output-uri", ("file://" + pdf.string()).c_str());
    set(native->GetPrintConfig(), "output-file-format", "pdf");
    // Runs within the dialog's own loop.
    frame_->CallAfter([] { PrintWithTheFilePrinter(); });
    Command(ID_FILE_PRINT);
    return PumpUntil([&pdf] {
      const std::string text = std::filesystem::exists(pdf) ? FileText(pdf) : "";
      return text.find("%%EOF", text.size() < 8 ? 0 : text.size() - 8) != std::string::npos;
    });
  }

  const std::filesystem::path folder_ = config_.path();
};

// A design of two sheets printed from 文件 › 打印 gives each sheet its page,
// and the window stays on the sheet it showed: the view paints it, and 开始
// runs its component; previewing and paging to the last page leave it there
// too.
TEST_F(PrintPreview, PrintingAndPreviewingLeaveTheWindowOnItsSheet) {
  CKestrolinView* view = Open("simulate/two_sheets.dsn");
  ASSERT_NE(view, nullptr);
  CKestrolinMultiDoc& design = *view->Design();
  ASSERT_EQ(design.GetSheetCount(), 2);
  CKestrolinDoc* shown = view->ActiveSheet();
  ASSERT_EQ(shown, design.GetSheet(0));
  const std::filesystem::path printed = folder_ / "printed.pdf";
  ASSERT_TRUE(PrintToFile(printed));
  const std::string first = PdfPageText(printed, 1);
  const std::string second = PdfPageText(printed, 2);
  EXPECT_TRUE(first.find("U1") != std::string::npos && first.find("U2") == std::string::npos) << first;
  EXPECT_TRUE(second.find("U2") != std::string::npos && second.find("U1") == std::string::npos) << second;
  EXPECT_EQ(view->ActiveSheet(), shown);

  wxPrintPreviewBase* preview = OpenPreview();
  ASSERT_NE(preview, nullptr);
  ASSERT_EQ(preview->GetMaxPage(), 2);
  EXPECT_TRUE(preview->SetCurrentPage(2));
  Settle();
  ClosePreview();
  EXPECT_EQ(view->ActiveSheet(), shown);

  Command(ID_SIM_START);
  const std::vector<wxString> lines = Lines(OutputTab::Status);
  const auto loaded = [&lines](const wchar_t* reference) {
    return std::any_of(lines.begin(), lines.end(), [reference](const wxString& line) {
      return line.StartsWith(wxString(L"【") + reference + L"】仿真模型成功加载");
    });
  };
  EXPECT_TRUE(loaded(L"U1"));
  EXPECT_FALSE(loaded(L"U2"));
  Command(ID_SIM_STOP);
  EXPECT_TRUE(PumpUntil([view] { return view->RunState() == 1; }));
}

// The preview window is titled as the menu item that opens it, and fits the
// screen its parent shows on, whatever the size of the page it shows.
TEST_F(PrintPreview, ThePreviewIsTitledAsItsMenuItemAndFitsTheScreen) {
  ASSERT_NE(Open("../../examples/hello.dsn"), nullptr);
  ASSERT_NE(OpenPreview(), nullptr);
  wxPreviewFrame* frame = ShownPreview();
  EXPECT_TRUE(testing_support::WaitUntilDrawn(*frame));
  EXPECT_EQ(frame->GetTitle(), L"打印预览");
  const int display = wxDisplay::GetFromWindow(frame_);
  ASSERT_NE(display, wxNOT_FOUND);
  const wxRect screen = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
  const auto text = [](const wxRect& r) {
    return std::to_string(r.width) + " x " + std::to_string(r.height) + " at " + std::to_string(r.x) + ", " +
           std::to_string(r.y);
  };
  EXPECT_TRUE(screen.Contains(frame->GetScreenRect()))
      << "screen " << text(screen) << ", preview " << text(frame->GetScreenRect());
  ClosePreview();
}

// The preview opens at the zoom that shows the whole page in its window, an
// A4 landscape page as an A3 portrait one, with no scrolling: the page and
// its margins take the window's width or its height nearly whole, at a zoom
// of the preview's list, which the list shows.
TEST_F(PrintPreview, ThePreviewOpensShowingTheWholePage) {
  CKestrolinView* view = Open("../../examples/hello.dsn");
  ASSERT_NE(view, nullptr);
  CKestrolinDoc& sheet = *view->ActiveSheet();
  for (const auto& [width, height] : {std::pair{760, 360}, {1485, 2100}}) {
    sheet.settings.width = width;
    sheet.settings.height = height;
    wxPrintPreviewBase* preview = OpenPreview();
    ASSERT_NE(preview, nullptr) << width;
    wxPreviewFrame* frame = ShownPreview();
    EXPECT_TRUE(testing_support::WaitUntilDrawn(*frame));
    wxPreviewCanvas* canvas = preview->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    const auto shown = [canvas] {
      return std::to_string(canvas->GetVirtualSize().x) + " x " + std::to_string(canvas->GetVirtualSize().y) +
             " in " + std::to_string(canvas->GetClientSize().x) + " x " + std::to_string(canvas->GetClientSize().y);
    };
    // The canvas's scrolled area, the page and its margins, fits the canvas.
    EXPECT_TRUE(PumpUntil([canvas] {
      const wxSize page = canvas->GetVirtualSize();
      const wxSize room = canvas->GetClientSize();
      return page.x <= room.x && page.y <= room.y;
    })) << width << ": zoom " << preview->GetZoom() << ", " << shown();
    const wxSize page = canvas->GetVirtualSize();
    const wxSize room = canvas->GetClientSize();
    EXPECT_TRUE(page.x * 4 >= room.x * 3 || page.y * 4 >= room.y * 3) << width << ": " << shown();
    EXPECT_EQ(frame->GetControlBar()->GetZoomControl(), preview->GetZoom()) << width;
    ClosePreview();
  }
}

// The fixtures: boxes.dsn's note and texts, and one A4 sheet each way, with texts of several fonts, sizes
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

// 文件 › 打印 into a file gives every word of the page as dsntool print
// gives it, to a tenth of a millimetre: texts of several fonts, sizes and
// directions, and the lines of a note. The printer's own resolution (300
// dots per inch here) makes no text smaller.
TEST_F(PrintPreview, APagePrintedToAFileShowsTheTextsAsDsntoolPrintDoes) {
  constexpr double kTolerance = 0.1;
  for (const char* fixture : {"sheets/boxes.dsn", "sheets/printed_texts.dsn", "sheets/printed_texts_portrait.dsn"}) {
    const std::string design = std::string(KESTROLIN_FIXTURES_DIR "/") + fixture;
    ASSERT_NE(Open(fixture), nullptr) << fixture;
    const std::filesystem::path printed = folder_ / "printed.pdf";
    std::filesystem::remove(printed);
    ASSERT_TRUE(PrintToFile(printed)) << fixture;
    manager_.CloseDocuments(true);
    const std::filesystem::path expected = folder_ / "dsntool.pdf";
    ASSERT_TRUE(testing_support::PrintDesign(design, expected.string())) << fixture;
    const std::vector<PlacedWord> words = PdfWords(printed);
    const std::vector<PlacedWord> wanted = PdfWords(expected);
    ASSERT_GE(wanted.size(), 5u) << fixture;
    EXPECT_EQ(words.size(), wanted.size()) << fixture << ": printed " << testing::PrintToString(words)
                                           << ", dsntool print " << testing::PrintToString(wanted);
    for (size_t i = 0; i < std::min(words.size(), wanted.size()); ++i) {
      const PlacedWord& w = words[i];
      const PlacedWord& x = wanted[i];
      EXPECT_TRUE(w.text == x.text && std::abs(w.left - x.left) <= kTolerance && std::abs(w.top - x.top) <= kTolerance &&
                  std::abs(w.right - x.right) <= kTolerance && std::abs(w.bottom - x.bottom) <= kTolerance)
          << fixture << ": printed " << w << ", dsntool print " << x;
    }
  }
}

}  // namespace
