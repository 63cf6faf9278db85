/*
 * Draws through a CContext onto a RecordingCanvas and checks what reached the canvas, so pens,
 * brushes, mapping and invalidation are tested without a display. The larger tests gather one
 * trace, labelled by Comment calls, and compare it with a golden text at the end. The geometry and
 * window tests read the transform, the drawn rectangle or the logged window calls directly. A
 * context takes its transform at construction, over a given canvas or over a window that supplies
 * one. What is selected through a context is undone when it is destroyed.
 */
#include "schematic/context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/format.h"
#include "schematic/recording_canvas.h"
#include "tests/common/golden_text.h"
#include "tests/schematic/fake_text_metrics.h"

namespace {

using platform::FormatC;

ViewTransform Zoomed(double zoom) {
  ViewTransform t;
  t.zoom = zoom;
  return t;
}

class ContextTrace : public ::testing::Test {
 protected:
  // Compares everything traced since the test began, so it belongs at the end of a test. The
  // comparison yields an empty string on a match; otherwise the failed expectation prints its
  // text.
  void ExpectTrace(const std::string& name) {
    EXPECT_EQ(testing_support::CompareWithGoldenText(canvas.Trace(),
                                                     std::string(KESTROLIN_FIXTURES_DIR) + "/context/" + name),
              "");
  }
  // A horizontal line at height y with whatever pen is selected.
  static void Line(CContext& cx, double y) {
    cx.MoveTo({0, y});
    cx.LineTo({100, y});
  }

  // Must stay above canvas: members are initialised in declaration order, and the canvas is built
  // from the metrics.
  FakeTextMetrics metrics;
  RecordingCanvas canvas{metrics, {0, 0, 800, 600}};
};

TEST_F(ContextTrace, PenStylesAndDashesScaledByZoom) {
  for (double zoom : {1.0, 2.5, 0.1}) {
    canvas.Comment(FormatC("zoom %g", zoom));
    // A new context for each zoom makes its pens afresh, because a cached pen keeps the dashes of
    // the zoom it was made at.
    CContext cx(&canvas, Zoomed(zoom), nullptr);
    for (int32_t style : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1}) {
      canvas.Comment(FormatC("style %d", style));
      cx.SelectPenEx(style, 1, 0x0000FF, 0, 0, 0);
      Line(cx, 10);
    }
  }
  canvas.Comment("a cached pen keeps the dashes it was made with when the zoom changes");
  CContext cx(&canvas, Zoomed(1.0), nullptr);
  cx.SelectPenEx(1, 1, 0, 0, 0, 0);
  cx.SetZoom(2.0);
  // Width 1 is not scaled on screen, so this request equals the first one and finds the cached pen
  // although the zoom is now 2.
  cx.SelectPenEx(1, 1, 0, 0, 0, 0);
  Line(cx, 10);
  ExpectTrace("pen_styles.trace");
}

