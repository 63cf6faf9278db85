/*
 * Tests the symbol preview in two steps: first the zoom and origin computed for a box, then the
 * pixels drawn into an image. The drawing tests measure the area that is not white inside the
 * frame, so they need no reference picture.
 */
#include "library/symbol_preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "library/library_sqlite.h"
#include "library_recording.h"
#include "library_test_support.h"
#include "schematic/cairo_canvas.h"
#include "tests/platform/config_dir.h"

namespace {

// The zoom is the smallest of 1, 0.75 * W / w and 0.75 * H / h, using absolute lengths. For 600 x
// 100 in 400 x 150 these are 1, 0.5 and 1.125, so 0.5.
TEST(PreviewFit, CentresThePartAtThreeQuartersOfTheTighterSide) {
  struct Case {
    double w, h;
    int32_t rot, W, H;
    double zoom, originX, originY;
  };
  // The part reaches from 0 to w, so its centre is w / 2. The origin is that centre less half the
  // visible width, less 1: -300 - 400 - 1 = -701.
  const Case cases[] = {
      // 300 x 100 in 400 x 150: never enlarged beyond zoom 1.
      {-300, -100, 0, 400, 150, 1.0, -1 - 350, -1 - 125},
      // 600 x 100 in 400 x 150: half size, the world seen is 800 x 300.
      {-600, -100, 0, 400, 150, 0.5, -1 - 700, -1 - 200},
      // Rotations 2 and 3 swap the sides.
      {-100, -600, 2, 400, 150, 0.5, -1 - 700, -1 - 200},
      // No symbol: the 75 x 15 stand-in.
      {-75, -15, 0, 100, 100, 1.0, -1 - 87.5, -1 - 57.5},
      // A side of length 0 does not limit the zoom.
      {0, -300, 0, 400, 150, 0.375, -1 - 533, -1 - 350},
      {0, 0, 0, 400, 150, 1.0, -1 - 200, -1 - 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " rot " << c.rot);
    const auto fit = FitPreview(c.w, c.h, c.rot, c.W, c.H);
    ASSERT_TRUE(fit.has_value());
    EXPECT_DOUBLE_EQ(fit->zoom, c.zoom);
    EXPECT_NEAR(fit->origin.x, c.originX, 0.5);
    EXPECT_NEAR(fit->origin.y, c.originY, 0.5);
    EXPECT_EQ(fit->orientation, c.rot);
  }
  // A box with a side of zero or less has no fit at all.
  EXPECT_FALSE(FitPreview(-300, -100, 0, 0, 150).has_value());
  EXPECT_FALSE(FitPreview(-300, -100, 0, 400, -1).has_value());
}

// The box of the pixels that are not white inside the frame.
struct Ink {
  // Starting values that any pixel replaces; right stays -1 when no ink is found.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Ink InkInside(cairo_surface_t* image, int W, int H) {
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  Ink ink;
  // Skipping two pixels on each side keeps the frame out.
  for (int y = 2; y < H - 2; ++y) {
    for (int x = 2; x < W - 2; ++x) {
      const uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
      // The top byte is not colour and is masked off.
      if ((pixel & 0xFFFFFF) == 0xFFFFFF) continue;
      ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x),
             std::max(ink.bottom, y)};
    }
  }
  return ink;
}

TEST(SymbolPreview, DrawsTheBundledLcdCentredInItsBox) {
  library_test::PinFontsForSheets();
  testing_support::ConfigDir config;
  library_test::RecordingHost host;
  CLibrarySQLite library(host);
  ASSERT_TRUE(library.Open(library_test::Wide(std::filesystem::path(KESTROLIN_BIN_DIR) /
                                              "library" / "LCD")));
  LibraryNameRecord* record = nullptr;
  for (auto& [id, set] : library.NameSets) {
    for (LibraryNameRecord& r : set.Records)
      if (r.Name == L"LCD1602") record = &r;
  }
  ASSERT_NE(record, nullptr);
  // The preview is handed only the record, so the record's links to its set must hold first.
  library.RelinkRecords();

  constexpr int W = 400, H = 150;
  auto canvas = CairoCanvas::CreateImage(W, H);
  DrawSymbolPreview(*canvas, {0, 0, W, H}, record, 0);
  cairo_surface_t* image = canvas->Image();
  const unsigned char* data = cairo_image_surface_get_data(image);
  EXPECT_EQ(*reinterpret_cast<const uint32_t*>(data) & 0xFFFFFF, 0u) << "the box's frame";

  const Ink ink = InkInside(image, W, H);
  ASSERT_GE(ink.right, 0) << "nothing drawn";
  const double width = ink.right - ink.left + 1;
  const double height = ink.bottom - ink.top + 1;
  // The tighter side is filled to three quarters, the part centred.
  EXPECT_NEAR(std::max(width / W, height / H), 0.75, 0.04);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, W / 2.0, 4);
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, H / 2.0, 4);
}

TEST(SymbolPreview, WithoutARecordOnlyTheBoxIsDrawn) {
  constexpr int W = 60, H = 40;
  auto canvas = CairoCanvas::CreateImage(W, H);
  DrawSymbolPreview(*canvas, {0, 0, W, H}, nullptr, 0);
  EXPECT_LT(InkInside(canvas->Image(), W, H).right, 0);
}

}  // namespace
