// Printing a design, without a window: every sheet is cut into tiles of the
// printer's page at the scale "PrintScaleFactor" (percent); the pages cycle
// through the sheets first and then through the tiles (page p shows tile
// (p - 1) div n of sheet (p - 1) mod n of n sheets; tiles run down the first
// column, then down the next). The tiles are counted and stepped by the
// page in its present orientation, so no part of a sheet is left out
// whichever way the paper lies. Each page paints its own sheet without
// making it the design's active one: the toolkit's print loop handles the
// window's events while it prints, and the window, its panes and its
// commands stay with the sheet they show.
#pragma once

#include <cstdint>

#include "schematic/view_transform.h"

class Canvas;
class CMultiSheetDoc;

// Pages are painted in pixels of this resolution whatever the printer's:
// a text's font is a whole number of these pixels high, so the texts of a
// page come out alike on every printer and in the PDF of dsntool print.
constexpr int32_t kPrintDotsPerInch = 600;

// The printer's page as the job sees it: its size in millimetres in its
// present orientation and the resolution it is painted at.
struct PrinterPage {
  int32_t widthMm = 0;
  int32_t heightMm = 0;
  int32_t dpi = 0;
};

// The paper a design prints on unless the user chooses another, in
// millimetres: the page dialog's paper (A4, A3, A2, A1, Letter, Legal or
// Ledger/Tabloid) that the active sheet's page is, to within a millimetre,
// else A4; lying as the page lies (landscape when wider than high). The
// resolution is left 0.
PrinterPage DesignPaper(const CMultiSheetDoc& design);

class CSheetPrinting {
 public:
  explicit CSheetPrinting(CMultiSheetDoc& design);

  // The start of a job: the tiles of the active sheet, the page count and
  // the print zoom. Returns the page count.
  int32_t BeginPrinting(const PrinterPage& printer);
  // Page `page` (from 1): its sheet becomes the one painted, and the
  // transform's origin its tile's top-left corner.
  void PreparePage(int32_t page);
  void EndPrinting();

  bool IsPrinting() const { return printing_; }
  // The index of the sheet of the page prepared last.
  int32_t PageSheet() const { return pageSheet_; }
  int32_t TilesAcross() const { return tilesAcross_; }
  int32_t TilesDown() const { return tilesDown_; }
  int32_t PageCount() const { return pageCount_; }
  // The world-to-device mapping of the page being printed.
  const ViewTransform& Transform() const { return transform_; }

  // "PrintScaleFactor"; a value that is not a usable percentage gives 100.
  static double ScaleFactor();

 private:
  CMultiSheetDoc& design_;
  PrinterPage printer_;
  bool printing_ = false;
  int32_t pageSheet_ = 0;
  int32_t tilesAcross_ = 0;
  int32_t tilesDown_ = 0;
  int32_t pageCount_ = 0;
  ViewTransform transform_;
};

// Paints the page prepared last on `canvas`, whose device pixels are the
// printer's (`width` x `height` of them): the page's sheet as the view
// paints it for a printer, in black and white when "PrintBandW" is set.
void PaintPrintedPage(const CSheetPrinting& job, CMultiSheetDoc& design, Canvas& canvas,
                      int32_t width, int32_t height, int32_t runState);
