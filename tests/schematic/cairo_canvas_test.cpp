#include "schematic/cairo_canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/format.h"
#include "schematic/context.h"
#include "schematic/glyph_stamps.h"
#include "schematic/shape_stamps.h"
#include "schematic/word_lists.h"
#include "tests/schematic/spaced_text_steps.h"
#include "tests/common/png_compare.h"
#include "tests/common/test_fonts.h"

namespace {

LogFont Font(int32_t height, std::wstring_view face = DefaultFontFace) {
  LogFont f;
  f.lfHeight = height;
  f.lfWeight = 400;
  f.SetFaceName(face);
  return f;
}

// 0xRRGGBB of a pixel of an RGB24 image.
uint32_t PixelAt(cairo_surface_t* image, int x, int y) {
  const unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
  return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}

// How many pixels of two RGB24 images of width x height differ.
int DifferingPixels(cairo_surface_t* a, cairo_surface_t* b, int width, int height) {
  int differing = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) differing += PixelAt(a, x, y) != PixelAt(b, x, y);
  }
  return differing;
}

// A 200 x 100 image of noise from `seed`, and a context drawing on it
// (through a subsurface of the whole image when `cairoOnly`: no image to
// write into, so that cairo draws everything).
struct NoiseImage {
  NoiseImage(uint32_t seed, bool cairoOnly = false) : canvas(CairoCanvas::CreateImage(200, 100)) {
    cairo_surface_t* surface = canvas->Image();
    std::mt19937 noise(seed);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int i = 0; i < cairo_image_surface_get_stride(surface) * 100; ++i) data[i] = noise() & 0xFF;
    cairo_surface_mark_dirty(surface);
    cairo_surface_t* whole = cairoOnly ? cairo_surface_create_for_rectangle(surface, 0, 0, 200, 100) : nullptr;
    cr = cairo_create(whole ? whole : surface);
    if (whole) cairo_surface_destroy(whole);
  }
  NoiseImage(const NoiseImage&) = delete;
  ~NoiseImage() { cairo_destroy(cr); }
  std::unique_ptr<CairoCanvas> canvas;
  cairo_t* cr;
};

class CairoCanvasTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing_support::PinTestFonts(); }

  void ExpectGolden(const std::string& name) {
    EXPECT_EQ(testing_support::ComparePngWithGolden(
                  canvas->Image(), std::string(KESTROLIN_FIXTURES_DIR) + "/context/" + name),
              "");
  }

  std::unique_ptr<CairoCanvas> canvas = CairoCanvas::CreateImage(240, 160);
};

TEST_F(CairoCanvasTest, LinesCoverTheirPixels) {
  {
    CContext cx(canvas.get(), ViewTransform{}, nullptr);
    cx.SelectPenEx(0, 1, 0x0000FF, 0, 0, 0);
    cx.MoveTo({10, 10});
    cx.LineTo({20, 10});
  }
  cairo_surface_t* image = canvas->Image();
  for (int x = 11; x < 20; ++x) EXPECT_EQ(PixelAt(image, x, 10), 0xFF0000u) << x;
  EXPECT_EQ(PixelAt(image, 15, 9), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(image, 15, 11), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(image, 9, 10), 0xFFFFFFu);
}

TEST_F(CairoCanvasTest, ShapesFillTheirBoxWithoutRightAndBottomEdges) {
  {
    CContext cx(canvas.get(), ViewTransform{}, nullptr);
    cx.SelectPenEx(0, 1, 0, 0, 0, 0);
    cx.SelectBrushCached(0x00FF00, 0);
    cx.Rectangle({10, 10, 20, 16});
  }
  cairo_surface_t* image = canvas->Image();
  EXPECT_EQ(PixelAt(image, 15, 10), 0x000000u);  // outline
  EXPECT_EQ(PixelAt(image, 19, 13), 0x000000u);
  EXPECT_EQ(PixelAt(image, 15, 13), 0x00FF00u);  // fill
  EXPECT_EQ(PixelAt(image, 20, 13), 0xFFFFFFu);  // right edge left out
  EXPECT_EQ(PixelAt(image, 15, 16), 0xFFFFFFu);
}

TEST_F(CairoCanvasTest, HatchesAreAnchoredAtTheFirstCorner) {
  for (int32_t left : {10, 13}) {
    canvas = CairoCanvas::CreateImage(240, 160);
    {
      CContext cx(canvas.get(), ViewTransform{}, nullptr);
      cx.SelectPenEx(5, 0, 0, 0, 0, 0);
      cx.SelectBrushCached(0x0000FF, 1);  // horizontal lines
      cx.Rectangle({double(left), double(left), 60, 60});
    }
    cairo_surface_t* image = canvas->Image();
    for (int y = left; y < 59; ++y) {
      EXPECT_EQ(PixelAt(image, 40, y), (y - left) % 8 == 0 ? 0xFF0000u : 0xFFFFFFu) << "left " << left << " y " << y;
    }
  }
}

