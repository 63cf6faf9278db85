/*
 * Measures how well a printed page agrees with the sheet it was printed from. RenderSheet,
 * PrintDesign and RasterisePdfPage run outside programs that leave image or PDF files, and the two
 * that make images load them as surfaces for the caller to destroy. MatchPrintedPage turns both
 * images into dark masks and tries shifts of one over the other, but no scaling, so both need the
 * same pixels per millimetre. MarksAcross instead measures where lines cross one row or column.
 */
#include "tests/common/printed_page.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "tests/common/run_program.h"

namespace testing_support {
namespace {

// Pixels darker than this are the sheet's marks; the page's may be lighter
// where smoothing spreads a thin line over two pixels.
constexpr int kSheetDark = 96;
// A black line spread evenly over two pixels leaves each near 128, which is below 192 but would
// not pass 96.
constexpr int kPageDark = 192;

// The image's pixels as they show on white paper: whether each is darker
// than `threshold` (its lightest channel below it).
std::vector<bool> DarkMask(cairo_surface_t* image, int threshold, int& width, int& height) {
  width = cairo_image_surface_get_width(image);
  height = cairo_image_surface_get_height(image);
  cairo_surface_t* paper = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(paper);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // Painted over the white, so that transparent parts of the image count as paper and not as black
  // zeros.
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(paper);
  std::vector<bool> dark(static_cast<size_t>(width) * height);
  const unsigned char* data = cairo_image_surface_get_data(paper);
  const int stride = cairo_image_surface_get_stride(paper);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const uint32_t p = row[x];
      // Taking the lightest channel keeps strong colours out of the mask: pure red gives 255 here
      // and is not dark.
      const int lightest = std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF});
      dark[static_cast<size_t>(y) * width + x] = lightest < threshold;
    }
  }
  cairo_surface_destroy(paper);
  return dark;
}

cairo_surface_t* LoadPng(const std::string& png) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) return image;
  // A failed load still gives a surface object, which is released here so that callers only have
  // to test for null.
  cairo_surface_destroy(image);
  return nullptr;
}

}  // namespace

PrintedPageMatch MatchPrintedPage(cairo_surface_t* sheet, cairo_surface_t* page, int tolerance, int largestShift) {
  int sw = 0, sh = 0, pw = 0, ph = 0;
  const std::vector<bool> sheetDark = DarkMask(sheet, kSheetDark, sw, sh);
  const std::vector<bool> pageDark = DarkMask(page, kPageDark, pw, ph);
  // Page pixels with a dark one within the tolerance.
  std::vector<bool> near(pageDark.size());
  for (int y = 0; y < ph; ++y)
    for (int x = 0; x < pw; ++x) {
      // Spreading each dark page pixel over its neighbourhood once makes every later test a single
      // lookup; tolerance 2 marks a square of 5 x 5, cut off at the page's edges.
      if (!pageDark[static_cast<size_t>(y) * pw + x]) continue;
      for (int ny = std::max(0, y - tolerance); ny <= std::min(ph - 1, y + tolerance); ++ny)
        for (int nx = std::max(0, x - tolerance); nx <= std::min(pw - 1, x + tolerance); ++nx)
          near[static_cast<size_t>(ny) * pw + nx] = true;
    }
  std::vector<std::pair<int, int>> marks;
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < sw; ++x)
      if (sheetDark[static_cast<size_t>(y) * sw + x]) marks.emplace_back(x, y);

  PrintedPageMatch best;
  best.dark = static_cast<int64_t>(marks.size());
  // One more than a shift can miss, so the first shift tried is taken even if it misses every
  // mark.
  best.missing = best.dark + 1;
  for (int dy = -largestShift; dy <= largestShift; ++dy)
    for (int dx = -largestShift; dx <= largestShift; ++dx) {
      PrintedPageMatch match{dx, dy, best.dark, 0};
      for (const auto& [x, y] : marks) {
        const int px = x + dx;
        const int py = y + dy;
        // A mark moved off the page counts as missing. With shift (3, -1), the sheet's (10, 20) is
        // looked up at the page's (13, 19).
        if (px >= 0 && py >= 0 && px < pw && py < ph && near[static_cast<size_t>(py) * pw + px]) continue;
        if (match.missing++ == 0) {
          match.firstMissingX = x;
          match.firstMissingY = y;
        }
        // This shift can no longer win, so its count may stay partial; a tie keeps the shift tried
        // earlier.
        if (match.missing >= best.missing) break;
      }
      if (match.missing < best.missing) best = match;
    }
  return best;
}