TEST_F(ContextTrace, ModeColoursMonochromeAndDimming) {
  CContext cx(&canvas, Zoomed(1.0), nullptr);
  const COLORREF selected = 0x00FF00;
  const COLORREF highlight = 0xFF00FF;
  struct Case {
    const char* note;
    int32_t style;
    COLORREF colour;
    int32_t mode;
  };
  // A COLORREF holds blue, green and red from the high byte down. 0x0180FF is red 255, green 128
  // and blue 1; blue halves to 0 in integers, so the sum is 383 and the highlight colour is used,
  // while 0x0081FF reaches 384 and turns black.
  const Case cases[] = {
      {"mode 0 keeps colour and the null style", 5, 0x123456, 0},
      {"mode 1 takes the selection colour; the null style draws solid", 5, 0x123456, 1},
      {"mode 2, dark (255 + 0 + 0/2 < 384): highlight colour", 0, 0x0000FF, 2},
      {"mode 2, 255 + 128 + 1/2 = 383: highlight colour", 0, 0x0180FF, 2},
      {"mode 2, 255 + 129 + 0 = 384: black", 0, 0x0081FF, 2},
      {"mode 2, blue is halved: 0 + 127 + 254/2 = 254: highlight colour", 0, 0xFE7F00, 2},
      {"mode 2, light: black; the null style draws solid", 5, 0xFFFFFF, 2},
      {"mode 3 changes nothing", 2, 0x445566, 3},
  };
  for (const Case& c : cases) {
    canvas.Comment(c.note);
    cx.SelectPenEx(c.style, 1, c.colour, c.mode, selected, highlight);
    Line(cx, 0);
  }
  canvas.Comment("the PENDATA form");
  cx.SelectPen(PENDATA{1, 1, 0x804020}, 0, selected, highlight);
  Line(cx, 0);
  canvas.Comment("dimmed: every channel halved");
  cx.SetDimmed(true);
  // The channels FF, 80 and 41 halve to 127.5, 64 and 32.5, so the two odd ones also fix the
  // rounding in the trace.
  cx.SelectPenEx(0, 1, 0xFF8041, 0, selected, highlight);
  Line(cx, 0);
  cx.SetDimmed(false);
  canvas.Comment("monochrome: pens and text black, whatever the mode");
  cx.SetMonochrome(true);
  EXPECT_TRUE(cx.IsMonochrome());
  cx.SelectPenEx(0, 1, 0x0000FF, 0, selected, highlight);
  Line(cx, 0);
  // Mode 1 would give the green selection colour, so this line shows that monochrome overrides the
  // mode.
  cx.SelectPenEx(0, 1, 0x0000FF, 1, selected, highlight);
  Line(cx, 0);
  cx.SetTextColor(0x00FFFF);
  cx.TextOut(0, 0, L"T");
  ExpectTrace("mode_colours.trace");
}

TEST_F(ContextTrace, WidthsScaleOnlyAboveOneOrWhenPrinting) {
  for (bool printing : {false, true}) {
    canvas.Comment(printing ? "printing at zoom 2.5" : "screen at zoom 2.5");
    CContext cx(&canvas, Zoomed(2.5), nullptr);
    cx.SetPrinting(printing);
    EXPECT_EQ(cx.IsPrinting(), printing);
    // On screen at zoom 2.5, widths 0 and 1 stay as they are, 2 becomes 5, and 3 becomes 7.5
    // before it is cut to whole pixels. When printing, width 1 scales as well.
    for (int32_t width : {0, 1, 2, 3}) {
      canvas.Comment(FormatC("width %d", width));
      cx.SelectPenEx(0, width, 0, 0, 0, 0);
      Line(cx, 0);
    }
  }
  canvas.Comment("screen at zoom 0.3: width 2 truncates to 0");
  CContext cx(&canvas, Zoomed(0.3), nullptr);
  cx.SelectPenEx(0, 2, 0, 0, 0, 0);
  Line(cx, 0);
  ExpectTrace("pen_widths.trace");
}

