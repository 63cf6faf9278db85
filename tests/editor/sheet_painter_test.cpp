#include "editor/sheet_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "editor/view_navigator.h"
#include "schematic/cairo_canvas.h"
#include "schematic/context.h"
#include "schematic/drawing_object.h"
#include "tests/common/png_compare.h"
#include "tests/common/test_fonts.h"

namespace {

const std::string kFixtures = KESTROLIN_FIXTURES_DIR "/editor/";

std::unique_ptr<CKestrolinMultiDoc> OpenFixture() {
  testing_support::PinTestFonts();
  auto design = std::make_unique<CKestrolinMultiDoc>();
  if (!design->OnOpenDocument(L"" KESTROLIN_FIXTURES_DIR "/editor/view_sheet.dsn")) return nullptr;
  return design;
}

uint32_t PixelAt(cairo_surface_t* image, int x, int y) {
  cairo_surface_flush(image);
  const unsigned char* row = cairo_image_surface_get_data(image) +
                             static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(image);
  return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}

// Paints the sheet as a view of `width` x `height` pixels does, its origin
// clamped for that window.
std::unique_ptr<CairoCanvas> Paint(CKestrolinDoc& sheet, int width, int height, double zoom,
                                   Point origin) {
  ViewTransform& t = sheet.viewTransform;
  t.zoom = zoom;
  CViewNavigator navigator;
  navigator.SetViewOrigin(t, {width, height, sheet.settings.width, sheet.settings.height},
                          origin.x, origin.y, true);
  auto canvas = CairoCanvas::CreateImage(width, height);
  {
    CContext context(canvas.get(), t, nullptr);
    PaintSheet(context, sheet, {width, height, 1, false, {}});
  }
  canvas->Flush();
  return canvas;
}

TEST(SheetPainter, PaintsPageStripsGridAndObjectsLikeTheGolden) {
  const auto design = OpenFixture();
  ASSERT_NE(design, nullptr);
  CKestrolinDoc& sheet = *design->GetActiveSheet();
  ASSERT_EQ(sheet.settings.width, 400);
  // The window is wider than the page and its margins: the origin goes to
  // (-40, -30), showing the off-page colour left of and above the page.
  const auto canvas = Paint(sheet, 520, 400, 1.0, {0, 0});
  EXPECT_DOUBLE_EQ(sheet.viewTransform.originX, -40);
  EXPECT_EQ(PixelAt(canvas->Image(), 10, 10), 0xC0C0C0u);
  EXPECT_EQ(PixelAt(canvas->Image(), 470, 200), 0xC0C0C0u);
  EXPECT_EQ(PixelAt(canvas->Image(), 45, 35), 0xFFFFFFu);
  // A grid dot at the page's (20, 20), none outside the page.
  EXPECT_EQ(PixelAt(canvas->Image(), 60, 50), 0x000000u);
  EXPECT_EQ(PixelAt(canvas->Image(), 20, 50), 0xC0C0C0u);
  EXPECT_EQ(testing_support::ComparePngWithGolden(canvas->Image(), kFixtures + "view_sheet.png"),
            "");
}

TEST(SheetPainter, GridStepIsFiveSpacingsWhenDotsWouldBeTenPixelsApart) {
  const auto design = OpenFixture();
  ASSERT_NE(design, nullptr);
  CKestrolinDoc& sheet = *design->GetActiveSheet();
  sheet.objects.clear();
  sheet.grid.spacing = 1.0;
  struct Row {
    double zoom;
    int x;  // device x of world x = 1 beside the page's corner
    uint32_t colour;
  };
  // At zoom 10 (1.0 x 10 = 10 pixels) only every fifth dot shows.
  const Row rows[] = {{10.0, 10, 0xFFFFFF}, {10.01, 10, 0x000000}};
  for (const Row& row : rows) {
    const auto canvas = Paint(sheet, 200, 200, row.zoom, {0, 0});
    EXPECT_EQ(PixelAt(canvas->Image(), 0, 0), 0x000000u) << row.zoom;
    EXPECT_EQ(PixelAt(canvas->Image(), row.x, 0), row.colour) << row.zoom;
    EXPECT_EQ(PixelAt(canvas->Image(), 50, 0), 0x000000u) << row.zoom;
  }
}

// Dots closer than three pixels would cover the page: the grid of 栅格:1
// (spacing 0.1, every fifth point half a pixel apart at zoom 1) shows none.
TEST(SheetPainter, NoGridDotsCloserThanThreePixels) {
  const auto design = OpenFixture();
  ASSERT_NE(design, nullptr);
  CKestrolinDoc& sheet = *design->GetActiveSheet();
  sheet.objects.clear();
  struct Row {
    double spacing;
    double zoom;
    bool drawn;
  };
  const Row rows[] = {{0.1, 1.0, false}, {0.1, 5.0, false}, {0.1, 6.0, true},
                      {0.58, 1.0, false}, {0.6, 1.0, true}, {1.0, 1.0, true}};
  for (const Row& row : rows) {
    sheet.grid.spacing = row.spacing;
    const auto canvas = Paint(sheet, 100, 100, row.zoom, {0, 0});
    int black = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) black += PixelAt(canvas->Image(), x, y) == 0 ? 1 : 0;
    EXPECT_EQ(black > 0, row.drawn) << row.spacing << " at " << row.zoom;
    EXPECT_LT(black, 100 * 100 / 9 + 100) << row.spacing << " at " << row.zoom;
  }
}

