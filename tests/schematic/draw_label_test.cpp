/*
 * Checks the label object: how its box is laid out, and how it is drawn, turned, placed, resized,
 * read and written. A label is anchored at its connection point, and Layout derives the two box
 * corners from that point, the style, the direction and the text. Tests therefore set the fields
 * first, call Layout or an operation, and then compare the connection with the corners. Style 0 is
 * the plain label, and much of the behaviour differs between it and the styled ones.
 */
#include "schematic/draw_label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/stream_memory.h"
#include "platform/format.h"
#include "schematic/context.h"
#include "schematic/list_of_fonts.h"
#include "schematic/recording_canvas.h"
#include "tests/common/golden_text.h"
#include "tests/schematic/box_sheet.h"
#include "tests/schematic/fake_text_metrics.h"
#include "tests/schematic/recording_panes.h"
#include "tests/schematic/wire_sheet.h"
#include "tests/schematic/wire_test_objects.h"

namespace {

using testing_support::ReadElement;
using testing_support::RecordingPanes;
using testing_support::TestPin;
using testing_support::WireSheet;
using testing_support::WriteElement;

// Layout runs after the fields are set, because the corners are computed from them; changing a
// field later needs another Layout. The sheet takes ownership and the returned pointer is
// borrowed.
CDrawLabel* LabelAt(WireSheet& s, Point at, int32_t style, uint8_t direction,
                    const wchar_t* text = L"DATA") {
  auto label = std::make_unique<CDrawLabel>(&s.sheet);
  label->connection = at;
  label->style = style;
  label->direction = direction;
  label->text = text;
  label->Layout();
  return s.Put(std::move(label));
}

TEST(DrawLabel, LaysOutItsBoxPerStyleAndDirection) {
  WireSheet s;
  const WorldSize size = s.sheet.GetTextExtent(s.sheet.options.typeFonts[138], L"DATA");
  const double w = size.cx;
  const double h = size.cy;
  // With equal width and height, a layout that swapped the two would still match the table.
  ASSERT_GT(w, h);
  // The length a styled box adds to its text: 1.2 heights for styles 1 and 2, 2 heights for style
  // 3. With h 10 and w 40, the boxes are 52 and 60 long.
  const double e12 = h + h / 5;
  const double e3 = 2 * h;
  struct Case {
    int32_t style;
    uint8_t direction;
    WorldRect box;  // point 1, point 2
  };
  const double x = 100;
  const double y = 50;
  // The corners are not sorted, so point 2 may be the smaller one. Plain and styled labels extend
  // to opposite sides for the same direction: with direction 2 a plain box runs from x to x - w,
  // while a styled one runs from x to x + w + e12, centred on the connection's y.
  const Case cases[] = {
      {0, 0, {x, y, x - h, y - w}},
      {0, 1, {x, y, x - h, y + w}},
      {0, 2, {x, y, x - w, y - h}},
      {0, 3, {x, y, x + w, y - h}},
      {1, 0, {x + h / 2, y + w + e12, x - h / 2, y}},
      {2, 1, {x + h / 2, y - w - e12, x - h / 2, y}},
      {1, 2, {x, y + h / 2, x + w + e12, y - h / 2}},
      {3, 3, {x - w - e3, y + h / 2, x, y - h / 2}},
      {3, 0, {x + h / 2, y + w + e3, x - h / 2, y}},
  };
  for (const Case& c : cases) {
    CDrawLabel* label = LabelAt(s, {x, y}, c.style, c.direction);
    const std::string which = platform::FormatC("style %d direction %d", c.style, c.direction);
    EXPECT_NEAR(label->point1.x, c.box.x1, 1e-9) << which;
    EXPECT_NEAR(label->point1.y, c.box.y1, 1e-9) << which;
    EXPECT_NEAR(label->point2.x, c.box.x2, 1e-9) << which;
    EXPECT_NEAR(label->point2.y, c.box.y2, 1e-9) << which;
  }
  // A direction outside 0-3 keeps point 2 (and a styled label's point 1);
  // a plain label's text still starts at its connection point.
  for (const int32_t style : {0, 1}) {
    // Laid out with a valid direction first, so that there are corners to keep. The second Layout
    // then moves a plain label's point 1 to 120,80 and leaves the remaining corners as they were.
    CDrawLabel* odd = LabelAt(s, {x, y}, style, 3);
    odd->direction = 9;
    odd->connection = {x + 20, y + 30};
    const Point point1 = odd->point1;
    const Point point2 = odd->point2;
    odd->Layout();
    EXPECT_EQ(odd->point1.x, style == 0 ? x + 20 : point1.x) << style;
    EXPECT_EQ(odd->point1.y, style == 0 ? y + 30 : point1.y) << style;
    EXPECT_EQ(odd->point2.x, point2.x) << style;
    EXPECT_EQ(odd->point2.y, point2.y) << style;
  }
}

TEST(DrawLabel, OnlyStyledLabelsOfferTheirConnectionToJunctions) {
  WireSheet s;
  for (int32_t style : {0, 1}) {
    CDrawLabel* label = LabelAt(s, {100, 50}, style, 3);
    ConnectionCursor cursor;
    label->BeginConnectionPoints(cursor);
    EXPECT_EQ(label->NextConnectionPoint(cursor), style != 0);
    // The cursor ends after one point for a styled label and at once for a plain one.
    EXPECT_FALSE(label->NextConnectionPoint(cursor));
    EXPECT_EQ(label->GetConnectionPoint().x, 100);
  }
}

TEST(DrawLabel, DrawsOutlinesTextAndConnectionMarks) {
  WireSheet s;
  FakeTextMetrics metrics;
  RecordingCanvas canvas(metrics, {0, 0, 800, 600});
  CContext context(&canvas, ViewTransform{}, nullptr);
  // The order of these loops and the comment lines are part of the stored trace, so a change to
  // either needs a new fixture.
  for (int32_t style : {0, 1, 2, 3}) {
    for (uint8_t direction : {0, 1, 2, 3}) {
      canvas.Comment(platform::FormatC("style %d direction %d", style, direction));
      LabelAt(s, {200, 200}, style, direction)->Draw(context, kDrawNormal, 0xFFFF, 1);
    }
  }
  CDrawLabel* label = LabelAt(s, {200, 200}, 3, 3);
  label->color = 0x00AA00;
  for (int32_t mode : {kDrawSelected, kDrawHighlighted}) {
    canvas.Comment(
        platform::FormatC("mode %d: the outline changes, the text keeps its colour", mode));
    label->Draw(context, mode, 0xFFFF, 1);
  }
  canvas.Comment("snapped onto a wire while placed");
  // Set by hand, as no placement runs here; PlaceMove sets these two fields when the label snaps
  // onto a wire.
  label->snapCount = 1;
  label->onWire = 1;
  label->Draw(context, kDrawNormal, 0xFFFF, 1);
  EXPECT_EQ(testing_support::CompareWithGoldenText(
                canvas.Trace(), std::string(KESTROLIN_FIXTURES_DIR) + "/wires/label.trace"),
            "");
}

TEST(DrawLabel, TurnsByTheDirectionTable) {
  struct Case {
    uint8_t from;
    int32_t how;
    uint8_t to;
  };
  // Turn 2 runs through the directions as 0, 2, 1, 3 and back to 0, and turn 3 runs the same ring
  // backwards. Turn 4 swaps 2 and 3 and keeps 0 and 1.
  const Case cases[] = {{0, 2, 2}, {1, 2, 3}, {2, 2, 1}, {3, 2, 0}, {0, 3, 3}, {1, 3, 2},
                        {2, 3, 0}, {3, 3, 1}, {0, 4, 0}, {1, 4, 1}, {2, 4, 3}, {3, 4, 2}};
  for (const Case& c : cases) {
    WireSheet s;
    CDrawLabel* label = LabelAt(s, {100, 50}, 1, c.from);
    label->Rotate({0, 0}, c.how);
    EXPECT_EQ(label->direction, c.to) << int(c.from) << " " << c.how;
    // A styled label turns in place: its connection stays at x 100 although the centre given is
    // 0,0.
    EXPECT_EQ(label->connection.x, 100);
  }
  WireSheet s;
  CDrawLabel* label = LabelAt(s, {100, 50}, 0, 3);
  // A plain label does move: mirrored about x 60, its connection goes from 100 to 2 * 60 - 100 =
  // 20. Point 1 follows, so the box is laid out again as well.
  label->Rotate({60, 40}, kRotateMirror);
  EXPECT_EQ(label->connection.x, 20);
  EXPECT_EQ(label->connection.y, 50);
  EXPECT_EQ(label->direction, 2);
  EXPECT_EQ(label->point1.x, 20);
}

TEST(DrawLabel, PlacedOnAWireAStyledLabelAddsAJunctionAndAPlainOneNever) {
  for (int32_t style : {0, 1}) {
    WireSheet s;
    s.sheet.grid.snap = 1;
    s.Wire({0, 0}, {100, 0});
    RecordingPanes panes;
    // The tool is a local object that the sheet does not own, so the label found in the sheet
    // after the click is a separate one.
    CDrawLabel tool(&s.sheet);
    tool.style = style;
    tool.text = L"A7";
    tool.PlaceMove({50, 0}, {52, 3});
    EXPECT_EQ(tool.snapCount, 1);
    EXPECT_EQ(tool.onWire, style);
    EXPECT_EQ(tool.connection.x, 50);
    tool.PlaceClick({50, 0}, {52, 3});
    // The tool has already counted on to the next name, while the placed label keeps A7 and has
    // its snap marks cleared.
    EXPECT_EQ(tool.text, L"A8");
    const std::vector<std::string> lines = s.Describe();
    ASSERT_EQ(lines.size(), style != 0 ? 3u : 2u) << style;
    if (style != 0) {
      EXPECT_EQ(lines.back(), "17 50,0 50,0");
    }
    // The wire is first in the list and the label second; a junction comes after both.
    const auto& placed = static_cast<const CDrawLabel&>(**std::next(s.sheet.objects.begin()));
    EXPECT_EQ(placed.text, L"A7");
    EXPECT_EQ(placed.snapCount, 0);
    EXPECT_EQ(placed.onWire, 0);
  }
}

TEST(DrawLabel, ResizingMovesAPlainLabelsConnectionWithItsAnchorEdges) {
  WireSheet s;
  CDrawLabel* plain = LabelAt(s, {100, 50}, 0, 3);
  plain->ShowProperties(1);
  Point delta{-10, 0};
  // With direction 3 the text starts at the connection, so the left side carries it from 100 to
  // 90.
  plain->MoveHandle(7, delta);  // the left side: the anchor edge
  EXPECT_EQ(plain->connection.x, 90);
  EXPECT_EQ(plain->connection.y, 50);
  CDrawLabel* styled = LabelAt(s, {100, 50}, 1, 2);
  styled->ShowProperties(1);
  // Kept from before the resize, since the label may refer to another font entry afterwards. The
  // old entry must still hold its old height for the comparison to work.
  const int16_t font = styled->font;
  delta = {0, -6};
  styled->MoveHandle(4, delta);
  EXPECT_EQ(styled->connection.x, 100);
  EXPECT_EQ(ResolveEntry(s.sheet.options.fonts, styled->font).font.lfHeight,
            ResolveEntry(s.sheet.options.fonts, font).font.lfHeight - 6);
  // The centre of the box: a styled box spreads evenly about the connection's y, here 50.
  EXPECT_EQ(styled->HandleAt({(styled->point1.x + styled->point2.x) / 2, 50}), kHitNothing);
}

TEST(DrawLabel, ElementsAndLegacyRecords) {
  WireSheet s;
  const std::string text =
      "<LABEL pos='20.00000,10.00000' direction='1' font='0' color='FF00FF' "
      "style='2'>CLK</LABEL>\r\n";
  CDrawLabel label(&s.sheet);
  // A position in the file is a fifth of the sheet's, so 20 becomes 100 on reading and 20.00000
  // again on writing.
  ReadElement(label, text);
  EXPECT_EQ(label.connection.x, 100);
  EXPECT_FALSE(label.awaitingFirstClick);
  EXPECT_EQ(WriteElement(label), text);
  CDrawLabel plain(&s.sheet);
  ReadElement(plain, "<LABEL pos='0,0' direction='3' font='0' color='0'>X</LABEL>");
  EXPECT_EQ(plain.style, 0);
  // A plain label of a direction outside 0-3 read from a file is drawn at
  // its place, not at the sheet origin.
  CDrawLabel odd(&s.sheet);
  ReadElement(odd, "<LABEL pos='20,10' direction='7' font='0' color='0'>N</LABEL>");
  EXPECT_EQ(odd.point1.x, 100);
  EXPECT_EQ(odd.point1.y, 50);
  CDrawLabel empty(&s.sheet);
  EXPECT_TRUE(empty.IsEmpty());
  empty.style = 1;
  EXPECT_FALSE(empty.IsEmpty());

  // The three records share two 32-bit coordinates, a direction byte and the text. Kinds 25 and
  // 138 add a font index, and 138 a colour; without one the label takes the text colour from the
  // options. These coordinates are not scaled: 40 stays 40.
  for (int32_t kind : {18, 25, 138}) {
    CStreamMemory stream;
    const int32_t words[] = {30, 40};
    const uint8_t direction = 2;
    stream.Write(words, sizeof words);
    stream.Write(&direction, 1);
    stream.WriteString(L"RX");
    const uint16_t font = 0;
    const uint32_t colour = 0x0000AA;
    if (kind != 18) stream.Write(&font, 2);
    if (kind == 138) stream.Write(&colour, 4);
    CDrawLabel legacy(&s.sheet);
    // Preset to a styled value to show that loading resets it to plain.
    legacy.style = 3;
    legacy.LoadBinaryKind(stream, kind);
    EXPECT_EQ(legacy.style, 0);
    EXPECT_EQ(legacy.connection.y, 40);
    EXPECT_EQ(legacy.text, L"RX");
    EXPECT_EQ(legacy.color,
              kind == 138 ? colour : s.sheet.options.colours[ColourKey::TEXT_TEXT_COLOR]);
  }
}

}  // namespace