TEST_F(CairoCanvasTest, ShapesAndPens) {
  {
    ViewTransform t;
    t.zoom = 2;
    CContext cx(canvas.get(), t, nullptr);
    cx.SelectPenEx(0, 1, 0x000000, 0, 0, 0);
    cx.SelectBrushCached(0x80C0FF, 0);
    cx.Rectangle({3, 3, 23, 18});
    cx.SelectPenEx(0, 2, 0x800000, 0, 0, 0);
    cx.SelectBrushCached(0xFFC080, 0);
    cx.Ellipse({28, 3, 48, 18});
    cx.SelectPenEx(0, 1, 0x008000, 0, 0, 0);
    cx.SelectHollowBrush();
    cx.RoundRect({53, 3, 73, 18}, {6, 6});
    for (int32_t fill = 1; fill <= 6; ++fill) {
      cx.SelectPenEx(0, 1, 0x000000, 0, 0, 0);
      cx.SelectBrushCached(0x0000C0, fill);
      const double x = 3 + (fill - 1) * 12.5;
      cx.Rectangle({x, 22, x + 10, 32});
    }
    for (int32_t style = 0; style <= 4; ++style) {
      cx.SelectPenEx(style, 1, 0x000000, 0, 0, 0);
      cx.MoveTo({3, 37 + style * 3.0});
      cx.LineTo({60, 37 + style * 3.0});
    }
    cx.SelectPenEx(0, 1, 0xFF0000, 0, 0, 0);
    cx.Arc({100, 40}, {80, 60});
    cx.Arc({80, 60}, {100, 80});
    const Point curve[] = {{80, 5}, {90, -5}, {100, 25}, {115, 5}};
    cx.PolyBezier(curve, 4);
    const FILLDATA fill{5, 0x00A000};
    cx.SelectPenEx(0, 1, 0x006000, 0, 0, 0);
    cx.Polygon({{70, 40}, {60, 70}, {75, 55}, {90, 75}}, {15, 0}, &fill);
    cx.DrawHotspot({110, 60});
    cx.SetDeviceOffset(-4, 0);
    cx.DrawTracker({5, 60, 40, 75});
  }
  ExpectGolden("shapes.png");
}

TEST_F(CairoCanvasTest, ChineseAndLatinText) {
  {
    ViewTransform t;
    t.zoom = 2;
    CContext cx(canvas.get(), t, nullptr);
    cx.SetBkMode(kBkTransparent);
    cx.SetTextColor(0x000000);
    cx.SelectFont(Font(-10), 3);
    cx.SetTextAlign(kAlignBottom);
    cx.TextOut(3, 15, L"仿真 Kestrolin 电源");
    cx.SetTextColor(0xA00000);
    cx.SelectFont(Font(-8), 0);
    cx.TextOut(112, 75, L"垂直文字");
    cx.SetTextColor(0x0000A0);
    cx.SelectFont(Font(-9), 3);
    cx.DrawSpacedText(L"`R`S`T 复位", {3, 32}, 3);
    cx.SetTextColor(0x000000);
    cx.SelectFont(Font(-6), 3);
    cx.DrawMultiLineText(L"注释文本会自动换行, wrapped note text.", {3, 38, 70, 75});
    cx.DrawTextBox(40, 20, 60, L"右对齐");
  }
  ExpectGolden("text.png");
}

// A thread keeps the paragraphs of notes laid out between paints: an edited
// text, or a target drawn at another scale, shows as it does on a thread
// that never laid it out.
TEST_F(CairoCanvasTest, NoteTextDrawsAsNewAfterEditsAndScaleChanges) {
  struct Step {
    const wchar_t* text;
    double scale;
  };
  const Step steps[] = {
      {L"Cell 1: display and its bus\r\n第二行说明", 1},
      {L"Cell 1: display and its bus\r\n第二行说明", 2},
      {L"Cell 1: display and its bus\r\n第二行说明", 1},
      {L"Cell 12: edited\r\n第二行", 1},
  };
  auto draw = [](const Step& step) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 240, 120);
    cairo_t* cr = cairo_create(image);
    cairo_scale(cr, step.scale, step.scale);
    {
      CairoCanvas canvas(cr);
      CContext cx(&canvas, ViewTransform{}, nullptr);
      cx.SelectFont(Font(-9), 3);
      cx.DrawMultiLineText(step.text, {3, 3, 110, 55});
    }
    cairo_destroy(cr);
    return image;
  };
  for (const Step& step : steps) {
    cairo_surface_t* kept = draw(step);
    cairo_surface_t* anew = nullptr;
    std::thread([&] { anew = draw(step); }).join();
    EXPECT_EQ(DifferingPixels(kept, anew, 240, 120), 0) << step.scale;
    cairo_surface_destroy(kept);
    cairo_surface_destroy(anew);
  }
}

// A long note is laid out only as far as its box and the image show it: a
// note of hundreds of thousands of characters shows as its first thousands,
// laid out whole, do, wherever the image cuts its box.
TEST_F(CairoCanvasTest, ALongNoteShowsAsItsBeginningDoes) {
  std::wstring beginning;
  while (beginning.size() < 4000) beginning += L"word 中文字 & more\tx\u0301y a-long-word-running-past-the-line\r\n";
  beginning.resize(4000);
  std::wstring whole = beginning;
  while (whole.size() < 300000) whole += L"and on ";
  auto draw = [](const std::wstring& text, int32_t top) {
    auto image = CairoCanvas::CreateImage(240, 120);
    {
      ViewTransform t;
      t.deviceOffsetY = -top;
      CContext cx(image.get(), t, nullptr);
      cx.SelectFont(Font(-9), 3);
      cx.DrawMultiLineText(text.c_str(), {3, 3, 200, 1200});
    }
    image->Flush();
    return image;
  };
  for (const int32_t top : {0, 600, 1080}) {
    const auto shown = draw(whole, top);
    EXPECT_EQ(DifferingPixels(draw(beginning, top)->Image(), shown->Image(), 240, 120), 0) << top;
    EXPECT_NE(DifferingPixels(CairoCanvas::CreateImage(240, 120)->Image(), shown->Image(), 240, 120), 0) << top;
  }
}

