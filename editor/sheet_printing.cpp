#include "editor/sheet_printing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "document/kestrolin_doc.h"
#include "document/multi_sheet_doc.h"
#include "editor/sheet_painter.h"
#include "schematic/context.h"
#include "platform/registry.h"
#include "schematic/word_lists.h"

namespace {

constexpr double kDefaultScale = 100;
constexpr double kMillimetresPerInch = 25.4;
// Beyond this a design would print as more pages than anyone means to.
constexpr double kLargestScale = 10000;

// A tile count: the whole tiles, and one more for a part of more than 1 %;
// none for a count that is not a number, and no more than an int holds.
int32_t TileCount(double tiles) {
  if (!(tiles > 0)) return 0;
  const double whole = std::trunc(std::min<double>(tiles, INT32_MAX - 1));
  return static_cast<int32_t>(tiles - whole > 0.01 ? whole + 1 : whole);
}

}  // namespace

PrinterPage DesignPaper(const CMultiSheetDoc& design) {
  const CKestrolinDoc* sheet = design.GetActiveSheet();
  const double width = sheet != nullptr ? sheet->settings.width / kUnitsPerMillimetre : 0;
  const double height = sheet != nullptr ? sheet->settings.height / kUnitsPerMillimetre : 0;
  const auto fits = [](double side, int32_t paper) { return std::abs(side - paper) <= 1; };
  // A4 unless the page is one of the page dialog's papers (Custom is none).
  PaperSize paper = PaperSizes[0];
  for (size_t i = 0; i + 1 < PaperSizes.size(); ++i) {
    const PaperSize& size = PaperSizes[i];
    if ((fits(width, size.width) && fits(height, size.height)) ||
        (fits(width, size.height) && fits(height, size.width)))
      paper = size;
  }
  const auto [shortSide, longSide] = std::minmax(paper.width, paper.height);
  return width > height ? PrinterPage{longSide, shortSide, 0} : PrinterPage{shortSide, longSide, 0};
}

CSheetPrinting::CSheetPrinting(CMultiSheetDoc& design) : design_(design) {
  transform_.originX = -1.0;
  transform_.originY = -1.0;
}

double CSheetPrinting::ScaleFactor() {
  const double f = CRegistry::GetDouble(L"PrintScaleFactor", kDefaultScale);
  return f > 0 && f <= kLargestScale ? f : kDefaultScale;
}

int32_t CSheetPrinting::BeginPrinting(const PrinterPage& printer) {
  printer_ = printer;
  const double f = ScaleFactor();
  const CKestrolinDoc* sheet = design_.GetActiveSheet();
  const double pageWidth = kUnitsPerMillimetre * printer.widthMm;
  const double pageHeight = kUnitsPerMillimetre * printer.heightMm;
  tilesAcross_ = tilesDown_ = 0;
  if (sheet != nullptr && pageWidth > 0 && pageHeight > 0) {
    tilesAcross_ = TileCount(sheet->settings.width * f / pageWidth / 100);
    tilesDown_ = TileCount(sheet->settings.height * f / pageHeight / 100);
  }
  // Saturated: a page count an int cannot hold prints no more than it can.
  pageCount_ = static_cast<int32_t>(std::min<double>(
      static_cast<double>(tilesAcross_) * tilesDown_ * design_.GetSheetCount(), INT32_MAX));
  printing_ = true;
  pageSheet_ = design_.GetActiveSheetIndex();
  // Device pixels per unit at the scale, unrounded: a unit is a fifth of a
  // millimetre, so at 100 % the sheet prints at its own size.
  transform_.zoom = printer.dpi / (kMillimetresPerInch * kUnitsPerMillimetre) * f / 100;
  return pageCount_;
}

void CSheetPrinting::PreparePage(int32_t page) {
  const int32_t sheets = design_.GetSheetCount();
  if (sheets <= 0 || tilesDown_ <= 0 || page < 1) return;
  const int32_t k = page - 1;
  pageSheet_ = k % sheets;
  const int32_t tile = k / sheets;
  const int32_t column = tile / tilesDown_;
  const int32_t row = tile % tilesDown_;
  const double f = ScaleFactor();
  transform_.originX = std::trunc(column * kUnitsPerMillimetre * printer_.widthMm / f * 100);
  transform_.originY = std::trunc(row * kUnitsPerMillimetre * printer_.heightMm / f * 100);
}

void CSheetPrinting::EndPrinting() { printing_ = false; }

void PaintPrintedPage(const CSheetPrinting& job, CMultiSheetDoc& design, Canvas& canvas,
                      int32_t width, int32_t height, int32_t runState) {
  CKestrolinDoc* sheet = design.GetSheet(job.PageSheet());
  if (sheet == nullptr) return;
  CContext context(&canvas, job.Transform(), nullptr);
  context.SetPrinting(true);
  context.SetMonochrome(CRegistry::GetInt(L"PrintBandW", 0) != 0);
  PaintSheet(context, *sheet, {width, height, runState, true, {}});
}
