/*
 * Checks the multi-line text box CDrawNoteText from construction to drawing. Each test builds its
 * own BoxSheet, so changes to style tables and defaults do not reach another test. Notes come from
 * the Note helper, which sets both corners, or straight from the constructor. A note shares state
 * with its sheet: it holds indexes into the line, fill and font lists there, and making one also
 * writes the sheet's defaults for type 64. Drawing is compared as a text trace with a stored file.
 */
#include "schematic/draw_note_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "document/stream_memory.h"
#include "platform/format.h"
#include "schematic/context.h"
#include "schematic/list_of_fill_styles.h"
#include "schematic/list_of_styles.h"
#include "schematic/recording_canvas.h"
#include "tests/common/golden_text.h"
#include "tests/schematic/box_sheet.h"
#include "tests/schematic/fake_text_metrics.h"

namespace {

using testing_support::BoxSheet;
using testing_support::ReadElement;
using testing_support::WriteElement;

std::unique_ptr<CDrawNoteText> Note(CKestrolinDoc& sheet, Point a, Point b) {
  auto note = std::make_unique<CDrawNoteText>(&sheet, CDrawNoteText::kNote);
  note->point1 = a;
  note->point2 = b;
  return note;
}

// Adding a style equal to one already listed must return the existing index, because the tests
// compare this result with the index a note already holds.
int16_t NoteLine(CKestrolinDoc& sheet) {
  return AddLineStyle(sheet.options.styles,
                      {0, 1, sheet.options.colours[ColourKey::NOTETEXT_LINE_COLOR]});
}

TEST(DrawNoteText, NewNoteHasTheNoteDefaults) {
  BoxSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  // The constructor takes its font from this entry, so it must be set first. The index 64 is the
  // note's own GetType value.
  sheet.options.typeFonts[64] = 2;
  const CDrawNoteText note(&sheet, CDrawNoteText::kNote);
  EXPECT_EQ(note.text, L"此处输入文本\r\n\u201CCtrl+Tab\u201D可输入制表位(Tab)");
  EXPECT_EQ(note.direction, 3);
  EXPECT_EQ(note.tabLength, 4);
  EXPECT_EQ(note.borderStyle, 1);
  EXPECT_EQ(note.fontIndex, 2);
  EXPECT_FALSE(note.awaitingFirstClick);
  EXPECT_EQ(note.textColour, sheet.options.colours[ColourKey::NOTETEXT_TEXT_COLOR]);
  EXPECT_EQ(note.lineStyleIndex, NoteLine(sheet));
  const ListOfFillStyles& fill = ResolveEntry(sheet.options.fills, note.fillStyleIndex);
  EXPECT_EQ(fill.fillStyle, 0);
  EXPECT_EQ(fill.color, sheet.options.colours[ColourKey::NOTETEXT_FILL_COLOR]);
  EXPECT_EQ(note.GetType(), 64);
  EXPECT_EQ(note.GetDisplayName(), L"多行文本");
  EXPECT_EQ(note.GetPlaceCommand(), 32801);
}

TEST(DrawNoteText, EveryNoteMadeResetsTheSheetsNoteDefaults) {
  BoxSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  const auto note = Note(sheet, {0, 0}, {10, 10});
  const int16_t line = NoteLine(sheet);
  const uint16_t fill = sheet.options.typeFills[64];
  // The 9 overwrites both defaults, so finding the earlier values again shows that making a note
  // rewrote them. ApplyDefaults goes the other way and copies the 9 into the note.
  const auto reset = [&] {
    sheet.options.typeStyles[64] = 9;
    sheet.options.typeFills[64] = 9;
  };
  reset();
  note->Clone();
  EXPECT_EQ(sheet.options.typeStyles[64], line);
  reset();
  note->ApplyDefaults();
  EXPECT_EQ(note->lineStyleIndex, 9);
  CDrawNoteText read(&sheet, CDrawNoteText::kNote);
  ReadElement(read, "<NOTE_TEXT>x</NOTE_TEXT>");
  EXPECT_EQ(sheet.options.typeFills[64], fill);
}

TEST(DrawNoteText, WritesItsElementAndReadsItBackToTheSameBytes) {
  BoxSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  // Coordinates are written divided by 5: the corner (110, 70) becomes 22.00000,14.00000. Line and
  // fill are written both as indexes and as full values.
  auto note = Note(sheet, {10, 20}, {110, 70});
  note->text = L"a < b & 'c'\r\n\t\"d\" 中文";
  note->borderStyle = 0;
  note->direction = 1;
  note->textColour = 0x123456;
  const std::string written = WriteElement(*note);
  EXPECT_EQ(written, platform::FormatC(
                         "<NOTE_TEXT a='2.00000,4.00000' b='22.00000,14.00000' direction='1' "
                         "style='%d' fill='%d' font='0' color='123456' border_style='0' "
                         "lstyle='0' lthickness='1' lcolor='0000FF' fstyle='0' fcolor='AFFFFF'>"
                         "a &lt; b &amp; &#039;c&#039;\r\n\t&quot;d&quot; 中文</NOTE_TEXT>\r\n",
                         note->lineStyleIndex, note->fillStyleIndex));

  CDrawNoteText read(&sheet, CDrawNoteText::kNote);
  ReadElement(read, written);
  EXPECT_EQ(read.text, note->text);
  EXPECT_EQ(WriteElement(read), written);
}

TEST(DrawNoteText, MissingTextAndBorderStyleAreReadAsEmptyAndRounded) {
  BoxSheet fixture;
  CDrawNoteText note(&fixture.sheet, CDrawNoteText::kNote);
  // Set to true so that the false below shows that reading an element clears it.
  note.awaitingFirstClick = true;
  ReadElement(note, "<NOTE_TEXT a='1,1' b='2,2'/>");
  EXPECT_EQ(note.text, L"");
  EXPECT_TRUE(note.IsEmpty());
  EXPECT_EQ(note.borderStyle, 1);
  EXPECT_FALSE(note.awaitingFirstClick);
}

// A match returns the whole text, not just the part found, and a miss returns an empty string.
TEST(DrawNoteText, MatchTextIsCaseSensitive) {
  BoxSheet fixture;
  const CDrawNoteText note(&fixture.sheet, CDrawNoteText::kNote);
  EXPECT_EQ(note.MatchText(L"Tab"), note.text);
  EXPECT_EQ(note.MatchText(L"tab"), L"");
}

TEST(DrawNoteText, IsHitAnywhereInItsBox) {
  BoxSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  // The larger corner comes first, so the box must be put in order before testing. The point at x
  // = 104 lies 4 beyond the edge at 100.
  auto note = Note(sheet, {100, 50}, {0, 0});
  note->fillStyleIndex = 0;
  EXPECT_DOUBLE_EQ(note->DistanceTo({40, 20}), 0);
  EXPECT_DOUBLE_EQ(note->DistanceTo({104, 20}), 4);
  EXPECT_TRUE(note->IntersectsRect(30, 60, 10, 40));
  EXPECT_FALSE(note->IntersectsRect(101, 120, 10, 40));
  note->lineStyleIndex = AddLineStyle(sheet.options.styles, {0, 0, 0});
  EXPECT_DOUBLE_EQ(note->DistanceTo({104, 20}), 4);
  // Widths 1 and 0 both leave the distance at 4, whereas a width of -3 adds 3 to it, giving 7.
  note->lineStyleIndex = AddLineStyle(sheet.options.styles, {0, -3, 0});
  EXPECT_DOUBLE_EQ(note->DistanceTo({104, 20}), 7);
}

TEST(DrawNoteText, DrawsBorderFillAndTabbedTextInTheInsetBox) {
  BoxSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  FakeTextMetrics metrics;
  RecordingCanvas canvas(metrics, {0, 0, 400, 300});
  {
    // The context ends with this block, before the trace is read, so whatever its destructor does
    // to the canvas is part of the compared text.
    CContext context(&canvas, ViewTransform{}, nullptr);
    for (int32_t border : {0, 1, 2, 5}) {
      canvas.Comment(platform::FormatC("border %d, reversed corners", border));
      auto note = Note(sheet, {110, 70}, {10, 20});
      note->borderStyle = border;
      note->text = L"a\tb";
      note->Draw(context, 0, 0xFFFF, 1);
    }
    auto note = Note(sheet, {10, 20}, {15, 80});
    note->offset = {100, 0};
    note->text = L"narrow";
    for (int32_t mode : {1, 2}) {
      canvas.Comment(platform::FormatC("narrow, offset, mode %d", mode));
      note->Draw(context, mode, 0xFFFF, 1);
    }
    note->borderStyle = 2;
    canvas.Comment("no border, selected: the text keeps its colour");
    note->Draw(context, 1, 0xFFFF, 1);
  }
  EXPECT_EQ(testing_support::CompareWithGoldenText(
                canvas.Trace(), std::string(KESTROLIN_FIXTURES_DIR) + "/boxes/note_draw.txt"),
            "");
}

TEST(DrawNoteText, OlderBinaryNoteGetsTheDefaultTextAndABoxSizedToIt) {
  BoxSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  sheet.options.fills.Untag();
  auto fill = std::make_unique<ListOfFillStyles>();
  fill->fillStyle = 3;
  // The 4 is the fill number in the record below, which LoadBinary must turn into the index kept
  // in stored. The test adds no line style for the record's 7, and the note ends with line style
  // 0.
  const int16_t stored = sheet.options.fills.FindOrAdd(std::move(fill), 4);
  for (uint8_t direction : {0, 3}) {
    // Numbers are little-endian. After two leading bytes come 100 and 50 for the first corner,
    // eight zero bytes and the direction. Further on, the bytes 56 34 12 00 give the colour
    // 0x123456, and the last four give border style 2.
    const uint8_t body[] = {0, 0,         100, 0, 0, 0, 50, 0, 0,    0,    0,    0, 0, 0, 0, 0, 0,
                            0, direction, 7,   0, 4, 0, 0,  0, 0x56, 0x34, 0x12, 0, 2, 0, 0, 0};
    CStreamMemory stream;
    stream.Write(body, sizeof body);
    CDrawNoteText note(&sheet, CDrawNoteText::kNote);
    note.text = CDrawNoteText::kDefaultText;
    EXPECT_EQ(note.LoadBinary(stream), 4);
    EXPECT_EQ(note.direction, direction);
    EXPECT_EQ(note.textColour, 0x123456u);
    EXPECT_EQ(note.borderStyle, 2);
    EXPECT_EQ(note.fillStyleIndex, stored);
    EXPECT_EQ(note.lineStyleIndex, 0);
    const WorldSize extent = sheet.GetTextExtent(0, CDrawNoteText::kDefaultText);
    // If the text were as high as it is wide, the swapped and unswapped sizes below could not be
    // told apart.
    EXPECT_GT(extent.cx, extent.cy);
    // Direction 0 swaps the text's width and height and runs towards smaller x; direction 3 keeps
    // them and runs towards larger x.
    const Point expected = direction < 2 ? Point{100 - extent.cy, 50 - extent.cx}
                                         : Point{100 + extent.cx, 50 - extent.cy};
    EXPECT_DOUBLE_EQ(note.point2.x, expected.x);
    EXPECT_DOUBLE_EQ(note.point2.y, expected.y);
  }
}

TEST(DrawNoteText, TextAndColourGoInAndOutAsCopies) {
  BoxSheet fixture;
  CDrawNoteText note(&fixture.sheet, CDrawNoteText::kNote);
  note.SetTextAndColor({L"line", 0xFF});
  EXPECT_EQ(note.text, L"line");
  TEXTDATA out{};
  ASSERT_TRUE(note.GetTextAndColor(out));
  EXPECT_EQ(out.color, 0xFFu);
  EXPECT_NE(out.text, note.text.c_str());
  EXPECT_STREQ(out.text, L"line");
  // The text handed out is the caller's own block from the C heap, so it is released with free,
  // not delete.
  std::free(const_cast<wchar_t*>(out.text));
  note.SetTextAndColor({nullptr, 0});
  EXPECT_TRUE(note.IsEmpty());
}

TEST(DrawNoteText, PlacedAsABoxKeepingTheToolsTextAndStyle) {
  BoxSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  auto tool = std::make_unique<CDrawNoteText>(&sheet, CDrawNoteText::kNote);
  tool->text = L"edited";
  tool->fontIndex = 1;
  // The sheet takes ownership, so the test goes on through the pointer it gets back. This call
  // also starts the wait for the first click and stores the tool's font as the default for type
  // 64.
  sheet.SetCurrentTool(std::move(tool));
  CDrawingObject* current = sheet.GetCurrentTool();
  EXPECT_TRUE(current->awaitingFirstClick);
  EXPECT_EQ(sheet.options.typeFonts[64], 1);
  current->PlaceClick({0, 0}, {0, 0});
  current->PlaceClick({40, 30}, {40, 30});
  ASSERT_EQ(sheet.objects.size(), 1u);
  const auto* placed = dynamic_cast<const CDrawNoteText*>(sheet.objects.front().get());
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->text, L"edited");
  EXPECT_EQ(placed->fontIndex, 1);
  EXPECT_DOUBLE_EQ(placed->point2.x, 40);
  EXPECT_EQ(sheet.selection.count(sheet.objects.front().get()), 1u);
}

TEST(DrawNoteText, MarksItsFontAndStylesUsed) {
  BoxSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  const auto note = Note(sheet, {0, 0}, {1, 1});
  note->MarkResourcesUsed();
  // The font list keeps its mark on the list itself, while lines and fills carry it on the single
  // entry.
  EXPECT_EQ(sheet.options.fonts.used, 1);
  EXPECT_EQ(sheet.options.styles.Resolve(note->lineStyleIndex).used, 1);
  EXPECT_EQ(sheet.options.fills.Resolve(note->fillStyleIndex).used, 1);
}

}  // namespace