TEST(SheetPainter, NoGridForASpacingOfZeroOrBelow) {
  const auto design = OpenFixture();
  ASSERT_NE(design, nullptr);
  CKestrolinDoc& sheet = *design->GetActiveSheet();
  sheet.objects.clear();
  for (double spacing : {0.0, -5.0}) {
    sheet.grid.spacing = spacing;
    const auto canvas = Paint(sheet, 100, 100, 1.0, {0, 0});
    EXPECT_EQ(PixelAt(canvas->Image(), 0, 0), 0xFFFFFFu) << spacing;
  }
}

TEST(SheetPainter, PrintingLeavesOutBackgroundGridAndOriginMarks) {
  const auto design = OpenFixture();
  ASSERT_NE(design, nullptr);
  CKestrolinDoc& sheet = *design->GetActiveSheet();
  sheet.viewTransform.originX = -40;
  sheet.viewTransform.originY = -30;
  auto canvas = CairoCanvas::CreateImage(100, 100);
  {
    CContext context(canvas.get(), sheet.viewTransform, nullptr);
    PaintSheet(context, sheet, {100, 100, 1, true, {}});
  }
  canvas->Flush();
  // The image stays white where the screen shows the off-page strip.
  EXPECT_EQ(PixelAt(canvas->Image(), 5, 5), 0xFFFFFFu);
}

// Each pixel shows the page's colour where it lies on the page, the
// off-page colour elsewhere, wherever the view lies and at any zoom: views
// across each of the page's edges and corners, and wholly off the page.
TEST(SheetPainter, ThePageColourShowsExactlyOnThePage) {
  const auto design = OpenFixture();
  ASSERT_NE(design, nullptr);
  CKestrolinDoc& sheet = *design->GetActiveSheet();
  sheet.objects.clear();
  sheet.grid.spacing = 0;
  const double w = sheet.settings.width;
  const double h = sheet.settings.height;
  ASSERT_GT(h, 100);
  struct View {
    double zoom;
    Point origin;
  };
  const View views[] = {
      {1, {-40, -30}},    {1, {w - 60, h - 50}},  {1, {-30, h - 20}},     {1, {w - 20, -25}},
      {1, {20, 20}},      {0.7, {-13.3, -7.1}},   {1.5, {w - 33.3, 17.7}}, {1, {w + 10, 10}},
      {1, {10, h + 10}},  {2, {w + 100, h + 100}}, {1, {-200, -150}},
  };
  constexpr int kWidth = 100, kHeight = 80;
  for (const View& v : views) {
    sheet.viewTransform.zoom = v.zoom;
    sheet.viewTransform.originX = v.origin.x;
    sheet.viewTransform.originY = v.origin.y;
    auto canvas = CairoCanvas::CreateImage(kWidth, kHeight);
    {
      CContext context(canvas.get(), sheet.viewTransform, nullptr);
      PaintSheet(context, sheet, {kWidth, kHeight, 1, false, {}});
    }
    canvas->Flush();
    // The device pixel of a world coordinate, rounded half away from zero.
    const auto device = [&](double world, double origin) { return std::lround((world - origin) * v.zoom); };
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const bool onPage = x >= device(0, v.origin.x) && x < device(w, v.origin.x) &&
                            y >= device(0, v.origin.y) && y < device(h, v.origin.y);
        wrong += PixelAt(canvas->Image(), x, y) != (onPage ? 0xFFFFFFu : 0xC0C0C0u);
      }
    }
    EXPECT_EQ(wrong, 0) << "zoom " << v.zoom << ", origin " << v.origin.x << " " << v.origin.y;
  }
}