// A thread keeps the advances of spaced texts between paints: a text
// edited, another font or another zoom (the same device font among them)
// shows as it does on a thread that never drew it.
TEST_F(CairoCanvasTest, SpacedTextDrawsAsNewAfterEditsFontAndZoomChanges) {
  auto draw = [](const SpacedTextStep& step) {
    auto canvas = CairoCanvas::CreateImage(120, 40);
    {
      ViewTransform t;
      t.zoom = step.zoom;
      CContext cx(canvas.get(), t, nullptr);
      cx.SelectFont(Font(step.height), 3);
      cx.DrawSpacedText(step.text, {5, 20}, 3);
    }
    canvas->Flush();
    return canvas;
  };
  for (const SpacedTextStep& step : kSpacedTextSteps) {
    const auto kept = draw(step);
    std::unique_ptr<CairoCanvas> anew;
    std::thread([&] { anew = draw(step); }).join();
    EXPECT_EQ(DifferingPixels(kept->Image(), anew->Image(), 120, 40), 0)
        << platform::FormatC("%ls at %d, zoom %g", step.text, step.height, step.zoom);
  }
}

// A long spaced text is laid out only where the image can show it: a small
// image showing a stretch from its middle, in every direction, looks as that
// stretch of an image holding the whole text, spaces, marks, overlines and
// Chinese among its characters, in a font drawn narrowed.
TEST_F(CairoCanvasTest, ALongSpacedTextShowsAsTheWholeTextDoesWhereverItIsCut) {
  std::wstring text;
  while (text.size() < 5000) text += L"Ab`C 中文 x\u0301y  `` W";
  constexpr int kLong = 24000;  // the whole text's image, along the text
  constexpr int kAcross = 24;
  constexpr int kShown = 200;   // the small image, along the text
  constexpr int kCut = 12000;   // where the small image starts along the text
  constexpr double kZoom = 0.5;
  LogFont narrowed = Font(-14);
  narrowed.lfWidth = 6;
  for (const int32_t direction : {3, 0, 2, 1}) {
    const bool horizontal = direction >= 2;
    // The text runs across the small image's stretch, far past both its ends.
    const double along = direction == 3 || direction == 1 ? 4000 : kLong - 4000;
    const Point start = horizontal ? Point{along / kZoom, 20 / kZoom} : Point{20 / kZoom, along / kZoom};
    auto draw = [&](int32_t shift, int along) {
      auto image = horizontal ? CairoCanvas::CreateImage(along, kAcross) : CairoCanvas::CreateImage(kAcross, along);
      ViewTransform t;
      t.zoom = kZoom;
      (horizontal ? t.deviceOffsetX : t.deviceOffsetY) = -shift;
      {
        CContext cx(image.get(), t, nullptr);
        cx.SelectFont(narrowed, direction);
        cx.DrawSpacedText(text, start, direction);
        const DeviceRect drawn = cx.GetDrawnRect();
        if (along == kLong) {
          EXPECT_LT(horizontal ? drawn.left : drawn.top, kCut - 2000) << direction;
          EXPECT_GT(horizontal ? drawn.right : drawn.bottom, kCut + kShown + 2000) << direction;
        }
      }
      image->Flush();
      return image;
    };
    const auto whole = draw(0, kLong);
    const auto shown = draw(kCut, kShown);
    cairo_surface_t* stretch = horizontal
                                   ? cairo_surface_create_for_rectangle(whole->Image(), kCut, 0, kShown, kAcross)
                                   : cairo_surface_create_for_rectangle(whole->Image(), 0, kCut, kAcross, kShown);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, horizontal ? kShown : kAcross,
                                                       horizontal ? kAcross : kShown);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, stretch, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(copy);
    EXPECT_EQ(DifferingPixels(copy, shown->Image(), horizontal ? kShown : kAcross, horizontal ? kAcross : kShown), 0)
        << direction;
    cairo_surface_destroy(copy);
    cairo_surface_destroy(stretch);
  }
}

// Rectangles wait to be filled and outlined with the others of their style;
// the image is the one drawing each at once gives, whether the boxes lie
// apart, touch, overlap, or come column by column.
TEST_F(CairoCanvasTest, RectanglesDrawnTogetherPaintAsOneByOne) {
  struct Case {
    const char* name;
    int pitch;
    int size;
    int penStyle;  // 5: no pen
    int penWidth;
    int rop;
    bool byColumn;
  };
  const Case cases[] = {
      {"apart", 5, 4, 0, 1, kRopCopyPen, false},   {"touching", 4, 4, 0, 1, kRopCopyPen, false},
      {"overlapping", 3, 5, 0, 1, kRopCopyPen, false}, {"thick pens", 7, 4, 0, 3, kRopCopyPen, false},
      {"no pen", 3, 3, 5, 1, kRopCopyPen, false},  {"by column", 5, 4, 0, 1, kRopCopyPen, true},
      {"inverting", 3, 4, 0, 1, kRopNot, false},   {"one-pixel dots", 1, 1, 0, 1, kRopNot, false},
  };
  for (const Case& c : cases) {
    const auto together = CairoCanvas::CreateImage(90, 60);
    const auto oneByOne = CairoCanvas::CreateImage(90, 60);
    for (CairoCanvas* target : {together.get(), oneByOne.get()}) {
      CContext cx(target, ViewTransform{}, nullptr);
      cx.SetROP2(c.rop);
      for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 16; ++j) {
          const int row = c.byColumn ? j % 10 : i;
          const int column = c.byColumn ? i + j / 10 * 10 : j;
          const int shade = (row * 7 + column * 3) % 3;
          cx.SelectPenEx(c.penStyle, c.penWidth, 0x400000 * shade, 0, 0, 0);
          cx.SelectBrushCached(0x00A000 + 0x30 * shade, 0);
          const double x = 2 + column * c.pitch;
          const double y = 2 + row * c.pitch;
          cx.Rectangle({x, y, x + c.size, y + c.size});
          if (target == oneByOne.get()) target->Flush();
        }
      }
    }
    EXPECT_EQ(DifferingPixels(together->Image(), oneByOne->Image(), 90, 60), 0) << c.name;
  }
}

