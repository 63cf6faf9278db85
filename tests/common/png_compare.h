// Comparison of rendered images with checked-in PNG goldens.
#pragma once

#include <cairo.h>

#include <string>

namespace testing_support {

struct PngCompareOptions {
  // Two pixels match when no channel differs by more than this.
  int channelTolerance = 48;
  // The images match when at most this fraction of pixels differ.
  double maxDifferentFraction = 0.002;
};

// Compares an image surface with the golden PNG at goldenPath. Returns an
// empty string when they match, else a description of the difference; the
// actual image is then written beside the test binary as <name>.actual.png.
// With KESTROLIN_UPDATE_GOLDENS=1 in the environment the golden is
// rewritten from the image instead, and the comparison passes.
std::string ComparePngWithGolden(cairo_surface_t* image, const std::string& goldenPath,
                                 const PngCompareOptions& options = {});

}  // namespace testing_support