// The area (x, y, width, height) of the window painted as the view paints
// a damaged area: into an image of the area's size, its corner at (0, 0).
std::unique_ptr<CairoCanvas> PaintArea(CKestrolinDoc& sheet, int clientWidth, int clientHeight,
                                       const DeviceRect& area) {
  auto canvas = CairoCanvas::CreateImage(area.right - area.left, area.bottom - area.top);
  {
    CContext context(canvas.get(), sheet.viewTransform, nullptr);
    context.SetDeviceOffset(-area.left, -area.top);
    PaintSheet(context, sheet, {clientWidth, clientHeight, 1, false, area});
  }
  canvas->Flush();
  return canvas;
}

// Where the area's pixels differ from the whole view's, as "(x, y)"; empty
// when none do.
std::string FirstDifference(cairo_surface_t* whole, cairo_surface_t* part, const DeviceRect& area) {
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (PixelAt(whole, x, y) != PixelAt(part, x - area.left, y - area.top)) {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
  }
  return "";
}

// The device rectangle around where `object` lies, a few pixels wider,
// within a window of 520 x 400 pixels.
DeviceRect AroundObject(const CKestrolinDoc& sheet, const CDrawingObject& object) {
  const DevicePoint a = sheet.viewTransform.MapPoint(object.point1);
  const DevicePoint b = sheet.viewTransform.MapPoint(object.point2);
  return {std::max(std::min(a.x, b.x) - 4, 0), std::max(std::min(a.y, b.y) - 4, 0),
          std::min(std::max(a.x, b.x) + 4, 520), std::min(std::max(a.y, b.y) + 4, 400)};
}

// Each area is painted twice, the second time through the sheet's index;
// then again after an object moved the way an edit moves one, from one
// cell of the index to another, through the index kept current, before the
// whole view is painted to compare with (a whole paint has the index built
// afresh).
TEST(SheetPainter, ADamagedAreaShowsWhatTheWholeViewShowsThere) {
  const auto design = OpenFixture();
  ASSERT_NE(design, nullptr);
  CKestrolinDoc& sheet = *design->GetActiveSheet();
  std::vector<DeviceRect> areas = {
      {60, 50, 140, 110},    // the rectangle's corner and grid dots
      {230, 200, 260, 240},  // the junction of the two wires
      {280, 60, 420, 160},   // the ellipse, the bus and the page's edge
      {0, 0, 520, 40},       // a strip across the top, off the page too
  };
  const auto paintAreas = [&] {
    std::vector<std::unique_ptr<CairoCanvas>> parts;
    for (const DeviceRect& area : areas)
      for (int paint = 0; paint < 2; ++paint) parts.push_back(PaintArea(sheet, 520, 400, area));
    return parts;
  };
  const auto expectSame = [&](CairoCanvas& whole,
                              const std::vector<std::unique_ptr<CairoCanvas>>& parts,
                              const char* when) {
    for (size_t k = 0; k < parts.size(); ++k) {
      const DeviceRect& area = areas[k / 2];
      EXPECT_EQ(FirstDifference(whole.Image(), parts[k]->Image(), area), "")
          << when << ", paint " << k % 2 << ", area " << area.left << " " << area.top;
    }
  };
  const auto before = Paint(sheet, 520, 400, 1.0, {0, 0});
  expectSame(*before, paintAreas(), "before the edit");

  CDrawingObject& ellipse = **std::next(sheet.objects.begin());
  areas.push_back(AroundObject(sheet, ellipse));
  ellipse.Invalidate(1);
  ellipse.Move({-230, 230});
  ellipse.Invalidate(1);
  areas.push_back(AroundObject(sheet, ellipse));
  const auto parts = paintAreas();
  expectSame(*Paint(sheet, 520, 400, 1.0, {0, 0}), parts, "after the edit");
}

}  // namespace