// How a context is set up before a canvas draws on it: clipped to a box of
// the image, then moved by (dx, dy).
struct ContextSetup {
  bool clipped = false;
  double dx = 0;
  double dy = 0;
};

// The pixels of a white 90 x 60 image after `draw` drew on a canvas over
// it, set up as `setup` says; `throughSubsurface`: over a subsurface of the
// whole image, which is no image to write into, so that cairo draws it all.
std::vector<uint32_t> Drawn(const std::function<void(CContext&)>& draw, const ContextSetup& setup,
                            bool throughSubsurface) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 90, 60);
  cairo_surface_t* whole = cairo_surface_create_for_rectangle(image, 0, 0, 90, 60);
  cairo_t* cr = cairo_create(throughSubsurface ? whole : image);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  if (setup.clipped) {
    cairo_rectangle(cr, 7, 5, 60, 33);
    cairo_clip(cr);
  }
  cairo_translate(cr, setup.dx, setup.dy);
  {
    CairoCanvas canvas(cr);
    CContext context(&canvas, ViewTransform{}, nullptr);
    draw(context);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(whole);
  cairo_surface_flush(image);
  std::vector<uint32_t> pixels;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 90; ++x) pixels.push_back(PixelAt(image, x, y));
  }
  cairo_surface_destroy(image);
  return pixels;
}

// Dots written straight into an image's pixels look exactly as cairo draws
// them: boxes of every small size (one pixel wide or high among them),
// outlined or not, filled or hollow, apart or overlapping, between boxes
// cairo draws, on a clipped or shifted context too.
TEST_F(CairoCanvasTest, RectanglesWrittenIntoAnImageLookAsCairoDrawsThem) {
  struct Case {
    const char* name;
    int penStyle;  // 5: no pen
    bool hollow;
    bool sameColours;
    int pitch;
    ContextSetup setup;
  };
  const Case cases[] = {
      {"outlined", 0, false, false, 7, {}},
      {"one colour", 0, false, true, 7, {}},
      {"hollow", 0, true, false, 7, {}},
      {"no pen", 5, false, false, 7, {}},
      {"overlapping", 0, false, false, 2, {}},
      {"clipped", 0, false, false, 7, {true, 0, 0}},
      {"shifted", 0, false, false, 7, {false, 3, -2}},
      {"half shifted", 0, false, false, 7, {false, 0.5, 0}},
  };
  for (const Case& c : cases) {
    const auto draw = [&](CContext& cx) {
      for (int i = 0; i < 80; ++i) {
        const int width = i % 5;
        const int height = i / 5 % 4;
        const double x = 2 + i % 10 * (c.pitch + 1);
        const double y = 2 + i / 10 * c.pitch;
        const COLORREF pen = (0x1F3B57u * static_cast<uint32_t>(i)) & 0xFFFFFF;
        // Inverting boxes wait to be drawn together, as cairo's.
        cx.SetROP2(i % 7 == 6 ? kRopNot : kRopCopyPen);
        cx.SelectPenEx(c.penStyle, 1, pen, 0, 0, 0);
        if (c.hollow) {
          cx.SelectHollowBrush();
        } else {
          cx.SelectBrushCached(c.sameColours ? pen : 0x00A000 + 0x30 * (i % 4), 0);
        }
        cx.Rectangle({x, y, x + width, y + height});
      }
    };
    EXPECT_EQ(Drawn(draw, c.setup, false), Drawn(draw, c.setup, true)) << c.name;
  }
}

// Rows two pixels long written over 2,700 pairs of grey levels look as
// cairo draws them.
TEST_F(CairoCanvasTest, RowsOverGreysLookAsCairoDrawsThem) {
  const auto draw = [](CContext& cx) {
    cx.SelectPenEx(5, 1, 0, 0, 0, 0);
    for (int row = 0; row < 60; ++row) {
      cx.SelectBrushCached(0x010101u * static_cast<uint32_t>(row * 67 % 256), 0);
      cx.Rectangle({0, static_cast<double>(row), 91, row + 2.0});
    }
    for (int row = 0; row < 60; ++row) {
      for (int k = 0; k < 45; ++k) {
        const COLORREF grey = 0x010101u * static_cast<uint32_t>((k * 37 + row * 11) % 256);
        cx.SelectPenEx(0, 1, grey, 0, 0, 0);
        cx.SelectBrushCached(grey, 0);
        cx.Rectangle({2.0 * k, static_cast<double>(row), 2.0 * k + 2, row + 1.0});
      }
    }
  };
  EXPECT_EQ(Drawn(draw, {}, false), Drawn(draw, {}, true));
}