TEST_F(ContextTrace, BrushesHatchesAndHatchOrigins) {
  CContext cx(&canvas, Zoomed(2.0), nullptr);
  cx.SelectPenEx(0, 1, 0, 0, 0, 0);
  for (int32_t fill = -1; fill <= 7; ++fill) {
    canvas.Comment(FormatC("fill %d", fill));
    cx.SelectBrushCached(0x00FF00, fill);
    cx.Rectangle({5, 5, 25, 15});
  }
  canvas.Comment("the FILLDATA form and the hollow brush");
  cx.SelectBrush(FILLDATA{3, 0x0000FF});
  cx.Rectangle({5, 5, 25, 15});
  cx.SelectHollowBrush();
  cx.Rectangle({5, 5, 25, 15});

  canvas.Comment("hatches start at the first corner, unnormalised; inclusive shapes add a pixel");
  cx.SelectBrushCached(0xFF0000, 6);
  // The first corner (30,20) is the lower right one here, so the hatch starts at device (60,40)
  // and not at the upper left corner (20,10).
  cx.Rectangle({30, 20, 10, 5});
  cx.RectangleInclusive({30, 20, 10, 5});
  cx.Ellipse({11, 12, 31, 22});
  cx.EllipseInclusive({11, 12, 31, 22});
  cx.RoundRect({13, 14, 33, 24}, {4, 3});
  cx.RoundRectInclusive({13, 14, 33, 24}, {4, 3});

  canvas.Comment("a filled polygon anchors its hatch at the leftmost vertex, the topmost of those");
  const FILLDATA fill{4, 0x808080};
  // Three vertices share the smallest x, 10. The smallest y among them is 5, and that vertex
  // occurs twice without affecting the anchor.
  cx.Polygon({{30, 10}, {10, 20}, {10, 5}, {40, 40}, {10, 5}}, {100, 0}, &fill);
  canvas.Comment("two points with a fill, and no fill: open lines");
  cx.Polygon({{0, 0}, {10, 10}}, {0, 0}, &fill);
  cx.Polygon({{0, 0}, {10, 10}, {20, 0}}, {0, 0}, nullptr);

  canvas.Comment("monochrome: white stays white, every other brush is black");
  cx.SetMonochrome(true);
  cx.SelectBrushCached(0xFFFFFF, 0);
  cx.Rectangle({5, 5, 25, 15});
  // One step of blue away from white is enough to turn the brush black: the comparison with white
  // is exact.
  cx.SelectBrushCached(0xFEFFFF, 0);
  cx.Rectangle({5, 5, 25, 15});
  cx.SelectBrushCached(0xFFFFFF, 2);
  cx.Rectangle({5, 5, 25, 15});
  ExpectTrace("brushes.trace");
}

TEST_F(ContextTrace, ArcsAndBeziers) {
  ViewTransform t;
  t.zoom = 2;
  // World 0 maps to (0 + 50) * 2 = 100, which keeps the parts of the curves at negative
  // coordinates on positive device pixels.
  t.originX = -50;
  t.originY = -50;
  {
    CContext cx(&canvas, t, nullptr);
    cx.SelectPenEx(0, 1, 0, 0, 0, 0);
    canvas.Comment("quarter arcs centred on (b.x, a.y)");
    cx.Arc({10, 0}, {0, 10});
    cx.Arc({0, 10}, {10, 0});
    cx.Arc({-10, 0}, {0, -10});
    cx.Arc({0, -10}, {-10, 0});
    // The centre is (5,5) and the half-axes are 20 - 5 = 15 across and 10 - 5 = 5 down, so this
    // arc is elliptic where the four before it are circular.
    cx.Arc({20, 5}, {5, 10});
    const Point curve[] = {{0, 0}, {10, -20}, {20, 20}, {30, 0}, {40, -20}, {50, 20}, {60, 0}};
    // Seven points are two cubic segments, 1 + 2 * 3, joined at (30,0).
    cx.PolyBezier(curve, 7);
  }
  t.flipY = 1;
  t.flipBase = -300;
  {
    CContext cx(&canvas, t, nullptr);
    cx.SelectPenEx(0, 1, 0, 0, 0, 0);
    canvas.Comment("y flipped: the ends of arcs exchange once more");
    cx.Arc({10, 0}, {0, 10});
    cx.Arc({0, -10}, {-10, 0});
    canvas.Comment("y flipped: only the first Bezier segment, as 51 line pieces");
    const Point curve[] = {{0, 0}, {10, -20}, {20, 20}, {30, 0}, {40, -20}, {50, 20}, {60, 0}};
    cx.PolyBezier(curve, 7);
    canvas.Comment("y flipped, fewer than 4 points: a poly-line");
    cx.PolyBezier(curve, 3);
  }
  ExpectTrace("arcs_beziers.trace");
}

TEST_F(ContextTrace, HotspotAndTracker) {
  CContext cx(&canvas, Zoomed(2), nullptr);
  cx.SetROP2(kRopNotXorPen);
  cx.DrawHotspot({10, 20});
  cx.SetZoom(500);
  cx.DrawHotspot({0, 0});
  cx.SetZoom(2);
  cx.DrawTracker({10, 10, 30, 20});
  // An empty rectangle at the origin means that nothing was counted as drawn: hotspots and
  // trackers are left out of it.
  EXPECT_EQ(cx.GetDrawnRect(), (DeviceRect{0, 0, 0, 0}));
  ExpectTrace("hotspot_tracker.trace");
}

