/*
 * Tests the text object of a sheet, from its construction through placing, turning, resizing and
 * drawing to its file forms. Most cases put an object on a WireSheet through TextAt, act on it,
 * and read back its anchor point1, its opposite corner point2 and its font index. One class serves
 * plain texts (137) and bus names (139), so several cases run both and compare where they differ.
 * Fonts live in the sheet's options and a text holds an index into them, which is why resizing is
 * checked through the font entry. Panes, owner hints and canvas are recording doubles, and their
 * logs are compared with expected calls.
 */
#include "schematic/draw_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "document/stream_memory.h"
#include "platform/format.h"
#include "schematic/cairo_canvas.h"
#include "schematic/context.h"
#include "schematic/list_of_fonts.h"
#include "schematic/recording_canvas.h"
#include "schematic/text_increment.h"
#include "tests/common/golden_text.h"
#include "tests/schematic/box_sheet.h"
#include "tests/schematic/fake_text_metrics.h"
#include "tests/schematic/recording_panes.h"
#include "tests/schematic/wire_sheet.h"

namespace {

using testing_support::ReadElement;
using testing_support::RecordingPanes;
using testing_support::WireSheet;
using testing_support::WriteElement;

// RecalcExtent derives point2 from the anchor, text and direction, so it runs after those are set;
// otherwise the box would not match the text. Ownership passes to Put, and callers get a borrowed
// pointer for use while the sheet lives.
CDrawText* TextAt(WireSheet& s, Point p, const wchar_t* text, uint8_t direction = 3,
                  int32_t kind = CDrawText::kText) {
  auto object = std::make_unique<CDrawText>(&s.sheet, kind);
  object->point1 = p;
  object->text = text;
  object->direction = direction;
  object->RecalcExtent();
  return s.Put(std::move(object));
}

TEST(TextIncrement, CountsUpTheFirstNumberAndDropsWhatFollows) {
  struct Case {
    const wchar_t* text;
    int32_t step;
    const wchar_t* next;
  };
  // The number is read as a value, so leading zeros go: R007 is 7 + 1, giving R8. A minus sign
  // belongs to it, so NET-5 becomes NET-4, and a lone minus counts as 0 and gives 1. A text with
  // no number comes back unchanged.
  const Case cases[] = {
      {L"D7", 1, L"D8"},         {L"R09", 1, L"R10"},     {L"R007", 1, L"R8"},
      {L"A1B", 1, L"A2"},        {L"NET-5", 1, L"NET-4"}, {L"-", 1, L"1"},
      {L"VCC", 1, L"VCC"},       {L"", 1, L""},           {L"P3", 5, L"P8"},
      {L"Q0", -1, L"Q-1"},
      // The 32-bit range is never left.
      {L"R2147483647", 1, L"R2147483647"},
      {L"R99999999999999999999", 1, L"R2147483647"},
      {L"N-2147483648", -1, L"N-2147483648"},
  };
  for (const Case& c : cases) EXPECT_EQ(IncrementText(c.text, c.step), c.next) << c.text;
}

TEST(DrawText, KindsAndDefaults) {
  WireSheet s;
  // Set before the two objects are built, because the constructor takes the default font from the
  // entry for its kind.
  s.sheet.options.typeFonts[137] = 2;
  CDrawText text(&s.sheet, CDrawText::kText);
  CDrawText busName(&s.sheet, CDrawText::kBusName);
  EXPECT_EQ(text.font, 2);
  EXPECT_EQ(text.color, 0u);
  // A plain text starts black, while a bus name starts in the sheet's text colour.
  EXPECT_EQ(busName.color, s.sheet.options.colours[ColourKey::TEXT_TEXT_COLOR]);
  EXPECT_EQ(text.direction, 3);
  EXPECT_TRUE(text.awaitingFirstClick);
  EXPECT_EQ(text.GetDisplayName(), L"文本");
  EXPECT_EQ(busName.GetDisplayName(), L"BusName");
  EXPECT_EQ(text.GetPlaceCommand(), 32795);
  EXPECT_EQ(busName.GetPlaceCommand(), -1);
  // XmlName also takes the older record number 39, which shares its element name with 137.
  EXPECT_EQ(CDrawText::XmlName(39), L"TEXT");
  EXPECT_EQ(CDrawText::XmlName(139), L"BUSNAME");
}

TEST(DrawText, TheBoxGrowsUpAndRightOrUpAndLeftFromTheAnchor) {
  WireSheet s;
  // Measured in font 0, y growing downwards. With an extent of 40 by 13, the horizontal text
  // anchored at (100, 100) would end at (140, 87), and the vertical one at (87, 60), its length
  // now running along y.
  const WorldSize size = s.sheet.GetTextExtent(0, L"Hello");
  CDrawText* horizontal = TextAt(s, {100, 100}, L"Hello", 3);
  EXPECT_DOUBLE_EQ(horizontal->point2.x, 100 + size.cx);
  EXPECT_DOUBLE_EQ(horizontal->point2.y, 100 - size.cy);
  CDrawText* vertical = TextAt(s, {100, 100}, L"Hello", 0);
  EXPECT_DOUBLE_EQ(vertical->point2.x, 100 - size.cy);
  EXPECT_DOUBLE_EQ(vertical->point2.y, 100 - size.cx);
}

TEST(DrawText, PlacingCountsTheToolsTextUpAndAnEmptyTextPlacesNothing) {
  WireSheet s;
  RecordingPanes panes;
  CDrawText tool(&s.sheet, CDrawText::kText);
  // The text is still empty, so the click adds no object, yet the pane is shown the tool's text.
  // This is the single call recorded so far.
  tool.PlaceClick({10, 10}, {11, 11});
  EXPECT_TRUE(s.sheet.objects.empty());
  EXPECT_EQ(panes.calls, (std::vector<std::string>{"text field of 137: "}));
  tool.text = L"R09";
  // The step comes from the sheet: 9 + 2 turns R09 into R11. The copy is made before the count, so
  // the placed text keeps R09 and the tool holds the next name.
  s.sheet.nameStep = 2;
  tool.PlaceMove({40, 50}, {41, 51});
  tool.PlaceClick({50, 60}, {51, 61});
  ASSERT_EQ(s.sheet.objects.size(), 1u);
  const auto& placed = static_cast<const CDrawText&>(*s.sheet.objects.front());
  EXPECT_EQ(placed.text, L"R09");
  // The anchor is the click's first point, x 50, neither the second point's 51 nor the 40 of the
  // move before.
  EXPECT_EQ(placed.point1.x, 50);
  EXPECT_EQ(tool.text, L"R11");
  EXPECT_EQ(panes.calls.back(), "text field of 137: R11");
}

TEST(DrawText, AQuarterTurnAboutTheOriginOnlySwitchesTheDirection) {
  struct Case {
    uint8_t from;
    int32_t how;
    uint8_t to;
  };
  // Quarter turns 2 and 3 send direction 3 to 0, and the other directions tried, 0 and 1, to 3.
  // Mirroring, 4, keeps the direction. A true turn about (0, 0) would carry the anchor away from
  // (100, 100), so that centre is a special case that leaves it in place.
  for (const Case& c : {Case{3, 2, 0}, Case{3, 3, 0}, Case{0, 2, 3}, Case{1, 3, 3}, Case{3, 4, 3},
                        Case{0, 4, 0}}) {
    WireSheet s;
    CDrawText* text = TextAt(s, {100, 100}, L"AB", c.from);
    text->Rotate({0, 0}, c.how);
    EXPECT_EQ(text->direction, c.to) << int(c.from) << " " << c.how;
    EXPECT_EQ(text->point1.x, 100);
    EXPECT_EQ(text->point1.y, 100);
  }
}

TEST(DrawText, TurnedAboutAPointItKeepsItsAnchorAtTheBoxsBottomCorner) {
  WireSheet s;
  CDrawText* text = TextAt(s, {0, 0}, L"Hello", 3);
  // With the anchor at (0, 0) the opposite corner is (w, -h), which gives both sizes directly.
  const double w = text->point2.x;
  const double h = -text->point2.y;
  text->Rotate({100, 100}, kRotateClockwise);
  // The box x 0..w, y -h..0 turns to x 200..200+h, y 0..w: vertical, the
  // anchor at its bottom-right.
  EXPECT_EQ(text->direction, 0);
  // Turning the old anchor alone would give (200, 0), the top-left corner of the turned box. A
  // vertical text grows up and left, so the anchor has to change to the opposite corner.
  EXPECT_DOUBLE_EQ(text->point1.x, 200 + h);
  EXPECT_DOUBLE_EQ(text->point1.y, w);
  // Turning back must undo the change of corner as well, or a text would drift with repeated
  // turns.
  text->Rotate({100, 100}, kRotateCounterClockwise);
  EXPECT_EQ(text->direction, 3);
  EXPECT_DOUBLE_EQ(text->point1.x, 0);
  EXPECT_DOUBLE_EQ(text->point1.y, 0);
}

TEST(DrawText, DraggingTheTopGripUpEnlargesTheFont) {
  WireSheet s;
  CDrawText* text = TextAt(s, {100, 100}, L"Hello", 3);
  // ShowProperties comes before the two bases are read and before the drags that rely on them. The
  // expected widths divide by lengthBase, so it must be above zero.
  text->ShowProperties(1);
  const double base = text->lengthBase;
  const double charWidth = text->charWidthBase;
  ASSERT_GT(base, 0);
  ASSERT_GT(charWidth, 0);
  // The measurement leaves the font entry as it was.
  EXPECT_EQ(ResolveEntry(s.sheet.options.fonts, 0).font.lfWidth, 0);
  Point delta{0, -5};
  // MoveHandle takes the movement by reference and overwrites it with the change in size.
  text->MoveHandle(4, delta);
  EXPECT_EQ(delta.y, 5);  // the box grew by 5
  const LogFont& font = ResolveEntry(s.sheet.options.fonts, text->font).font;
  EXPECT_EQ(font.lfHeight, -13 - 5);
  // The length did not change, so the width stays at charWidth, now written into the font as a
  // whole number. The cast truncates, so the multiplication and division are kept as they are: a
  // result just under a whole number loses one.
  EXPECT_EQ(font.lfWidth, static_cast<int32_t>(base * charWidth / base));
  // The right grip widens the font.
  delta = {10, 0};
  text->MoveHandle(5, delta);
  EXPECT_EQ(delta.x, -10);
  // The width scales with the length: a base of 50 and a character width of 10 would give 60 * 10
  // / 50 = 12. The font index is read again after the drag, since resizing can move the text to
  // another entry.
  EXPECT_EQ(ResolveEntry(s.sheet.options.fonts, text->font).font.lfWidth,
            static_cast<int32_t>((base + 10) * charWidth / base));
  // A vertical text keeps its font.
  CDrawText* vertical = TextAt(s, {300, 100}, L"Hello", 0);
  vertical->ShowProperties(1);
  const int16_t before = vertical->font;
  delta = {0, -5};
  vertical->MoveHandle(4, delta);
  EXPECT_EQ(vertical->font, before);
  // The body moves the anchor.
  delta = {3, 4};
  vertical->MoveHandle(kHitBody, delta);
  EXPECT_EQ(vertical->point1.x, 303);
}

TEST(DrawText, ABusNamesRepaintCoversItsSlash) {
  WireSheet s;
  CDrawText* name = TextAt(s, {100, 100}, L"D[0..7]", 3, CDrawText::kBusName);
  // Drops whatever hints placing the text produced, so that the count below belongs to Invalidate
  // alone.
  s.owner.hints.clear();
  name->Invalidate(1);
  ASSERT_EQ(s.owner.hints.size(), 2u);
  EXPECT_EQ(s.owner.hints[0].rect.margin, 8);
  const doc_invalidrect slash = s.owner.hints[1].rect;
  // The slash reaches 10 left of the anchor, 100 - 10, and 10 above the top of the box, outside
  // the text's own rectangle. Without the second hint, parts of it could stay on screen.
  EXPECT_EQ(slash.x1, 90);
  EXPECT_DOUBLE_EQ(slash.y1, name->point2.y - 10);
  EXPECT_EQ(slash.margin, 2);
}

// The pixels of a name drawn on an image at zoom 1 in font `index` of the
// sheet, as the entry is now.
std::vector<unsigned char> NameDrawn(CKestrolinDoc& sheet, int16_t index) {
  const std::unique_ptr<CairoCanvas> canvas = CairoCanvas::CreateImage(300, 80);
  {
    // The inner block ends the context before the pixels are read.
    CContext context(canvas.get(), ViewTransform{}, nullptr);
    context.SelectFont(sheet.GetFontOfIndex(index), DirectionRight);
    context.SetTextColor(0);
    context.TextOut(10, 60, L"PWM_GENERATOR G1");
  }
  cairo_surface_t* image = canvas->Image();
  // Cairo may hold back drawing until a flush, so reading the bytes earlier could miss some of it.
  cairo_surface_flush(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  // Copies 80 whole rows, padding included, while the canvas that owns the image is still alive.
  return {data, data + static_cast<size_t>(cairo_image_surface_get_stride(image)) * 80};
}

// A font entry without a width keeps the average character width measured
// for the first text resized in it beside its font, which keeps width 0:
// the entry's other texts, the names of components among them, are drawn
// as before, pixel for pixel. A width twice that stretches a text to twice
// its length.
TEST(DrawText, KeepingAFontsMeasuredWidthLeavesItsTextsAsTheyWere) {
  for (const int32_t height : {-10, -26}) {
    WireSheet s;
    LogFont font = s.sheet.GetFontOfIndex(0);
    font.lfHeight = height;
    const int16_t index = s.sheet.options.AddFont(font);
    // Drawn before the width is first asked for, so that the later picture can show whether
    // measuring changed anything.
    const std::vector<unsigned char> before = NameDrawn(s.sheet, index);
    const double length = s.sheet.GetTextExtent(index, L"PWM_GENERATOR G1").cx;
    const int32_t width = s.sheet.options.GetFontCharWidth(index);
    EXPECT_GT(width, 0) << height;
    EXPECT_EQ(s.sheet.GetFontOfIndex(index).lfWidth, 0) << height;
    EXPECT_EQ(s.sheet.options.GetFontCharWidth(index), width) << height;
    EXPECT_TRUE(NameDrawn(s.sheet, index) == before) << height;
    // The width is a whole number, so the doubled length is compared within 2 units instead of
    // exactly.
    const int16_t wide = s.sheet.options.DeriveFont(index, 0, 2 * width);
    EXPECT_NEAR(s.sheet.GetTextExtent(wide, L"PWM_GENERATOR G1").cx, 2 * length, 2.0) << height;
  }
}

TEST(DrawText, DrawsInItsDirectionAndABusNameWithItsSlash) {
  WireSheet s;
  FakeTextMetrics metrics;
  RecordingCanvas canvas(metrics, {0, 0, 800, 600});
  CContext context(&canvas, ViewTransform{}, nullptr);
  CDrawText* text = TextAt(s, {100, 100}, L"TEXT", 3);
  // Three different bytes, so swapped colour channels would show in the trace.
  text->color = 0x112233;
  CDrawText* vertical = TextAt(s, {300, 100}, L"UP", 0, CDrawText::kBusName);
  for (int32_t mode : {kDrawNormal, kDrawSelected, kDrawHighlighted}) {
    // Marks the mode in the trace, so that a mismatch can be placed.
    canvas.Comment(platform::FormatC("mode %d", mode));
    text->Draw(context, mode, 0xFFFF, 1);
    vertical->Draw(context, mode, 0xFFFF, 1);
  }
  canvas.Comment("a bus name laid along x");
  TextAt(s, {100, 300}, L"BUS", 3, CDrawText::kBusName)->Draw(context, kDrawNormal, 0xFFFF, 1);
  // The comparison returns an empty string on a match, and otherwise a text that the failure
  // prints.
  EXPECT_EQ(testing_support::CompareWithGoldenText(
                canvas.Trace(), std::string(KESTROLIN_FIXTURES_DIR) + "/wires/text.trace"),
            "");
}

TEST(DrawText, ElementsRoundTripAndAnEmptyTextWritesNothing) {
  WireSheet s;
  for (const std::string text :
       {"<TEXT pos='10.00000,20.00000' direction='0' font='0' color='FF0000'>a &lt; b</TEXT>\r\n",
        "<BUSNAME pos='1.00000,2.00000' direction='3' font='0' color='000080'>D0</BUSNAME>\r\n"}) {
    // The character after the opening bracket, T or B, picks the kind to build.
    CDrawText object(&s.sheet, text[1] == 'T' ? CDrawText::kText : CDrawText::kBusName);
    ReadElement(object, text);
    EXPECT_FALSE(object.awaitingFirstClick);
    // The output must equal the input byte for byte: five decimals, the escaped bracket and the
    // closing line break. Reading also ends the wait for a first click, as the object already has
    // its place.
    EXPECT_EQ(WriteElement(object), text);
  }
  CDrawText empty(&s.sheet, CDrawText::kText);
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(WriteElement(empty), "");
}

TEST(DrawText, LegacyRecordsBecomeBusNamesOrBlackTexts) {
  struct Case {
    int32_t recordKind;
    int32_t kind;
    bool fontStored;
    bool colourStored;
  };
  // The old numbers 15, 34 and 39 turn into 139 or 137. Of these records, 34 stores no font, and a
  // colour is stored with 137 and 139 alone.
  const Case cases[] = {{15, 139, true, false}, {34, 137, false, false}, {39, 137, true, false},
                        {137, 137, true, true}, {139, 139, true, true}};
  for (const Case& c : cases) {
    WireSheet s;
    CStreamMemory stream;
    const int32_t words[] = {30, 40};
    const uint8_t direction = 0;
    // The order of the writes is the record's layout: two 32-bit coordinates, a direction byte,
    // the string, then the optional 16-bit font and 32-bit colour. A field written for a kind that
    // lacks it would be left unread.
    stream.Write(words, sizeof words);
    stream.Write(&direction, 1);
    stream.WriteString(L"IN");
    const uint16_t font = 0;
    const uint32_t colour = 0x00FF00;
    if (c.fontStored) stream.Write(&font, 2);
    if (c.colourStored) stream.Write(&colour, 4);
    CDrawText text(&s.sheet, c.recordKind);
    text.LoadBinary(stream);
    EXPECT_EQ(text.kind, c.kind) << c.recordKind;
    EXPECT_EQ(text.text, L"IN");
    EXPECT_EQ(text.direction, 0);
    // Without a stored colour, a bus name takes the sheet's text colour and a plain text is black.
    const COLORREF expected = c.colourStored  ? colour
                              : c.kind == 139 ? s.sheet.options.colours[ColourKey::TEXT_TEXT_COLOR]
                                              : 0;
    EXPECT_EQ(text.color, expected) << c.recordKind;
    EXPECT_FALSE(text.awaitingFirstClick);
  }
}

TEST(DrawText, HandsOutItsTextAndTakesANewOne) {
  WireSheet s;
  CDrawText* text = TextAt(s, {0, 0}, L"abc");
  text->color = 0x123456;
  TEXTDATA out{};
  ASSERT_TRUE(text->GetTextAndColor(out));
  EXPECT_STREQ(out.text, L"abc");
  EXPECT_EQ(out.color, 0x123456u);
  // The text handed out is a separate allocation that the caller releases with free.
  std::free(const_cast<wchar_t*>(out.text));
  text->SetTextAndColor({L"xyz", 7});
  EXPECT_EQ(text->text, L"xyz");
  // A match returns the whole text, not the part found, and no match returns an empty one. Case
  // counts, so Y does not find y.
  EXPECT_EQ(text->MatchText(L"y"), L"xyz");
  EXPECT_EQ(text->MatchText(L"Y"), L"");
}

}  // namespace