// Ellipses and rounded rectangles drawn again are blended from the coverage
// kept when they were drawn before: over a background of noise, pixel for
// pixel as cairo fills and strokes them anew, with whole and partial
// coverage, pens thin and thick, with or without fill, inside the image or
// cut by its edge or by a clip (drawn anew then), in colours whose channels
// are all 0 or 255 and in others. A shape with fill and outline is kept the
// second time and blended the third.
TEST_F(CairoCanvasTest, ShapesDrawnAgainPaintAsDrawnAnew) {
  struct Case {
    const char* name;
    bool ellipse;
    WorldRect box;
    Point corner;
    int penStyle;  // 5: no pen
    int penWidth;
    bool filled;
  };
  const Case cases[] = {
      {"note frame", false, {20, 10, 180, 60}, {20, 20}, 0, 1, true},
      {"junction dot", true, {30, 30, 37, 37}, {}, 0, 1, true},
      {"thick ring", true, {12, 8, 75, 51}, {}, 0, 3, false},
      {"wide pen, large corners", false, {40, 20, 101, 60}, {90, 70}, 0, 5, true},
      {"square corners", false, {40, 20, 101, 60}, {0, 0}, 0, 2, true},
      {"no pen", true, {10, 10, 41, 33}, {}, 5, 1, true},
      {"two pixels", true, {50, 50, 52, 52}, {}, 0, 1, true},
      {"cut by the edge", false, {150, 50, 230, 90}, {16, 16}, 0, 1, true},
  };
  const std::pair<COLORREF, COLORREF> colours[] = {{0x3060C0, 0x80FFE0}, {0x0000FF, 0xFFFFFF}, {0x000000, 0xFF00FF}};
  std::mt19937 noise(7);
  for (const Case& c : cases) {
    for (const auto& [pen, brush] : colours) {
      const bool clipped = pen == 0;
      ShapeStamps::ThreadShared().Clear();
      const uint32_t seed = noise();
      // The first is drawn anew, the next from the stamps made of it.
      NoiseImage images[] = {NoiseImage(seed), NoiseImage(seed), NoiseImage(seed)};
      for (NoiseImage& image : images) {
        if (clipped) {
          cairo_rectangle(image.cr, 25, 15, 150, 35);
          cairo_clip(image.cr);
        }
        CairoCanvas canvas(image.cr);
        CContext cx(&canvas, ViewTransform{}, nullptr);
        cx.SelectPenEx(c.penStyle, c.penWidth, pen, 0, 0, 0);
        if (c.filled)
          cx.SelectBrushCached(brush, 0);
        else
          cx.SelectHollowBrush();
        if (c.ellipse)
          cx.Ellipse(c.box);
        else
          cx.RoundRect(c.box, c.corner);
      }
      EXPECT_GT(ShapeStamps::ThreadShared().stamps(), 0u) << c.name;
      for (int k : {1, 2}) {
        EXPECT_EQ(DifferingPixels(images[0].canvas->Image(), images[k].canvas->Image(), 200, 100), 0)
            << c.name << (clipped ? ", clipped" : "") << ", pen " << std::hex << pen << ", draw " << k;
      }
    }
  }
}

// Lines of one pen drawn one after another are filled as whole pixels when
// each is thin and horizontal or vertical, and blended from the coverage
// kept when the same lines were drawn before otherwise; rectangles outlined
// thin and filled solid (or not at all) are written as whole pixels: pixel
// for pixel as cairo strokes and fills them.
TEST_F(CairoCanvasTest, LinesAndBoxesPaintAsCairoDrawsThem) {
  struct Case {
    const char* name;
    int penStyle;  // 5: no pen
    int penWidth;
    int fill;  // -1: hollow
    std::vector<Point> path;  // a line from each point to the next
    std::vector<WorldRect> boxes;
  };
  const Case cases[] = {
      {"wires", 0, 1, -1, {{10, 10}, {60, 10}, {60, 40}, {20, 40}, {20, 5}, {40, 5}}, {}},
      {"clock pin", 0, 1, -1, {{30, 10}, {30, 30}, {45, 20}, {30, 10}, {10, 10}}, {}},
      {"thick", 0, 3, -1, {{10, 30}, {70, 30}, {40, 5}, {40, 38}}, {}},
      {"off the image", 0, 1, -1, {{150, 20}, {260, 20}, {260, 30}}, {}},
      {"diagonal off the image", 0, 1, -1, {{150, 20}, {230, 40}}, {}},
      {"filled boxes", 0, 1, 0, {}, {{10, 10, 40, 30}, {50, 10, 52, 12}, {190, 40, 230, 50}}},
      {"one pixel box", 0, 1, 0, {}, {{60, 10, 61, 11}}},
      {"hollow boxes", 0, 1, -1, {}, {{10, 10, 40, 30}, {50, 10, 53, 13}}},
      {"boxes without a pen", 5, 1, 0, {}, {{10, 10, 40, 30}, {50, 10, 51, 11}}},
      {"thick boxes", 0, 2, 0, {}, {{10, 10, 40, 30}}},
  };
  std::mt19937 noise(11);
  for (const Case& c : cases) {
    ShapeStamps::ThreadShared().Clear();
    const uint32_t seed = noise();
    // Cairo's drawing, then the figure drawn anew, then again.
    NoiseImage images[] = {NoiseImage(seed, true), NoiseImage(seed), NoiseImage(seed)};
    for (NoiseImage& image : images) {
      {
        CairoCanvas canvas(image.cr);
        CContext cx(&canvas, ViewTransform{}, nullptr);
        cx.SelectPenEx(c.penStyle, c.penWidth, 0x2080F0, 0, 0, 0);
        if (c.fill < 0)
          cx.SelectHollowBrush();
        else
          cx.SelectBrushCached(0x40C020, c.fill);
        if (!c.path.empty()) cx.MoveTo(c.path.front());
        for (const Point& p : c.path) cx.LineTo(p);
        for (const WorldRect& box : c.boxes) cx.Rectangle(box);
      }
    }
    for (int k : {1, 2}) {
      EXPECT_EQ(DifferingPixels(images[0].canvas->Image(), images[k].canvas->Image(), 200, 100), 0)
          << c.name << (k == 1 ? " anew" : " again");
    }
  }
}