TEST(ContextBezier, FlippedCurveIsFiftyOneLineToCallsEndingJustShortOfPointThree) {
  FakeTextMetrics metrics;
  RecordingCanvas canvas(metrics);
  ViewTransform t;
  t.flipY = 1;
  CContext cx(&canvas, t, nullptr);
  // The curve leaves its third point for x = 1000 at a rate of 3 * (1000 - 100) = 2700 per unit of
  // t. Stopping 0.0000004 short of t = 1 therefore gives x of about 999.999, which is cut to 999.
  const Point curve[] = {{0, 0}, {0, -100}, {100, -100}, {1000, 0}};
  cx.PolyBezier(curve, 4);
  std::vector<std::string> lines;
  std::string trace = canvas.Trace();
  for (size_t start = 0, end; (end = trace.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(trace.substr(start, end - start));
  }
  // A fatal check, since front() and back() below are undefined on an empty vector.
  ASSERT_EQ(lines.size(), 51u);
  // The first call goes to the curve's start, t = 0, and has no length, so 51 calls cover 50
  // steps.
  EXPECT_EQ(lines.front().substr(0, 14), "line 0,0 0,0 |");
  // t ends at 0.9999996: the curve stops a pixel before x = 1000.
  EXPECT_NE(lines.back().find(" 999,0 | pen"), std::string::npos) << lines.back();
}

TEST(ContextGeometry, OffsetOriginPlacesSymbolsUnderEveryOrientation) {
  // Each expected origin is the old origin minus pos, (1 - 10, 2 - 20) = (-9, -18), less whatever
  // part of the extent the orientation calls for. Orientation 4 takes the width 4 from x, giving
  // -13; orientation 7 takes the height 6 from x and the width 4 from y, giving (-15, -22).
  struct Case {
    int32_t orientation;
    Point origin;
  };
  // Origin (1, 2), pos (10, 20), extent (4, 6).
  const Case cases[] = {
      {0, {-9, -18}}, {1, {-9, -24}}, {2, {-9, -18}}, {3, {-15, -18}},
      {4, {-13, -18}}, {5, {-13, -24}}, {6, {-9, -22}}, {7, {-15, -22}},
  };
  for (const Case& c : cases) {
    FakeTextMetrics metrics;
    RecordingCanvas canvas(metrics);
    ViewTransform t;
    t.originX = 1;
    t.originY = 2;
    CContext cx(&canvas, t, nullptr);
    const Point previous = cx.OffsetOrigin({10, 20}, {4, 6}, c.orientation);
    EXPECT_EQ(previous.x, 1);
    EXPECT_EQ(previous.y, 2);
    EXPECT_EQ(cx.transform.originX, c.origin.x) << c.orientation;
    EXPECT_EQ(cx.transform.originY, c.origin.y) << c.orientation;
    EXPECT_EQ(cx.transform.orientation, c.orientation);
    // The saved Point carries no orientation, yet restoring must also undo the one that
    // OffsetOrigin set; it is back at 0 afterwards.
    cx.RestoreOrigin(previous);
    EXPECT_EQ(cx.transform.originX, 1);
    EXPECT_EQ(cx.transform.orientation, 0);
  }
}

TEST(ContextGeometry, ScaleSwapsForQuarterTurnsAndOriginKeepsOrientation) {
  FakeTextMetrics metrics;
  RecordingCanvas canvas(metrics);
  CContext cx(&canvas, ViewTransform{}, nullptr);
  // Orientation 6 exchanges the two factors, so 2 and 3 arrive as 3 and 2; orientation 5 below
  // leaves them in place.
  cx.SetScale(6, 2, 3);
  EXPECT_EQ(cx.transform.scaleX, 3);
  EXPECT_EQ(cx.transform.scaleY, 2);
  cx.SetScale(5, 2, 3);
  EXPECT_EQ(cx.transform.scaleX, 2);
  cx.transform.orientation = 3;
  cx.SetOrigin({7, 8});
  EXPECT_EQ(cx.transform.orientation, 3);
  cx.SetDeviceOffset(4, 5);
  EXPECT_EQ(cx.transform.deviceOffsetX, 4);
  EXPECT_EQ(cx.transform.deviceOffsetY, 5);
}

TEST(ContextGeometry, MapXAndMapSize) {
  FakeTextMetrics metrics;
  RecordingCanvas canvas(metrics);
  ViewTransform t;
  t.zoom = 2;
  t.scaleX = 1.5;
  t.originX = 1;
  t.originY = 1;
  t.deviceOffsetX = 10;
  t.orientation = 2;  // not applied by MapX
  CContext cx(&canvas, t, nullptr);
  EXPECT_EQ(cx.MapX(3), 17);  // (4.5 - 1) * 2 + 10
  cx.transform.orientation = 0;
  // A size is scaled and zoomed but not shifted by origin or device offset: 4 * 1.5 * 2 = 12 and 6
  // * 1 * 2 = 12. A flipped y axis changes the sign of the second.
  EXPECT_EQ(cx.MapSize({4, 6}), (DevicePoint{12, 12}));
  cx.transform.flipY = 1;
  EXPECT_EQ(cx.MapSize({4, 6}), (DevicePoint{12, -12}));
}

TEST(ContextGeometry, DrawnRectGrowsWithShapesLinesAndPolygonsOnly) {
  FakeTextMetrics metrics;
  RecordingCanvas canvas(metrics);
  CContext cx(&canvas, Zoomed(1), nullptr);
  EXPECT_EQ(cx.GetDrawnRect(), (DeviceRect{0, 0, 0, 0}));
  cx.SetPixel({500, 500}, 0);
  cx.TextOut(600, 600, L"x");
  cx.DrawTextBox(700, 700, 10, L"x");
  cx.DrawHotspot({-100, -100});
  cx.DrawTracker({900, 900, 950, 950});
  EXPECT_EQ(cx.GetDrawnRect(), (DeviceRect{0, 0, 0, 0}));
  // The first point replaces the empty rectangle; joining it to (0,0) would have given
  // (0,0)-(10,20).
  cx.MoveTo({10, 20});
  EXPECT_EQ(cx.GetDrawnRect(), (DeviceRect{10, 20, 10, 20}));
  // The corners are put in order before they are merged: x 15 to 30 and y 5 to 25 join the point
  // (10,20).
  cx.Rectangle({30, 5, 15, 25});
  EXPECT_EQ(cx.GetDrawnRect(), (DeviceRect{10, 5, 30, 25}));
  cx.Polygon({{-5, 8}}, {0, 1}, nullptr);
  EXPECT_EQ(cx.GetDrawnRect(), (DeviceRect{-5, 5, 30, 25}));
  // The box of the whole ellipse counts, not that of the quarter drawn, so left falls to -40 and
  // top to -10.
  cx.Arc({40, 0}, {0, 10});  // ellipse box (-40, 10)-(40, -10)
  EXPECT_EQ(cx.GetDrawnRect(), (DeviceRect{-40, -10, 40, 25}));
}

// A window that logs invalidations as text and counts the canvases it hands out. The tests declare
// it before the context, so it outlives the context that draws on its canvas.
class RecordingWindow : public DrawingWindow {
 public:
  std::unique_ptr<Canvas> CreateClientCanvas() override {
    ++canvases;
    return std::make_unique<RecordingCanvas>(metrics, DeviceRect{10, 20, 110, 220});
  }
  void InvalidateAll() override { calls.push_back("all"); }
  void InvalidateRect(const DeviceRect& r, bool erase) override {
    calls.push_back(FormatC("%d,%d %d,%d %s", r.left, r.top, r.right, r.bottom, erase ? "erase" : "keep"));
  }

  FakeTextMetrics metrics;
  int canvases = 0;
  std::vector<std::string> calls;
};

TEST(ContextWindow, InvalidatesNormalisedWidenedWorldRects) {
  RecordingWindow window;
  ViewTransform t;
  t.zoom = 2;
  t.originX = 10;
  CContext cx(&window, t);
  EXPECT_EQ(window.canvases, 1);
  WorldRect r{30, 40, 20, 10};
  // Ordering the corners gives (20,10)-(30,40), and widening by 3 gives (17,7)-(33,43), which is
  // written back to r. In device pixels left is (17 - 10) * 2 = 14 and bottom is 43 * 2 = 86.
  cx.InvalidateWorldRect(r, true, 3);
  EXPECT_EQ(r.x1, 17);
  EXPECT_EQ(r.y1, 7);
  EXPECT_EQ(r.x2, 33);
  EXPECT_EQ(r.y2, 43);
  cx.InvalidateWorldRect(r, false, 0);
  cx.InvalidateAll();
  EXPECT_EQ(window.calls, (std::vector<std::string>{"14,14 46,86 erase", "14,14 46,86 keep", "all"}));
}

TEST(ContextWindow, WithoutAWindowInvalidationDoesNothing) {
  FakeTextMetrics metrics;
  RecordingCanvas canvas(metrics);
  CContext cx(&canvas, ViewTransform{}, nullptr);
  WorldRect r{30, 40, 20, 10};
  // Without a window the rectangle is not even put in order, so callers cannot count on r being
  // normalised afterwards.
  cx.InvalidateWorldRect(r, true, 3);
  cx.InvalidateAll();
  EXPECT_EQ(r.x1, 30);
  EXPECT_EQ(r.y2, 10);
}

TEST(ContextWindow, VisibleRectIsThePaintRectInWorldUnits) {
  RecordingWindow window;
  ViewTransform t;
  t.zoom = 2;
  t.originX = 5;
  t.originY = -5;
  t.deviceOffsetX = 1000;  // not applied
  t.scaleX = 3;            // not applied
  CContext cx(&window, t);
  // The paint rectangle (10,20)-(110,220) is divided by the zoom and moved by the origin: 10 / 2 +
  // 5 = 10 on the left and 220 / 2 - 5 = 105 at the bottom.
  const WorldRect r = cx.GetVisibleRect();
  EXPECT_EQ(r.x1, 10);
  EXPECT_EQ(r.y1, 5);
  EXPECT_EQ(r.x2, 60);
  EXPECT_EQ(r.y2, 105);
}

TEST(ContextState, DestructionRestoresTheCanvasState) {
  FakeTextMetrics metrics;
  RecordingCanvas canvas(metrics);
  {
    CContext cx(&canvas, ViewTransform{}, nullptr);
    // The setters return the previous value, so these lines check the canvas defaults as well as
    // the change.
    EXPECT_EQ(cx.SetTextAlign(kAlignBottom), kAlignLeft | kAlignTop);
    EXPECT_EQ(cx.SetBkMode(kBkTransparent), kBkOpaque);
    EXPECT_EQ(cx.GetBkMode(), kBkTransparent);
    EXPECT_EQ(cx.SetROP2(kRopNot), kRopCopyPen);
    cx.SelectPenEx(1, 3, 0x0000FF, 0, 0, 0);
    cx.SelectBrushCached(0x00FF00, 2);
    EXPECT_TRUE(cx.IsYFlipped() == false);
  }
  // Drops what the context drew or selected, so the trace below holds just the rectangle, drawn
  // with the pen and brush found after the context is gone.
  canvas.ClearTrace();
  canvas.Rectangle({0, 0, 10, 10});
  EXPECT_EQ(canvas.Trace(), "rect 0,0 10,10 | pen 1 000000 solid cosmetic | brush solid FFFFFF\n");
  EXPECT_EQ(canvas.SetTextAlign(0), kAlignLeft | kAlignTop);
  EXPECT_EQ(canvas.GetBkMode(), kBkOpaque);
}

}  // namespace