std::string Describe(const PrintedPageMatch& match) {
  char text[160];
  std::snprintf(text, sizeof text, "shift (%d, %d): %lld of %lld dark pixels missing, the first at (%d, %d)",
                match.dx, match.dy, static_cast<long long>(match.missing), static_cast<long long>(match.dark),
                match.firstMissingX, match.firstMissingY);
  return text;
}

cairo_surface_t* RenderSheet(const std::string& design, int sheet, const std::string& png) {
  const int status = RunProgram(std::string(KESTROLIN_BIN_DIR) + "/dsntool",
                                {"render", design, "--sheet", std::to_string(sheet), "--png", png}, png + ".txt");
  return status == 0 ? LoadPng(png) : nullptr;
}

bool PrintDesign(const std::string& design, const std::string& pdf) {
  return RunProgram(std::string(KESTROLIN_BIN_DIR) + "/dsntool", {"print", design, pdf}, pdf + ".txt") == 0;
}

cairo_surface_t* RasterisePdfPage(const std::string& pdf, int page, const std::string& stem, int dpi) {
  const std::string number = std::to_string(page);
  const int status =
      RunProgram("/usr/bin/pdftoppm",
                 {"-png", "-r", std::to_string(dpi), "-f", number, "-l", number, "-singlefile", pdf, stem},
                 stem + ".txt");
  return status == 0 ? LoadPng(stem + ".png") : nullptr;
}

std::vector<double> MarksAcross(cairo_surface_t* page, int y, int dpi, bool down) {
  cairo_surface_flush(page);
  const int width = cairo_image_surface_get_width(page);
  const int height = cairo_image_surface_get_height(page);
  const unsigned char* data = cairo_image_surface_get_data(page);
  const int stride = cairo_image_surface_get_stride(page);
  const int count = down ? height : width;
  if (y < 0 || y >= (down ? width : height)) return {};
  // How dark each pixel of the line is: 255 less its lightest channel.
  std::vector<int> darkness(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int x = down ? y : i;
    const int row = down ? i : y;
    // The page is read as it is, not laid over white as in DarkMask, so its pixels must be 32-bit
    // and opaque.
    const uint32_t p = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(row) * stride)[x];
    darkness[static_cast<size_t>(i)] = 255 - static_cast<int>(std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}));
  }
  constexpr double kMillimetresPerInch = 25.4;
  std::vector<double> marks;
  for (int i = 0; i < count;) {
    if (darkness[static_cast<size_t>(i)] < 255 - kPageDark) {
      ++i;
      continue;
    }
    int end = i;
    while (end < count && darkness[static_cast<size_t>(end)] >= 255 - kPageDark) ++end;
    double weight = 0;
    double moment = 0;
    // One pixel on either side of the run joins the sum, to catch faint edges below the threshold.
    // Two black pixels 50 and 51 between white ones have their centre at 51.0, which at 127 dpi is
    // 10.2 mm.
    for (int k = std::max(0, i - 1); k < std::min(count, end + 1); ++k) {
      weight += darkness[static_cast<size_t>(k)];
      moment += darkness[static_cast<size_t>(k)] * (k + 0.5);
    }
    marks.push_back(moment / weight / dpi * kMillimetresPerInch);
    i = end;
  }
  return marks;
}

}  // namespace testing_support