// Text shown on an image is blended glyph by glyph as cairo shows it: texts
// of two colours and fonts between lines and boxes, in black, white and
// colours of channels 0 or 255, texts over each other
// (cairo shows their glyphs together through a mask), tight letters,
// stretched, turned and boxed texts, paragraphs in their boxes, texts cut
// by the clip or the image's edge, on a clipped, shifted or half-shifted
// context, over noise.
TEST_F(CairoCanvasTest, TextOnAnImageLooksAsCairoShowsIt) {
  auto font = [](int32_t height, int32_t width, int32_t escapement) {
    LogFont f = Font(height);
    f.lfWidth = width;
    f.lfEscapement = escapement;
    return f;
  };
  struct Case {
    const char* name;
    ContextSetup setup;
    std::function<void(CContext&)> draw;
  };
  auto text = [](CContext& cx, const LogFont& f, COLORREF colour, double x, double y, const wchar_t* s) {
    cx.SelectFont(f, 3);
    cx.SetTextColor(colour);
    cx.TextOut(x, y, s);
  };
  const Case cases[] = {
      {"colours, lines and boxes",
       {},
       [&](CContext& cx) {
         text(cx, Font(-11), 0x0000C0, 5, 5, L"RS");
         cx.SelectPenEx(0, 1, 0x2080F0, 0, 0, 0);
         cx.MoveTo({5, 20});
         cx.LineTo({60, 20});
         text(cx, Font(-11), 0xC00000, 30, 5, L"D0 17");
         cx.SelectHollowBrush();
         cx.RectangleInclusive({28, 3, 32, 7});
         text(cx, Font(-16), 0xC00000, 5, 25, L"gy\u00e9 \u4e2d");
         text(cx, Font(-11), 0x0000C0, 120, 60, L"NC");
       }},
      {"over each other",
       {},
       [&](CContext& cx) {
         text(cx, Font(-16), 0x206020, 10, 10, L"WAVE");
         text(cx, Font(-16), 0x206020, 12, 11, L"WAVE");
         text(cx, Font(-16), 0x602020, 14, 12, L"WAVE");
       }},
      {"tight letters", {}, [&](CContext& cx) { text(cx, Font(-30), 0x101010, 5, 5, L"AVAWrnffTy"); }},
      {"black, white and pure colours",
       {},
       [&](CContext& cx) {
         text(cx, Font(-11), 0x000000, 5, 5, L"RS D0 NC");
         text(cx, Font(-24), 0xFFFFFF, 5, 20, L"Wide glyphs");
         text(cx, Font(-11), 0x0000FF, 5, 50, L"N11");
         text(cx, Font(-16), 0xFFFF00, 60, 50, L"5V supply");
       }},
      {"stretched and turned",
       {},
       [&](CContext& cx) {
         text(cx, font(-13, 9, 0), 0x8000A0, 5, 5, L"Backlight blue");
         text(cx, font(-13, 0, 900), 0x0060A0, 150, 90, L"LCD1");
         text(cx, font(-13, 5, 450), 0xA06000, 100, 90, L"5V");
       }},
      {"paragraphs",
       {},
       [&](CContext& cx) {
         cx.SelectFont(Font(-13), 3);
         cx.SetTextColor(0x004080);
         cx.DrawMultiLineText(L"Cell 12: display and its bus, wrapped\tin its box", {4, 4, 90, 40});
         cx.SelectFont(font(-13, 8, 0), 3);
         cx.DrawMultiLineText(L"Stretched text and &underlined", {100, 10, 190, 90});
         cx.SelectFont(Font(-20), 3);
         cx.DrawMultiLineText(L"Cut short", {10, 50, 60, 62});
       }},
      {"boxed", {}, [&](CContext& cx) {
         cx.SetBkMode(kBkOpaque);
         text(cx, Font(-13), 0x000080, 20, 20, L"U1 5V supply");
       }},
      {"cut by the image", {}, [&](CContext& cx) { text(cx, Font(-20), 0x800000, 170, 85, L"EDGE"); }},
      {"centred across the image's edge",
       {},
       [&](CContext& cx) {
         // Glyphs at negative half pixels: cairo rounds them up.
         cx.SetTextAlign(kAlignCenter | kAlignTop);
         for (int i = 0; i < 12; ++i) {
           const std::wstring is(1 + i % 3, L'i');
           text(cx, Font(-12 - i / 3), i % 2 ? 0x000080 : 0x008000, 2, 2 + 8 * i, is.c_str());
         }
       }},
      {"clipped and shifted",
       {true, 3, -2},
       [&](CContext& cx) {
         text(cx, Font(-13), 0x000080, 0, 0, L"cut at the corner");
         text(cx, Font(-13), 0x800000, 20, 20, L"inside");
       }},
      {"half-shifted", {false, 0.5, 0}, [&](CContext& cx) { text(cx, Font(-13), 0x000080, 10, 10, L"half"); }},
  };
  GlyphStamps::ThreadShared().Clear();
  std::mt19937 noise(13);
  for (const Case& c : cases) {
    const uint32_t seed = noise();
    // Cairo's drawing, then the text blended anew, then again.
    NoiseImage images[] = {NoiseImage(seed, true), NoiseImage(seed), NoiseImage(seed)};
    for (NoiseImage& image : images) {
      if (c.setup.clipped) {
        cairo_rectangle(image.cr, 7, 5, 60, 33);
        cairo_clip(image.cr);
      }
      cairo_translate(image.cr, c.setup.dx, c.setup.dy);
      CairoCanvas canvas(image.cr);
      CContext cx(&canvas, ViewTransform{}, nullptr);
      cx.SetBkMode(kBkTransparent);
      cx.SetTextAlign(kAlignTop);
      c.draw(cx);
    }
    for (int k : {1, 2}) {
      EXPECT_EQ(DifferingPixels(images[0].canvas->Image(), images[k].canvas->Image(), 200, 100), 0)
          << c.name << (k == 1 ? " anew" : " again");
    }
  }
  // Every glyph was blended from its stamp where it could be.
  EXPECT_GT(GlyphStamps::ThreadShared().glyphs(), 20u);
  EXPECT_EQ(GlyphStamps::ThreadShared().refused(), 0u);
}

