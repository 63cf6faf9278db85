/*
 * Turns a drawn frame into text or grids that tests can compare. GroupText writes one draw and
 * FrameText the whole frame in drawing order, while CallListing converts the draws to FrameCalls
 * and lets ListFrameCalls format them. The two rasters share ForEachGridDraw, which finds the
 * draws that sit on grid places and hands over their cell; each raster then decides what to store
 * there.
 */
#include "tests/common/frame_text.h"

#include <cmath>

#include "platform/format.h"
#include "platform/text_convert.h"
#include "simulation/frame_call_log.h"

namespace testhost {

std::string GroupText(const DrawnGroup& drawn) {
  std::string text = platform::FormatC("group %d at (%g, %g)", drawn.group, drawn.dx, drawn.dy);
  if (drawn.pen) {
    text += platform::FormatC(" pen {%d %d 0x%06X}", drawn.pen->style, drawn.pen->width,
                              drawn.pen->color);
  }
  if (drawn.fill) {
    text += platform::FormatC(" fill {%d 0x%06X}", drawn.fill->style, drawn.fill->color);
  }
  if (drawn.text) {
    text += platform::FormatC(" text {\"%s\" 0x%06X}",
                              platform::WideToUtf8(drawn.text->text).c_str(), drawn.text->color);
  }
  return text;
}

std::vector<std::string> FrameText(const Frame& frame) {
  std::vector<std::string> lines;
  for (const DrawnGroup& drawn : frame) lines.push_back(GroupText(drawn));
  return lines;
}

std::vector<std::string> CallListing(const Frame& frame) {
  FrameCalls calls;
  for (const DrawnGroup& drawn : frame) {
    FrameCall call;
    call.group = drawn.group;
    call.dx = drawn.dx;
    call.dy = drawn.dy;
    if (drawn.pen) call.pen = drawn.pen->color;
    // A fill with a negative style is left out of the call, though GroupText would still print it.
    if (drawn.fill && drawn.fill->style >= 0) call.fill = drawn.fill->color;
    if (drawn.text) call.text = drawn.text->text;
    calls.push_back(std::move(call));
  }
  std::vector<std::string> lines;
  const std::string listing = ListFrameCalls(L"U1", calls);
  for (size_t start = 0; start < listing.size();) {
    const size_t end = listing.find('\n', start);
    lines.push_back(listing.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

namespace {

// Calls `visit(column, row, drawn)` for every draw of `group` that lies on a
// place of the grid.
template <typename Visit>
void ForEachGridDraw(const Frame& frame, INT group, double x, double y, double pitch,
                     int columns, int rows, Visit visit) {
  for (const DrawnGroup& drawn : frame) {
    if (drawn.group != group) continue;
    const double column = (drawn.dx - x) / pitch;
    const double row = (drawn.dy - y) / pitch;
    const long c = std::lround(column);
    const long r = std::lround(row);
    // Only rounding error is forgiven: with x 10 and pitch 5, a dx of 20 gives column 2, while 22
    // gives 2.4 and is skipped.
    if (std::abs(column - c) > 1e-6 || std::abs(row - r) > 1e-6) continue;
    // Checked while still signed, as a negative place would turn into a huge size_t in the cast
    // below.
    if (c < 0 || r < 0 || c >= columns || r >= rows) continue;
    visit(static_cast<size_t>(c), static_cast<size_t>(r), drawn);
  }
}

}  // namespace

std::vector<std::string> DotRaster(const Frame& frame, INT group, double x, double y,
                                   double pitch, int columns, int rows, COLORREF lit) {
  std::vector<std::string> raster(rows, std::string(columns, ' '));
  ForEachGridDraw(frame, group, x, y, pitch, columns, rows,
                  [&](size_t c, size_t r, const DrawnGroup& drawn) {
                    // Draws come in frame order, so the last one on a place decides its mark; a
                    // draw without a fill gives '.'.
                    raster[r][c] = drawn.fill && drawn.fill->color == lit ? '#' : '.';
                  });
  return raster;
}

std::vector<COLORREF> ColourRaster(const Frame& frame, INT group, double x, double y,
                                   double pitch, int columns, int rows, COLORREF none) {
  std::vector<COLORREF> raster(static_cast<size_t>(columns * rows), none);
  ForEachGridDraw(frame, group, x, y, pitch, columns, rows,
                  [&](size_t c, size_t r, const DrawnGroup& drawn) {
                    // With 5 columns, column 3 of row 2 is cell 13. A draw without a fill writes
                    // `none`, even over a colour stored earlier.
                    raster[r * static_cast<size_t>(columns) + c] =
                        drawn.fill ? drawn.fill->color : none;
                  });
  return raster;
}

}  // namespace testhost
