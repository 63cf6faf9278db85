/*
 * Checks CDrawPin, a component pin, on two kinds of sheet, since some pin shapes are drawn and hit
 * differently on a design sheet and on a symbol sheet. The fixture prepares both with one fake
 * window whose text sizes are fixed, so positions can be worked out by hand. Most tests take a pin
 * from MakePin, change some fields and compare the layout, box, hits or drawing with a table. The
 * others send pins through XML, older binary records or the placing tool. After a direct field
 * change, point2 is stale until UpdateEndPoint runs.
 */
#include "schematic/draw_pin.h"

#include <gtest/gtest.h>

#include <string>

#include "document/stream_memory.h"
#include "document/xml_reader.h"
#include "document/xml_writer.h"
#include "schematic/context.h"
#include "tests/common/golden_text.h"
#include "tests/schematic/component_sheets.h"

namespace {

using testing_support::FakeMeasuringWindow;

// Comparing as text gives readable failures but is stricter about zero: a minus zero prints as
// -0.000000 and does not match 0.000000. Differences beyond the sixth decimal are lost.
std::string PointText(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

std::string XmlOf(const CDrawingObject& object) {
  CStreamMemory stream;
  {
    // The writer is destroyed before the buffer is read, so anything it writes only on destruction
    // is included.
    CXMLWriter writer(stream);
    object.WriteXml(writer);
  }
  const std::vector<uint8_t>& bytes = stream.GetBuffer();
  return std::string(bytes.begin(), bytes.end());
}

// Reads the first element of `xml` into `object`.
void ReadInto(CDrawingObject& object, const std::string& xml) {
  CStreamMemory stream;
  stream.Write(xml.data(), static_cast<int>(xml.size()));
  CXMLReader reader(stream);
  std::wstring name;
  // ReadTag has to consume the opening tag before ReadXml can take the attributes and text. A
  // failed ASSERT leaves only this helper, so the calling test goes on with an unread object.
  ASSERT_TRUE(reader.ReadTag(name));
  object.ReadXml(reader);
}

void WriteByte(CStream& stream, uint8_t value) { stream.Write(&value, 1); }

void WriteInt32(CStream& stream, int32_t value) {
  // Lowest byte first, whatever the host's byte order: -40 becomes D8 FF FF FF.
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  stream.Write(bytes, 4);
}

class DrawPinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::PrepareSheet(sheet, window);
    testing_support::PrepareSheet(symbolSheet, window);
  }

  // A placed pin: length 30 at (0, 0), named CLK, number 1, no offsets.
  CDrawPin MakePin(CKestrolinDoc& on, uint8_t direction, uint8_t which = 0, int16_t length = 30) {
    CDrawPin pin(&on);
    pin.name = L"CLK";
    pin.direction = direction;
    pin.which = which;
    pin.length = length;
    pin.awaitingFirstClick = false;
    // Must come after the fields above, because assigning them does not move point2.
    pin.UpdateEndPoint();
    return pin;
  }

  // Declared before the sheets, so it is destroyed after them; both are prepared with it.
  FakeMeasuringWindow window;
  CKestrolinDoc sheet{nullptr};
  CKestrolinSymbolDoc symbolSheet{nullptr};
};

TEST_F(DrawPinTest, NewPinTakesTheSheetsPinOptions) {
  sheet.options.PinLength = 25;
  sheet.options.PinWidth = 2;
  sheet.options.PinNumberPos = 4;
  sheet.options.PinNumberPosx = 7;
  CDrawPin pin(&sheet);
  EXPECT_EQ(pin.length, 25);
  EXPECT_EQ(pin.thickness, 2);
  // The option PinNumberPos goes along the line, PinNumberPosx across it.
  EXPECT_EQ(pin.number_posx, 4);
  EXPECT_EQ(pin.number_posy, 7);
  EXPECT_EQ(pin.number, L"1");
  EXPECT_EQ(pin.show, 3);
  EXPECT_EQ(pin.default_level, 1);
  EXPECT_TRUE(pin.awaitingFirstClick);
  EXPECT_EQ(pin.GetType(), 28);
  EXPECT_EQ(pin.GetDisplayName(), L"引脚");
  EXPECT_EQ(pin.GetPlaceCommand(), 136);
}