// Boxes one, two and three pixels wide and high, pixel by pixel: with a pen
// a box covers its pixels (those of a thin pen's outline in the pen colour,
// the others in the brush colour) and a wider pen's outline grows out of
// it; without a pen the brush fills one pixel less each way. A box one pixel
// wide or high is all outline, whatever its shape.
TEST_F(CairoCanvasTest, SmallBoxesCoverTheirPixels) {
  constexpr COLORREF kPenColour = 0x800080;  // the same as 0xRRGGBB
  constexpr COLORREF kBrushColour = 0x00A000;
  enum class Shape { kRectangle, kEllipse, kRoundRect };
  struct Case {
    const char* name;
    CanvasPen pen;
    CanvasBrush brush;
    int rop;
    Shape shape;
  };
  const CanvasPen thin{true, 1, kPenColour, {}, false};
  const CanvasPen wide{true, 3, kPenColour, {}, false};
  const CanvasPen none{false, 1, 0, {}, false};
  const CanvasPen stock{true, 1, kPenColour, {}, true};
  const CanvasBrush solid{CanvasBrush::Kind::kSolid, kBrushColour, 0};
  const CanvasBrush hollow{CanvasBrush::Kind::kHollow, 0, 0};
  const Case cases[] = {
      {"thin pen", thin, solid, kRopCopyPen, Shape::kRectangle},
      {"stock pen", stock, solid, kRopCopyPen, Shape::kRectangle},
      {"hatched brush", thin, {CanvasBrush::Kind::kHatch, kBrushColour, 4}, kRopCopyPen, Shape::kRectangle},
      {"wide pen", wide, solid, kRopCopyPen, Shape::kRectangle},
      {"no pen", none, solid, kRopCopyPen, Shape::kRectangle},
      {"thin pen xor", thin, hollow, kRopXorPen, Shape::kRectangle},
      {"wide pen xor", wide, hollow, kRopXorPen, Shape::kRectangle},
      {"no pen xor", none, solid, kRopXorPen, Shape::kRectangle},
      {"ellipse", thin, solid, kRopCopyPen, Shape::kEllipse},
      {"round rect xor", stock, hollow, kRopXorPen, Shape::kRoundRect},
  };
  for (const Case& c : cases) {
    // Only flat boxes show the shape, pen and brush alike: wide pens round
    // the corners of boxes with an inside, curves are no boxes and hatches
    // leave holes.
    auto shown = [&](int width, int height) {
      return width == 1 || height == 1 ||
             (c.shape == Shape::kRectangle && c.pen.width == 1 && c.brush.kind != CanvasBrush::Kind::kHatch);
    };
    canvas = CairoCanvas::CreateImage(40, 40);
    canvas->SelectPen(c.pen);
    canvas->SelectBrush(c.brush);
    canvas->SetROP2(c.rop);
    for (int width = 1; width <= 3; ++width) {
      for (int height = 1; height <= 3; ++height) {
        if (!shown(width, height)) continue;
        const DeviceRect box{width * 10, height * 10, width * 11, height * 10 + height};
        if (c.shape == Shape::kEllipse)
          canvas->Ellipse(box);
        else if (c.shape == Shape::kRoundRect)
          canvas->RoundRect(box, 2, 2);
        else
          canvas->Rectangle(box);
      }
    }
    auto painted = [&](COLORREF colour) { return c.rop == kRopXorPen ? ~colour & 0xFFFFFFu : colour; };
    auto expected = [&](int x, int y) -> uint32_t {
      for (int width = 1; width <= 3; ++width) {
        for (int height = 1; height <= 3; ++height) {
          if (!shown(width, height)) continue;
          const int left = width * 10, top = height * 10, right = left + width, bottom = top + height;
          if (!c.pen.visible) {
            if (x >= left && x < right - 1 && y >= top && y < bottom - 1) return painted(kBrushColour);
            continue;
          }
          const int grow = (c.pen.width - 1) / 2;
          if (x < left - grow || x >= right + grow || y < top - grow || y >= bottom + grow) continue;
          const bool inside = x > left + grow && x < right - 1 - grow && y > top + grow && y < bottom - 1 - grow;
          if (!inside) return painted(kPenColour);
          return c.brush.kind == CanvasBrush::Kind::kHollow ? 0xFFFFFF : painted(kBrushColour);
        }
      }
      return 0xFFFFFF;
    };
    cairo_surface_t* image = canvas->Image();
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) ASSERT_EQ(PixelAt(image, x, y), expected(x, y)) << c.name << " at " << x << "," << y;
    }
  }
}

