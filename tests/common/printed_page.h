// Whether a printed page shows the sheet where the sheet shows it: the
// sheet rendered as the view renders it and the page rasterised at the same
// pixels per millimetre are compared by their dark pixels.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct PrintedPageMatch {
  // The shift of the page over the sheet that matches best (the paper's
  // margin, if any).
  int dx = 0;
  int dy = 0;
  // The sheet's dark pixels, and those with no dark pixel of the page
  // within the tolerance after the shift.
  int64_t dark = 0;
  int64_t missing = 0;
  // Where the first missing pixel lies on the sheet.
  int firstMissingX = -1;
  int firstMissingY = -1;
};

// Compares the sheet's dark pixels with the page's over every shift up to
// `largestShift` pixels each way and answers the best.
PrintedPageMatch MatchPrintedPage(cairo_surface_t* sheet, cairo_surface_t* page, int tolerance = 2,
                                  int largestShift = 12);

// "shift (dx, dy): m of n dark pixels missing, the first at (x, y)".
std::string Describe(const PrintedPageMatch& match);

// Sheet `sheet` (from 1) of the design file rendered by dsntool at one pixel
// per unit (5 per millimetre), written to `png`; null when it fails.
cairo_surface_t* RenderSheet(const std::string& design, int sheet, const std::string& png);

// The design file printed by dsntool print into `pdf`, on the paper of its
// page; false when that fails.
bool PrintDesign(const std::string& design, const std::string& pdf);

// Page `page` (from 1) of a PDF rasterised at `dpi` (5 pixels per
// millimetre unless given), written to `<stem>.png`; null when it fails.
cairo_surface_t* RasterisePdfPage(const std::string& pdf, int page, const std::string& stem,
                                  int dpi = 127);

// Where the marks that cross pixel row `y` (or, `down`, pixel column `y`)
// of a page rasterised at `dpi` lie, in millimetres from the page's left
// (top) edge: the centre of the darkness of each run of dark pixels, the
// smoothed pixels at its ends included.
std::vector<double> MarksAcross(cairo_surface_t* page, int y, int dpi, bool down = false);

}  // namespace testing_support