// Texts in font 1 measure 6 units per character and 10 high: CLK is 18 by
// 10, the number 1 is 6 by 10.
TEST_F(DrawPinTest, LayoutFollowsLengthShapeDirectionAndOrientation) {
  // At length 30 the line's inner point is at 20 and the texts keep a gap of 3. A left pin's name
  // starts at -30 - 3 - 18 = -51, its full width beyond the end, and its number at -3 - 6 = -9. A
  // right pin's name starts at 30 + 3 = 33; shapes 2 and 6 add 10, giving 43. At length 20 the gap
  // shrinks to 2 and the clock's extra to 6, giving 28.
  struct Case {
    const char* note;
    uint8_t direction, which;
    int16_t length;
    int32_t centred, orientation, posx, posy;
    Point inner, end, a, b, name, number;
    int32_t textDirection;
  };
  // A centred name shares out the spare length: (30 - 18) / 2 = 6 is its start on a right pin, and
  // it sits a full text height, 10, off the line. The offsets 4 and 2 move the number 4 further
  // out along the pin and 2 back across it, so (3, 0) becomes (7, -2). An odd orientation takes 10
  // from y for both texts, but only on left and right pins.
  const Case cases[] = {
      {"up", 0, 0, 30, 0, 0, 0, 0, {0, -20}, {0, -30}, {-5, -30}, {6, -30}, {5, -33}, {0, -3}, 0},
      {"down", 1, 0, 30, 0, 0, 0, 0, {0, 20}, {0, 30}, {-5, 30}, {6, 30}, {5, 51}, {0, 9}, 0},
      {"left", 2, 0, 30, 0, 0, 0, 0, {-20, 0}, {-30, 0}, {-30, -5}, {-30, 6}, {-51, 5}, {-9, 0}, 3},
      {"right", 3, 0, 30, 0, 0, 0, 0, {20, 0}, {30, 0}, {30, -5}, {30, 6}, {33, 5}, {3, 0}, 3},
      {"clock keeps a wider name gap", 3, 2, 30, 0, 0, 0, 0,
       {20, 0}, {30, 0}, {30, -5}, {30, 6}, {43, 5}, {3, 0}, 3},
      {"shape 6 too", 3, 6, 30, 0, 0, 0, 0,
       {20, 0}, {30, 0}, {30, -5}, {30, 6}, {43, 5}, {3, 0}, 3},
      {"short pin", 3, 0, 20, 0, 0, 0, 0, {14, 0}, {20, 0}, {20, -3}, {20, 4}, {22, 5}, {2, 0}, 3},
      {"short clock pin", 3, 3, 20, 0, 0, 0, 0,
       {14, 0}, {20, 0}, {20, -3}, {20, 4}, {28, 5}, {2, 0}, 3},
      {"centred up", 0, 0, 30, 1, 0, 0, 0,
       {0, -20}, {0, -30}, {-5, -30}, {6, -30}, {10, -6}, {0, -3}, 0},
      {"centred down", 1, 0, 30, 1, 0, 0, 0,
       {0, 20}, {0, 30}, {-5, 30}, {6, 30}, {10, 24}, {0, 9}, 0},
      {"centred left", 2, 0, 30, 1, 0, 0, 0,
       {-20, 0}, {-30, 0}, {-30, -5}, {-30, 6}, {-24, 10}, {-9, 0}, 3},
      {"centred right", 3, 0, 30, 1, 0, 0, 0,
       {20, 0}, {30, 0}, {30, -5}, {30, 6}, {6, 10}, {3, 0}, 3},
      {"number offsets up", 0, 0, 30, 0, 0, 4, 2,
       {0, -20}, {0, -30}, {-5, -30}, {6, -30}, {5, -33}, {-2, -7}, 0},
      {"number offsets down", 1, 0, 30, 0, 0, 4, 2,
       {0, 20}, {0, 30}, {-5, 30}, {6, 30}, {5, 51}, {-2, 13}, 0},
      {"number offsets left", 2, 0, 30, 0, 0, 4, 2,
       {-20, 0}, {-30, 0}, {-30, -5}, {-30, 6}, {-51, 5}, {-13, -2}, 3},
      {"number offsets right", 3, 0, 30, 0, 0, 4, 2,
       {20, 0}, {30, 0}, {30, -5}, {30, 6}, {33, 5}, {7, -2}, 3},
      {"odd orientation lifts horizontal texts", 3, 0, 30, 0, 1, 0, 0,
       {20, 0}, {30, 0}, {30, -5}, {30, 6}, {33, -5}, {3, -10}, 3},
      {"by the number's height on the left", 2, 0, 30, 0, 7, 0, 0,
       {-20, 0}, {-30, 0}, {-30, -5}, {-30, 6}, {-51, -5}, {-9, -10}, 3},
      {"vertical texts stay", 0, 0, 30, 0, 3, 0, 0,
       {0, -20}, {0, -30}, {-5, -30}, {6, -30}, {5, -33}, {0, -3}, 0},
      {"even orientation keeps them", 3, 0, 30, 0, 6, 0, 0,
       {20, 0}, {30, 0}, {30, -5}, {30, 6}, {33, 5}, {3, 0}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    CDrawPin pin = MakePin(sheet, c.direction, c.which, c.length);
    pin.centre_name = c.centred;
    pin.number_posx = c.posx;
    pin.number_posy = c.posy;
    const std::optional<PinLayout> layout = pin.ComputeLayout(c.orientation);
    // The layout is optional, so the test must stop here before it is dereferenced.
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(PointText(layout->inner), PointText(c.inner));
    EXPECT_EQ(PointText(layout->end), PointText(c.end));
    EXPECT_EQ(PointText(layout->cornerA), PointText(c.a));
    EXPECT_EQ(PointText(layout->cornerB), PointText(c.b));
    EXPECT_EQ(PointText(layout->name), PointText(c.name));
    EXPECT_EQ(PointText(layout->number), PointText(c.number));
    EXPECT_EQ(layout->textDirection, c.textDirection);
  }
}

TEST_F(DrawPinTest, BoxSpansTheLineAndTheShownName) {
  struct Case {
    const char* note;
    uint8_t direction, which, show;
    int16_t length;
    Point point2;
  };
  // With the name shown, up, down and left pins reach 30 + 3 + 18 = 51, while a right pin ends at
  // the name's start, 33. With the name hidden, point2 is the name position itself, including its
  // 5 across the line. Shapes 4 and 5 and a zero length fall back to point1.
  const Case cases[] = {
      {"right, name shown", 3, 0, 3, 30, {33, 0}},
      {"up, name shown", 0, 0, 3, 30, {0, -51}},
      {"down, name shown", 1, 0, 3, 30, {0, 51}},
      {"left, name shown", 2, 0, 3, 30, {-51, 0}},
      {"name hidden: the name position", 3, 0, 2, 30, {33, 5}},
      {"hidden power pin: its connection point", 3, 4, 3, 30, {0, 0}},
      {"hidden pin: its connection point", 3, 5, 3, 30, {0, 0}},
      {"no length: its connection point", 3, 0, 3, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    CDrawPin pin = MakePin(sheet, c.direction, c.which, c.length);
    pin.show = c.show;
    // MakePin worked out point2 with the default show value, so it has to be computed again.
    pin.UpdateEndPoint();
    EXPECT_EQ(PointText(pin.point2), PointText(c.point2));
  }
}

TEST_F(DrawPinTest, DirectionOutsideTheTableHasNoLayoutAndStaysAPoint) {
  // Only directions 0 to 3 have a layout. With 9 the pin shrinks to its connection point, so (3,
  // 4) is 5 away, and drawing leaves no trace.
  CDrawPin pin = MakePin(sheet, 9);
  EXPECT_FALSE(pin.ComputeLayout(0).has_value());
  EXPECT_EQ(PointText(pin.point2), PointText({0, 0}));
  EXPECT_EQ(pin.DistanceTo({3, 4}), 5);
  EXPECT_TRUE(pin.IntersectsRect(-1, 1, -1, 1));
  RecordingCanvas canvas(window.metrics);
  CContext context(&canvas, ViewTransform{}, nullptr);
  pin.Draw(context, 0, 0xFFFF, 1);
  EXPECT_EQ(canvas.Trace(), "");
}

TEST_F(DrawPinTest, PlacingCommitsTheToolAndAdvancesNumberAndName) {
  struct Case {
    const wchar_t* number;
    const wchar_t* name;
    const wchar_t* nextNumber;
    const wchar_t* nextName;
  };
  // A number advances only if it starts with a digit and is not 0; past 999 it restarts at 1, and
  // a tail is dropped, so 7A gives 8. A name advances at its first number and also loses what
  // follows, so A1B gives A2. A minus belongs to that number: RST-1 gives RST0, and a lone minus
  // counts as 0 and gives 1. Too many digits stop at the largest 64-bit value instead of wrapping.
  const Case cases[] = {
      {L"7", L"D7", L"8", L"D8"},
      {L"999", L"X", L"1", L"X"},
      {L"A", L"CLK", L"A", L"CLK"},
      {L"0", L"A1B", L"0", L"A2"},
      {L"12", L"RST-1", L"13", L"RST0"},
      {L"-5", L"-", L"-5", L"1"},
      {L" 7", L"A", L" 7", L"A"},
      {L"+3", L"B", L"+3", L"B"},
      {L"7A", L"C", L"8", L"C"},
      {L"5", L"N99999999999999999999", L"6", L"N9223372036854775807"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.number << " " << c.name);
    CDrawPin tool(&symbolSheet);
    tool.number = c.number;
    tool.name = c.name;
    const size_t before = symbolSheet.objects.size();
    // One click is enough to place a pin. The first point given becomes the position, and the
    // sheet receives a separate object with the old texts while the tool moves on.
    EXPECT_FALSE(tool.PlaceClick({50, 60}, {51, 61}));
    ASSERT_EQ(symbolSheet.objects.size(), before + 1);
    const auto& placed = static_cast<const CDrawPin&>(*symbolSheet.objects.back());
    EXPECT_EQ(placed.number, c.number);
    EXPECT_EQ(placed.name, c.name);
    EXPECT_EQ(PointText(placed.point1), PointText({50, 60}));
    EXPECT_EQ(tool.number, c.nextNumber);
    EXPECT_EQ(tool.name, c.nextName);
  }
}

TEST_F(DrawPinTest, PlacingUsesTheSheetsSteps) {
  // The limit applies after the step: 998 + 2 = 1000 is past 999, so the number restarts at 1. The
  // name step may be negative, and D7 becomes D4.
  symbolSheet.numberStep = 2;
  symbolSheet.nameStep = -3;
  CDrawPin tool(&symbolSheet);
  tool.number = L"998";
  tool.name = L"D7";
  tool.PlaceClick({0, 0}, {0, 0});
  EXPECT_EQ(tool.number, L"1");
  EXPECT_EQ(tool.name, L"D4");
}

TEST_F(DrawPinTest, RotateTurnsTheDirection) {
  // Rows are the starting directions up, down, left and right; columns are the turns 2, 3 and 4.
  // Turn 2 goes up, left, down, right; turn 3 goes the opposite way round; turn 4 swaps left and
  // right and leaves up and down alone.
  const uint8_t expected[4][3] = {{2, 3, 0}, {3, 2, 1}, {1, 0, 3}, {0, 1, 2}};
  for (uint8_t d = 0; d < 4; ++d) {
    for (int32_t how = 2; how <= 4; ++how) {
      CDrawPin pin = MakePin(sheet, d);
      pin.Rotate({0, 0}, how);
      EXPECT_EQ(pin.direction, expected[d][how - 2]) << int{d} << " how " << how;
    }
  }
  for (int32_t how = 2; how <= 3; ++how) {
    CDrawPin pin = MakePin(sheet, 0);
    pin.point1 = {10, 0};
    // Four quarter turns must bring back both the direction and the position, without a minus
    // zero, which PointText would show.
    for (int i = 0; i < 4; ++i) pin.Rotate({0, 0}, how);
    EXPECT_EQ(pin.direction, 0);
    EXPECT_EQ(PointText(pin.point1), PointText({10, 0}));
  }
  CDrawPin pin = MakePin(sheet, 0);
  pin.point1 = {10, 0};
  pin.Rotate({0, 0}, 2);
  EXPECT_EQ(PointText(pin.point1), PointText({0, -10}));
}

TEST_F(DrawPinTest, ElementRoundTripsAndKeepsItsAttributeOrder) {
  CDrawPin pin = MakePin(sheet, 2, 3);
  // Positions are written divided by 5, so -2.5 becomes -0.50000. Further down, a cntlr_pin of -1
  // is written as the unsigned 16-bit value 65535 and must survive the second writing.
  pin.point1 = {10, -2.5};
  pin.name = L"<R&W>";
  pin.number = L"A'1";
  pin.elec = 2;
  pin.part = 1;
  pin.show = 1;
  pin.number_posx = 4;
  pin.number_posy = -2;
  pin.centre_name = 1;
  pin.thickness = 3;
  pin.default_level = 0;
  pin.trigger_type = 2;
  pin.cntlr_type = 1;
  pin.cntlr_pin = -1;
  const std::string xml = XmlOf(pin);
  EXPECT_EQ(xml,
            "<PIN pos='2.00000,-0.50000' which='3' elec='2' direction='2' part='1' "
            "number='A&#039;1' show='1' length='30' number_posx='4' number_posy='-2' "
            "centre_name='1' thickness='3' default_level='0' trigger_type='2' cntlr_type='1' "
            "cntlr_pin='65535'>&lt;R&amp;W&gt;</PIN>\r\n");
  CDrawPin read(&sheet);
  ReadInto(read, xml);
  EXPECT_EQ(XmlOf(read), xml);
  EXPECT_EQ(read.name, L"<R&W>");
  EXPECT_FALSE(read.awaitingFirstClick);
}

TEST_F(DrawPinTest, ReadingMendsShortLengthsAndDefaultsOmittedAttributes) {
  sheet.options.PinLength = 25;
  sheet.options.PinNumberPos = 5;
  sheet.options.PinNumberPosx = 6;
  struct Case {
    const char* xml;
    int16_t length;
    int32_t centred;
  };
  // A length of 3 is raised to 20, but 0 and 5 are kept, and a missing length takes the sheet's
  // 25. Missing number offsets become 0 rather than the sheet's 5 and 6. Shape 4 centres its name
  // unless the element says otherwise.
  const Case cases[] = {
      {"<PIN pos='0,0' length='3'>A</PIN>", 20, 0},
      {"<PIN pos='0,0' length='0'>A</PIN>", 0, 0},
      {"<PIN pos='0,0' length='5'>A</PIN>", 5, 0},
      {"<PIN pos='0,0' which='4'>A</PIN>", 25, 1},
      {"<PIN pos='0,0' which='4' centre_name='0'>A</PIN>", 25, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    CDrawPin pin(&sheet);
    ReadInto(pin, c.xml);
    EXPECT_EQ(pin.length, c.length);
    EXPECT_EQ(pin.centre_name, c.centred);
    EXPECT_EQ(pin.number_posx, 0);
    EXPECT_EQ(pin.number_posy, 0);
    if (c.length == 0) {
      EXPECT_EQ(PointText(pin.point2), PointText(pin.point1));
    }
  }
}

TEST_F(DrawPinTest, OlderRecordsReadTheirFieldsAndShortPinFlag) {
  struct Case {
    const char* note;
    bool kind28;
    uint8_t whichByte;
    uint8_t which;
    int16_t length;
    int32_t centred;
  };
  // In kind 23 the top bit of the shape byte marks a short pin: 0x84 is shape 4 with length 20,
  // and without the bit the length is 30. Kind 28 stores length and thickness after the shared
  // fields instead.
  const Case cases[] = {
      {"kind 23, short hidden power pin", false, 0x84, 4, 20, 1},
      {"kind 23, long clock pin", false, 0x02, 2, 30, 0},
      {"kind 28 keeps its length", true, 0x04, 4, 25, 1},
      {"kind 28 mends a tiny length", true, 0x01, 1, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    CStreamMemory stream;
    WriteInt32(stream, -40);
    WriteInt32(stream, 15);
    WriteByte(stream, c.whichByte);
    WriteByte(stream, 1);
    WriteByte(stream, 3);
    WriteByte(stream, 2);
    stream.WriteString(L"RST");
    stream.WriteString(L"9");
    WriteByte(stream, 2);
    if (c.kind28) {
      // Where 20 is expected the record holds 3, so the result shows that the loader raised it.
      const int16_t length = c.length == 20 ? 3 : c.length;
      stream.Write(&length, 2);
      const int16_t thickness = 2;
      stream.Write(&thickness, 2);
    }
    CDrawPin pin(&sheet);
    // Set so that the 0 expected below proves that loading clears the offset.
    pin.number_posx = 7;
    const int got = c.kind28 ? pin.LoadBinary(stream) : pin.LoadBinaryOld(stream);
    EXPECT_EQ(got, c.kind28 ? 2 : 1);
    // Unlike the XML form, binary coordinates are taken as they stand, without a factor of 5.
    EXPECT_EQ(PointText(pin.point1), PointText({-40, 15}));
    EXPECT_EQ(pin.which, c.which);
    EXPECT_EQ(pin.elec, 1);
    EXPECT_EQ(pin.direction, 3);
    EXPECT_EQ(pin.part, 2);
    EXPECT_EQ(pin.name, L"RST");
    EXPECT_EQ(pin.number, L"9");
    EXPECT_EQ(pin.show, 2);
    EXPECT_EQ(pin.length, c.length);
    EXPECT_EQ(pin.centre_name, c.centred);
    EXPECT_EQ(pin.number_posx, 0);
    EXPECT_FALSE(pin.awaitingFirstClick);
    if (c.kind28) {
      EXPECT_EQ(pin.thickness, 2);
    }
  }
}

TEST_F(DrawPinTest, HiddenPowerPinIsNotHitOnADesignSheet) {
  CDrawPin onDesign = MakePin(sheet, 3, 4);
  CDrawPin onSymbol = MakePin(symbolSheet, 3, 4);
  // The point lies on the line, so 100 is not a measured distance: it keeps a shape 4 pin out of
  // reach on a design sheet. Shape 5 still answers with hit code 11 there.
  EXPECT_EQ(onDesign.DistanceTo({10, 0}), 100);
  EXPECT_FALSE(onDesign.IntersectsRect(0, 40, -5, 5));
  EXPECT_EQ(onDesign.HitCode({10, 0}), -1);
  EXPECT_EQ(onSymbol.DistanceTo({10, 0}), 0);
  EXPECT_EQ(onSymbol.HitCode({10, 0}), 11);
  CDrawPin hidden = MakePin(sheet, 3, 5);
  EXPECT_EQ(hidden.HitCode({10, 0}), 11);
}

TEST_F(DrawPinTest, PointHitsWithinTenPixelsOfTheLine) {
  CDrawPin pin = MakePin(sheet, 3);
  // A rectangle without size counts as a point and hits when less than 10 pixels from the line, so
  // 9.9 hits and 10 does not. At zoom 2, 5 units are already 10 pixels. A real rectangle has to
  // touch the line itself, which ends at 30, so one starting at 31 misses.
  EXPECT_TRUE(pin.IntersectsRect(15, 15, 9.9, 9.9));
  EXPECT_FALSE(pin.IntersectsRect(15, 15, 10, 10));
  sheet.viewTransform.zoom = 2;
  EXPECT_FALSE(pin.IntersectsRect(15, 15, 5, 5));
  EXPECT_TRUE(pin.IntersectsRect(25, 35, -2, 2));
  EXPECT_FALSE(pin.IntersectsRect(31, 35, -2, 2));
}

TEST_F(DrawPinTest, MatchTextLooksAtTheName) {
  CDrawPin pin = MakePin(sheet, 3);
  EXPECT_EQ(pin.MatchText(L"LK"), L"CLK");
  EXPECT_EQ(pin.MatchText(L"X"), L"");
}

// One pin of each shape, and an unconnected (elec 6) pin, on a symbol sheet
// with the view's filter, a component's default filter and when printing.
TEST_F(DrawPinTest, DrawsShapesMarksAndTextsByFilter) {
  RecordingCanvas canvas(window.metrics);
  auto drawAll = [&](int32_t filter, bool printing, int32_t mode, const char* note) {
    CContext context(&canvas, ViewTransform{}, nullptr);
    context.SetPrinting(printing);
    canvas.Comment(note);
    for (uint8_t which = 0; which <= 6; ++which) {
      CDrawPin pin = MakePin(symbolSheet, 3, which);
      // Shapes are 40 units apart so that each has its own place in the trace, and only shape 0
      // carries a name.
      pin.point1 = {0, which * 40.0};
      pin.name = which == 0 ? L"CLK" : L"";
      canvas.Comment("shape " + std::to_string(which));
      pin.Draw(context, mode, filter, 1);
    }
    CDrawPin unconnected = MakePin(symbolSheet, 0);
    unconnected.point1 = {100, 40};
    unconnected.elec = 6;
    canvas.Comment("elec 6, up");
    unconnected.Draw(context, mode, filter, 1);
  };
  drawAll(0xFFFF, false, 0, "symbol sheet view filter");
  drawAll(6, false, 0, "component filter: names and numbers, no marks");
  drawAll(0xFFFF, true, 0, "printing: no marks");
  drawAll(0, false, 1, "selected, nothing but lines");
  // The whole trace is compared, notes included, so a change in the order of the calls above also
  // needs a new stored file.
  const std::string golden = std::string(KESTROLIN_FIXTURES_DIR) + "/components/pin_shapes.trace";
  EXPECT_EQ(testing_support::CompareWithGoldenText(canvas.Trace(), golden), "");
}

TEST_F(DrawPinTest, HiddenShapesAreDrawnOnlyOnSymbolSheets) {
  RecordingCanvas canvas(window.metrics);
  CContext context(&canvas, ViewTransform{}, nullptr);
  for (uint8_t which : {uint8_t{4}, uint8_t{5}}) {
    MakePin(sheet, 3, which).Draw(context, 0, 0xFFFF, 1);
    EXPECT_EQ(canvas.Trace(), "") << int{which};
    MakePin(symbolSheet, 3, which).Draw(context, 0, 0xFFFF, 1);
    EXPECT_NE(canvas.Trace().find("pen 1 208020"), std::string::npos) << canvas.Trace();
    // Without this the symbol sheet's strokes would still be in the trace when the next shape is
    // expected to draw nothing.
    canvas.ClearTrace();
  }
}

}  // namespace