// Texts wait to be shown together; whatever is drawn after them still lies
// above them.
TEST_F(CairoCanvasTest, WhatIsDrawnAfterTextLiesAboveIt) {
  {
    CContext cx(canvas.get(), ViewTransform{}, nullptr);
    cx.SetBkMode(kBkTransparent);
    cx.SelectFont(Font(-20), 3);
    cx.SetTextAlign(kAlignTop);
    cx.SetTextColor(0x0000FF);
    cx.TextOut(10, 10, L"HHHH");
    cx.SetTextColor(0xFF0000);
    cx.TextOut(10, 60, L"HHHH");
    cx.SelectPenEx(5, 1, 0, 0, 0, 0);
    cx.SelectBrushCached(0x00FF00, 0);
    cx.Rectangle({0, 0, 120, 40});
  }
  cairo_surface_t* image = canvas->Image();
  int blue = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 110; ++x) {
      const uint32_t pixel = PixelAt(image, x, y);
      if (y < 38) {
        EXPECT_EQ(pixel, 0x00FF00u) << x << "," << y;
      }
      blue += pixel == 0x0000FFu;
    }
  }
  EXPECT_GT(blue, 20);
}

TEST_F(CairoCanvasTest, TextOfJoiningScriptsAndMarksIsShaped) {
  {
    CContext cx(canvas.get(), ViewTransform{}, nullptr);
    cx.SelectFont(Font(-20), 3);
    cx.SetTextAlign(kAlignTop);
    cx.TextOut(10, 10, L"e\u0301 \u0633\u0644\u0627\u0645");
    cx.DrawSpacedText(L"`e\u0301\u0633\u0644", {10, 80}, 3);
  }
  cairo_surface_t* image = canvas->Image();
  int inked = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 120; ++x) inked += PixelAt(image, x, y) != 0xFFFFFFu;
  }
  EXPECT_GT(inked, 100);
}

TEST_F(CairoCanvasTest, PangoMeasuresChineseAtTheEmSize) {
  std::unique_ptr<CanvasFont> font = canvas->CreateFont(Font(-20));
  canvas->SelectFont(font.get());
  EXPECT_EQ(canvas->CharWidth(L'中'), 20);
  const DeviceSize extent = canvas->TextExtent(L"中文");
  EXPECT_EQ(extent.cx, 40);
  EXPECT_GE(extent.cy, 20);
  EXPECT_LE(extent.cy, 30);
  EXPECT_EQ(canvas->TextExtent(L"").cx, 0);
  EXPECT_EQ(canvas->TextExtent(L"").cy, extent.cy);
}

TEST_F(CairoCanvasTest, PositiveHeightsAreCellHeights) {
  std::unique_ptr<CanvasFont> font = canvas->CreateFont(Font(30));
  canvas->SelectFont(font.get());
  EXPECT_NEAR(canvas->TextExtent(L"A").cy, 30, 1);
}

TEST_F(CairoCanvasTest, OddInputDrawsSafely) {
  {
    ViewTransform t;
    t.zoom = 0.05;  // every dash truncates to zero
    CContext cx(canvas.get(), t, nullptr);
    cx.SelectPenEx(1, 1, 0, 0, 0, 0);
    cx.SelectBrushCached(0, 99);
    cx.Ellipse({0, 0, 0, 0});
    cx.Arc({0, 0}, {0, 0});
    cx.RoundRect({0, 0, 0, 0}, {-5, 1e12});
    cx.Polygon({}, {0, 0}, nullptr);
    cx.SelectPenEx(7, -4, 0, 0, 0, 0);
    cx.SelectFont(Font(-2000000000), 3);
    cx.SetZoom(4);
    cx.TextOut(0, 0, std::wstring{wchar_t(0xD800), L'\0', wchar_t(0x110000), L'x'}.c_str());
    cx.DrawSpacedText(std::wstring{wchar_t(0xDFFF), L'\0', L'x'}, {0, 0}, 3);
    cx.SelectFont(Font(-10), 3);
    cx.SetZoom(1);
    cx.DrawMultiLineText(L"x", {10, 10, 0, 0});
    cx.SelectPenEx(0, 1, 0x0000FF, 0, 0, 0);
    cx.MoveTo({100, 100});
    cx.LineTo({110, 100});
  }
  EXPECT_EQ(PixelAt(canvas->Image(), 105, 100), 0xFF0000u);
}

}  // namespace
