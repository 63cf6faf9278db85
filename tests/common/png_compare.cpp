/*
 * Compares a rendered image with a golden PNG, pixel by pixel and with some tolerance. ToArgb
 * brings both to one pixel format, ChannelDifference rates each pair of pixels, and the number of
 * pixels beyond the tolerance decides the result. When the golden cannot be read or the images
 * differ, the actual image is saved in the current folder to look at.
 */
#include "tests/common/png_compare.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace testing_support {
namespace {

struct SurfaceDestroy {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;

// The image as 32-bit pixels, whatever its format.
SurfacePtr ToArgb(cairo_surface_t* image) {
  // Both images need the same 32-bit layout because the comparison reads each pixel as one
  // uint32_t; an RGB24 image comes out with full alpha.
  const int w = cairo_image_surface_get_width(image);
  const int h = cairo_image_surface_get_height(image);
  SurfacePtr out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  cairo_t* cr = cairo_create(out.get());
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  // Drawing must be finished before the pixels are read straight from memory.
  cairo_surface_flush(out.get());
  return out;
}

int ChannelDifference(uint32_t a, uint32_t b) {
  int worst = 0;
  // Goes through all four bytes, alpha included: 0xFF102030 against 0xFF104030 gives 0x20, or 32.
  for (int shift = 0; shift < 32; shift += 8) {
    const int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    worst = std::max(worst, d);
  }
  return worst;
}

}  // namespace

std::string ComparePngWithGolden(cairo_surface_t* image, const std::string& goldenPath,
                                 const PngCompareOptions& options) {
  cairo_surface_flush(image);
  const char* update = std::getenv("KESTROLIN_UPDATE_GOLDENS");
  if (update && std::string(update) == "1") {
    return cairo_surface_write_to_png(image, goldenPath.c_str()) == CAIRO_STATUS_SUCCESS
               ? ""
               : "cannot write " + goldenPath;
  }
  const std::string actualPath = std::filesystem::path(goldenPath).stem().string() + ".actual.png";
  SurfacePtr golden(cairo_image_surface_create_from_png(goldenPath.c_str()));
  // Cairo answers a failed load with a surface in an error state, not null, so the status has to
  // be asked.
  if (cairo_surface_status(golden.get()) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_write_to_png(image, actualPath.c_str());
    return "cannot read golden " + goldenPath + " (actual image written to " + actualPath + ")";
  }
  SurfacePtr a = ToArgb(image);
  SurfacePtr b = ToArgb(golden.get());
  const int w = cairo_image_surface_get_width(a.get());
  const int h = cairo_image_surface_get_height(a.get());
  if (w != cairo_image_surface_get_width(b.get()) || h != cairo_image_surface_get_height(b.get())) {
    cairo_surface_write_to_png(image, actualPath.c_str());
    return "size differs from " + goldenPath;
  }
  long different = 0;
  int worst = 0;
  for (int y = 0; y < h; ++y) {
    // The stride counts bytes and may exceed w * 4, so it is applied before the cast to pixels.
    const auto* rowA = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(a.get()) +
                                                         y * cairo_image_surface_get_stride(a.get()));
    const auto* rowB = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b.get()) +
                                                         y * cairo_image_surface_get_stride(b.get()));
    for (int x = 0; x < w; ++x) {
      const int d = ChannelDifference(rowA[x], rowB[x]);
      worst = std::max(worst, d);
      if (d > options.channelTolerance) ++different;
    }
  }
  // With the default fraction of 0.002, a 100 x 100 image may have 20 differing pixels and still
  // match.
  if (different <= options.maxDifferentFraction * w * h) return "";
  cairo_surface_write_to_png(image, actualPath.c_str());
  return std::to_string(different) + " of " + std::to_string(w * h) + " pixels differ from " + goldenPath +
         " (largest channel difference " + std::to_string(worst) + "; actual image written to " + actualPath + ")";
}

}  // namespace testing_support
