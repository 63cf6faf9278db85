/*
 * Selects fonts, measures and draws text through a CContext, with fixed character widths from
 * FakeTextMetrics so that every expected number can be worked out by hand. Two fonts matter for
 * each selection: a device font at the zoomed height, used for drawing, and a measuring font at
 * five times the world height, from which extents and ideal spacing come. DrawSpacedText fits the
 * device advances to those ideal widths and draws an overline over characters that follow a
 * backtick marker. Some tests compare with golden traces, others compare a context that has been
 * used before with a new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/format.h"
#include "schematic/context.h"
#include "schematic/recording_canvas.h"
#include "schematic/word_lists.h"
#include "tests/common/golden_text.h"
#include "tests/schematic/fake_text_metrics.h"
#include "tests/schematic/spaced_text_steps.h"

namespace {

using platform::FormatC;

LogFont Font(int32_t height, std::wstring_view face = DefaultFontFace) {
  LogFont f;
  f.lfHeight = height;
  f.lfWeight = 400;
  f.SetFaceName(face);
  return f;
}

ViewTransform Zoomed(double zoom) {
  ViewTransform t;
  t.zoom = zoom;
  return t;
}

class ContextText : public ::testing::Test {
 protected:
  // Compares the whole trace gathered so far, so tests call it last; an empty result is a match.
  void ExpectTrace(const std::string& name) {
    EXPECT_EQ(testing_support::CompareWithGoldenText(canvas.Trace(),
                                                     std::string(KESTROLIN_FIXTURES_DIR) + "/context/" + name),
              "");
  }

  // Declared before canvas, which is initialised from it. Tests may change its widths before they
  // draw.
  FakeTextMetrics metrics;
  RecordingCanvas canvas{metrics};
};

TEST_F(ContextText, SelectFontMakesDeviceHeightsWidthsAndEscapements) {
  // Directions are 0 up, 1 down, 2 left and 3 right. Heights are multiplied by the zoom and cut
  // toward zero: -13 * 2.5 = -32.5 asks for -32, and -10 * 0.05 = -0.5 would be 0, which is
  // replaced by one pixel.
  struct Case {
    const char* note;
    double zoom;
    int32_t height, width, direction, orientation, flipY;
  };
  const Case cases[] = {
      {"-13 at zoom 2.5, right", 2.5, -13, 0, 3, 0, 0},
      {"a positive height keeps its sign", 2.5, 13, 0, 3, 0, 0},
      {"height 0 asks for one pixel", 2.5, 0, 0, 3, 0, 0},
      {"a height that truncates to 0 asks for one pixel", 0.05, -10, 0, 3, 0, 0},
      {"a width scales with the zoom", 2.5, -13, 4, 2, 0, 0},
      {"up turns a quarter counter-clockwise", 1, -13, 0, 0, 0, 0},
      {"down too", 1, -13, 0, 1, 0, 0},
      {"flipped y: vertical text turns clockwise", 1, -13, 0, 0, 0, 1},
      {"orientation 6 maps up to left: horizontal", 1, -13, 0, 0, 6, 0},
      {"orientation 6 maps left to down: vertical", 1, -13, 0, 2, 6, 0},
  };
  for (const Case& c : cases) {
    canvas.Comment(c.note);
    ViewTransform t = Zoomed(c.zoom);
    t.orientation = c.orientation;
    t.flipY = c.flipY;
    // Each case has its own context, so no font made for another zoom, orientation or flip can be
    // reused.
    CContext cx(&canvas, t, nullptr);
    LogFont font = Font(c.height);
    font.lfWidth = c.width;
    cx.SelectFont(font, c.direction);
    cx.TextOut(0, 0, L"x");
  }
  canvas.Comment("no font selected: the canvas's own font");
  CContext cx(&canvas, ViewTransform{}, nullptr);
  cx.TextOut(0, 0, L"x");
  canvas.Comment("faces differing only in case share one entry; other fields are kept");
  cx.SelectFont(Font(-13), 3);
  LogFont upper = Font(-13, L"ARIAL");
  cx.SelectFont(upper, 3);
  cx.TextOut(0, 0, L"x");
  LogFont bold = Font(-13, L"宋体");
  bold.lfWeight = 700;
  bold.lfItalic = 1;
  bold.lfUnderline = 1;
  cx.SelectFont(bold, 3);
  cx.TextOut(0, 0, L"x");
  ExpectTrace("fonts.trace");
}

TEST_F(ContextText, ExtentIsMeasuredAtFiveTimesWorldSizeWithoutMarkers) {
  CContext cx(&canvas, Zoomed(2.5), nullptr);
  cx.SelectFont(Font(-13), 3);
  // Measuring font -65: characters 39 wide, cell 65.
  const WorldSize extent = cx.GetTextExtent(L"A`B");
  // The marker adds no width: two characters of 39 make 78, and 78 / 5 = 15.6. Counting the
  // backtick would give 117 / 5 = 23.4.
  EXPECT_DOUBLE_EQ(extent.cx, 15.6);
  // The height is that of the measuring cell, 65 / 5.
  EXPECT_DOUBLE_EQ(extent.cy, 13.0);
  // The bottom-left alignment stays selected.
  EXPECT_EQ(cx.SetTextAlign(0), kAlignLeft | kAlignBottom);
  // The same at any zoom.
  cx.SetZoom(0.37);
  cx.SelectFont(Font(-13), 3);
  // The measuring font does not depend on the zoom, so 0.37 gives the same width as 2.5.
  EXPECT_DOUBLE_EQ(cx.GetTextExtent(L"AB").cx, 15.6);
}

TEST_F(ContextText, ExtentWithoutAFontUsesTheCanvasFont) {
  CContext cx(&canvas, ViewTransform{}, nullptr);
  // The stock font is 16 high: 9 per character.
  EXPECT_DOUBLE_EQ(cx.GetTextExtent(L"AB").cx, 18 / 5.0);
  // An empty text still has the height of a line. The division by five applies here too, although
  // the stock font was not enlarged.
  EXPECT_DOUBLE_EQ(cx.GetTextExtent(L"").cy, 16 / 5.0);
}

// The comparator decides which fonts share a cache entry: two fonts are the same key when neither
// is less than the other. A field left out of it cannot tell two cached fonts apart.
TEST(FontKeyLess, OrdersByNumbersThenBytesThenFaceWithoutCase) {
  const CContext::FontKeyLess less;
  LogFont a = Font(-13);
  LogFont b = Font(-13, L"aRiAl");
  EXPECT_FALSE(less(a, b));
  EXPECT_FALSE(less(b, a));
  b.lfOutPrecision = 7;
  b.lfClipPrecision = 2;
  b.lfQuality = 4;
  // Output precision, clip precision and quality are not part of the key, so a difference in these
  // alone does not make another entry.
  EXPECT_FALSE(less(a, b) || less(b, a));

  LogFont c = Font(5);
  EXPECT_TRUE(less(a, c));  // heights compare signed
  c.lfEscapement = -900;
  // Height alone would put a first, as -13 < 5; the escapement of -900 against 0 outranks it.
  EXPECT_TRUE(less(c, a));  // escapement comes first
  LogFont d = Font(-13);
  d.lfItalic = 1;
  EXPECT_TRUE(less(a, d));
  d.SetFaceName(L"Aardvark");
  EXPECT_TRUE(less(a, d));  // bytes before the face
  EXPECT_TRUE(less(Font(-13, L"Arial"), Font(-13, L"courier")));
  // Compared by character code, capital C would come before small a. The expected order holds only
  // if case is ignored.
  EXPECT_TRUE(less(Font(-13, L"arial"), Font(-13, L"Courier")));
  EXPECT_TRUE(less(Font(-13, L"Ari"), Font(-13, L"arial")));
}

TEST(LogFontRecord, FaceNamesAreCutToFitTheRecord) {
  LogFont f;
  // The record has room for 32 characters, the last of them the terminator, so 31 of the 40
  // remain.
  f.SetFaceName(std::wstring(40, L'字'));
  EXPECT_EQ(f.FaceName(), std::wstring(31, L'字'));
  EXPECT_EQ(f.lfFaceName[31], L'\0');
  // A shorter name over a longer one needs its own terminator, or the old characters would still
  // be read after it.
  f.SetFaceName(L"Arial");
  EXPECT_EQ(f.FaceName(), L"Arial");
  EXPECT_EQ(f.lfFaceName[5], L'\0');
}

TEST_F(ContextText, SpacedTextFitsAdvancesAndDrawsOverlines) {
  // Zoom 1.3, font -10: device font -13 (letters 7, spaces 3 wide), ideal
  // widths 30 / (5 / 1.3) = 7.8 and 3.9 pixels.
  ViewTransform t = Zoomed(1.3);
  // Places the anchor (0,0) at about device (130,130), since (0 + 100) * 1.3 = 130, and leaves
  // room above it for the overlines.
  t.originX = -100;
  t.originY = -100;
  CContext cx(&canvas, t, nullptr);
  cx.SelectFont(Font(-10), 3);
  canvas.Comment("fitted advances 7, 8, 4, 8");
  // The ideal widths 7.8, 7.8, 3.9 and 7.8 add up to 27.3 and the fitted advances to 27, so the
  // rounding of single characters does not build up along the text.
  cx.DrawSpacedText(L"AB C", {0, 0}, 3);
  canvas.Comment("markers before B and C: overlines 11 pixels above the baseline");
  cx.DrawSpacedText(L"A`B`C", {0, 0}, 3);
  canvas.Comment("two markers mark one character; a marker at the end marks nothing");
  cx.DrawSpacedText(L"``A", {0, 0}, 3);
  cx.DrawSpacedText(L"A`", {0, 0}, 3);
  canvas.Comment("monochrome overlines are black");
  cx.SetMonochrome(true);
  cx.DrawSpacedText(L"`A", {0, 0}, 3);
  ExpectTrace("spaced_text.trace");
}

// A context keeps the advances of the spaced texts it drew: a text edited,
// another font or another zoom draws as a new context draws it.
TEST_F(ContextText, SpacedTextFollowsItsTextFontAndZoom) {
  CContext kept(&canvas, Zoomed(1.3), nullptr);
  for (const SpacedTextStep& step : kSpacedTextSteps) {
    // Both traces then cover this step alone. The second canvas and context are new, so anything
    // stale in the kept context shows up as a difference.
    canvas.ClearTrace();
    kept.SetZoom(step.zoom);
    kept.SelectFont(Font(step.height), 3);
    kept.DrawSpacedText(step.text, {10, 20}, 3);
    RecordingCanvas fresh{metrics};
    CContext cx(&fresh, Zoomed(step.zoom), nullptr);
    cx.SelectFont(Font(step.height), 3);
    cx.DrawSpacedText(step.text, {10, 20}, 3);
    EXPECT_EQ(canvas.Trace(), fresh.Trace()) << FormatC("%ls at %d, zoom %g", step.text, step.height, step.zoom);
  }
}

// Below zoom 1 fonts of different heights can share a device font (-10 and
// -11 both draw at -5 at zoom 0.5); each still measures with its own
// measuring font, whichever was selected before it.
TEST_F(ContextText, FontsSharingADeviceFontMeasureAsTheirOwn) {
  struct Case {
    const char* note;
    std::vector<int32_t> before;
    int32_t height;
  };
  const Case cases[] = {
      {"-11 right after -10", {-10}, -11},
      {"-10 right after -11", {-11}, -10},
      {"-11 after -10 and another font", {-10, -20}, -11},
  };
  // Draws as well as measures, so that one call exercises both the spacing and the extent, and
  // leaves behind whatever the context keeps for that font.
  const auto measure = [](CContext& cx, int32_t height) {
    cx.SelectFont(Font(height), 3);
    cx.DrawSpacedText(L"AB C", {10, 20}, 3);
    return cx.GetTextExtent(L"AB C");
  };
  for (const Case& c : cases) {
    RecordingCanvas alone{metrics};
    CContext fresh(&alone, Zoomed(0.5), nullptr);
    // The reference comes from a context that has seen no other font. At zoom 0.5 both -5 and -5.5
    // become -5 on the device, while the measuring fonts remain apart at -50 and -55.
    const WorldSize expected = measure(fresh, c.height);
    CContext cx(&canvas, Zoomed(0.5), nullptr);
    for (int32_t height : c.before) measure(cx, height);
    // The earlier heights have done their work by filling the context; their output must not enter
    // the comparison.
    canvas.ClearTrace();
    const WorldSize extent = measure(cx, c.height);
    EXPECT_EQ(extent.cx, expected.cx) << c.note;
    EXPECT_EQ(extent.cy, expected.cy) << c.note;
    EXPECT_EQ(canvas.Trace(), alone.Trace()) << c.note;
  }
}

TEST_F(ContextText, SpacedTextStartsPerDirection) {
  // Up and down text both read upward on the page, so downward text has to begin at its far end,
  // 200 + 12 = 212, to finish at the anchor. Left text begins at 100 - 12 = 88 in the same way.
  // For vertical text the overline lies to the left, at 100 - 9 = 91.
  struct Case {
    int32_t direction;
    DevicePoint start;
    DeviceRect drawn;
  };
  // Zoom 1, font -10 ("ab" is 12 wide), anchor (100, 200), overline 9 up.
  const Case cases[] = {
      {0, {100, 200}, {91, 188, 100, 200}},  // up: starts at the anchor
      {1, {100, 212}, {91, 200, 100, 212}},  // down: ends at the anchor
      {2, {88, 200}, {88, 191, 100, 200}},   // left: ends at the anchor
      {3, {100, 200}, {100, 191, 112, 200}},
  };
  for (const Case& c : cases) {
    canvas.ClearTrace();
    CContext cx(&canvas, Zoomed(1), nullptr);
    cx.SelectFont(Font(-10), c.direction);
    cx.DrawSpacedText(L"a`b", {100, 200}, c.direction);
    // The 8 is the length of "exttext " with its space, so the comparison covers the start
    // position and ignores the rest of the line.
    EXPECT_EQ(canvas.Trace().substr(0, 8 + FormatC("%d,%d", c.start.x, c.start.y).size()),
              FormatC("exttext %d,%d", c.start.x, c.start.y))
        << canvas.Trace();
    EXPECT_EQ(cx.GetDrawnRect(), c.drawn) << "direction " << c.direction;
  }
}

TEST_F(ContextText, EmptySpacedTextStillSelectsThePenAndExtendsTheDrawnRect) {
  CContext cx(&canvas, Zoomed(1), nullptr);
  cx.SelectFont(Font(-10), 3);
  cx.DrawSpacedText(L"", {100, 200}, 3);
  // The rectangle has no width but keeps the overline height, 200 - 9 = 191.
  EXPECT_EQ(cx.GetDrawnRect(), (DeviceRect{100, 191, 100, 200}));
  canvas.ClearTrace();
  // Drawing on the canvas directly, past the context, makes the trace name the pen that is
  // currently selected.
  canvas.LineTo({0, 0});
  EXPECT_NE(canvas.Trace().find("pen 1 7F7FFF solid"), std::string::npos) << canvas.Trace();
}

TEST_F(ContextText, FittingLimits) {
  CContext cx(&canvas, Zoomed(1), nullptr);
  cx.SelectFont(Font(-10), 3);
  // Device font -10, measuring font -50, ideal width = measured / 5.
  canvas.Comment("device 8, ideal 6: 8 each on the first pass, 7 from the second, stopped after 5 passes");
  // The widths are keyed by font height without its sign, then character. Each part of this test
  // uses a character of its own and sets its widths before drawing it, so the entries do not
  // disturb one another. Here the ideal is 30 / 5 = 6.
  metrics.widths[{10, L'x'}] = 8;
  metrics.widths[{50, L'x'}] = 30;
  cx.DrawSpacedText(std::wstring(10, L'x'), {0, 0}, 3);
  canvas.Comment("a space whose target is below its device width gets one pixel less");
  metrics.widths[{10, L' '}] = 5;
  // The target is 15 / 5 = 3, but the space shrinks just from 5 to 4.
  metrics.widths[{50, L' '}] = 15;
  cx.DrawSpacedText(L" ", {0, 0}, 3);
  canvas.Comment("a target of twice the device width or more falls back to the device width");
  metrics.widths[{10, L'w'}] = 4;
  // 45 / 5 = 9 is above twice the device width of 4, so the advance stays 4.
  metrics.widths[{50, L'w'}] = 45;
  cx.DrawSpacedText(L"ww", {0, 0}, 3);
  canvas.Comment("a character without width advances to its target");
  // With a width of 0 the limit of twice the width would be 0 too and rule out every target, so
  // such a character needs its own rule. The ideal is 17 / 5 = 3.4 for each z.
  metrics.widths[{10, L'z'}] = 0;
  metrics.widths[{50, L'z'}] = 17;
  cx.DrawSpacedText(L"zz", {0, 0}, 3);
  ExpectTrace("spaced_fitting.trace");
}

TEST_F(ContextText, SpacedTextHasNoLengthLimit) {
  CContext cx(&canvas, Zoomed(1), nullptr);
  cx.SelectFont(Font(-10), 3);
  // The leading marker must not appear in the output, so the quoted text is the 5000 letters
  // alone.
  const std::wstring text = L"`" + std::wstring(5000, L'a');
  cx.DrawSpacedText(text, {0, 0}, 3);
  EXPECT_NE(canvas.Trace().find("\"" + std::string(5000, 'a') + "\""), std::string::npos);
}

// A long text running past the painted rectangle, in any direction, is
// laid out only as far as it can be seen there, while the drawn rectangle
// reaches as far as the whole text.
TEST_F(ContextText, ALongSpacedTextIsLaidOutAsFarAsThePaintReaches) {
  struct Case {
    int32_t direction;
    Point start;  // from where the text covers the painted rectangle
  };
  const Case cases[] = {{3, {0, 100}}, {0, {0, 100}}, {2, {100, 100}}, {1, {100, 0}}};
  for (const Case& c : cases) {
    RecordingCanvas painted{metrics, DeviceRect{0, 0, 100, 100}};
    CContext cx(&painted, Zoomed(1), nullptr);
    cx.SelectFont(Font(-10), c.direction);
    const size_t whole = 50000;
    cx.DrawSpacedText(std::wstring(whole, L'a'), c.start, c.direction);
    const std::string trace = painted.Trace();
    const size_t open = trace.find("\"a");
    ASSERT_NE(open, std::string::npos) << c.direction;
    // Counts the letters between the quotes: open is the position of the quote, and the first
    // character that is not an a ends the run.
    const size_t shown = trace.find_first_not_of('a', open + 1) - open - 1;
    EXPECT_LT(shown, whole / 10) << c.direction;
    const int64_t width = metrics.CharWidth(Font(-10), L'a');
    // The part laid out must still cover the 100 pixels painted. At 6 pixels a letter that takes
    // at least 17 letters, since 16 reach only 96.
    EXPECT_GT(static_cast<int64_t>(shown) * width, 100) << c.direction;
    const DeviceRect drawn = cx.GetDrawnRect();
    // Indexed by direction: the distance from the start edge to the far end of the drawn
    // rectangle, upward, downward, leftward and rightward. All 50000 letters count, 300000 pixels.
    const int64_t reach[] = {100 - drawn.top, drawn.bottom, 100 - drawn.left, drawn.right};
    EXPECT_EQ(reach[c.direction], static_cast<int64_t>(whole) * width) << c.direction;
  }
}

TEST_F(ContextText, TextOutputs) {
  ViewTransform t = Zoomed(2);
  CContext cx(&canvas, t, nullptr);
  cx.SelectFont(Font(-10), 3);
  cx.SetTextColor(0x0000FF);
  canvas.Comment("a right-aligned line in a box above the point; the alignment is restored");
  cx.SetTextAlign(kAlignBottom);
  cx.DrawTextBox(10, 30, 40, L"abc");
  // SetTextAlign returns the previous alignment, which shows that DrawTextBox put back what it
  // found; DrawMultiLineText below does not.
  EXPECT_EQ(cx.SetTextAlign(kAlignBottom), kAlignBottom);
  canvas.Comment("word-wrapped text; the alignment becomes top-left");
  cx.DrawMultiLineText(L"one two\tthree", {5, 5, 50, 25});
  EXPECT_EQ(cx.SetTextAlign(0), kAlignLeft | kAlignTop);
  // This is the multi-line box (5,5)-(50,25) at zoom 2. The text box drawn before it, with its
  // point at device (20,60), has added nothing.
  EXPECT_EQ(cx.GetDrawnRect(), (DeviceRect{10, 10, 100, 50}));
  canvas.Comment("with tab stops and margins");
  DRAWTEXTPARAMS params;
  params.iTabLength = 4;
  params.iLeftMargin = 2;
  params.iRightMargin = 3;
  cx.DrawMultiLineTextTabs(L"a\tb", {5, 5, 50, 25}, &params);
  canvas.Comment("text at a point does not extend the drawn rectangle");
  cx.TextOut(1, 2, L"中文");
  cx.TextOut(1, 2, nullptr);
  cx.DrawSpacedText(nullptr, {1, 2}, 0, 3);
  ExpectTrace("text_outputs.trace");
}

}  // namespace
