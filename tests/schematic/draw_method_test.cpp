/*
 * Checks how a placed schematic component derives its box, field texts, pin records and connection
 * points from a symbol definition, and how it turns, scales, is hit, placed and drawn. Each case
 * adds a symbol to the fixture's sheet, builds a component from the returned id and compares
 * points as rounded text. A component's geometry is derived state, so cases that change a scale, a
 * field's visibility or the power pin switch call UpdateLayout before reading results. Sized
 * symbols have a hand-made part cache entry with round dimensions, while cases about pins start
 * from a real drawing. Drawing is observed through a recording canvas or through probe objects
 * that log their calls.
 */
#include "schematic/draw_method.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "schematic/context.h"
#include "schematic/draw_line.h"
#include "schematic/draw_square.h"
#include "schematic/grid_setting.h"
#include "schematic/object_kinds.h"
#include "tests/common/golden_text.h"
#include "tests/schematic/component_probe.h"
#include "tests/schematic/component_sheets.h"
#include "tests/schematic/recording_owner.h"

namespace {

using testing_support::FakeMeasuringWindow;
using testing_support::ProbeObject;

// Stands for "no anchor of its own" in a part's cache entry; GetAnchor then falls back to a pin or
// to the centre of the box.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Rounds to three decimals before formatting, so that floating point residue from scaling and
// turning doesn't fail a comparison, and a mismatch prints readable coordinates.
std::string PointText(Point p) {
  const auto text = [](double v) { return std::to_string(std::round(v * 1000) / 1000); };
  return text(p.x) + "," + text(p.y);
}

// The type goes into ShowAtt, from which a component's field decides whether it is shown and how
// its text is made up.
SymbolField Field(const wchar_t* name, int32_t type, const wchar_t* value, int32_t id) {
  SymbolField field;
  field.Name = name;
  field.ShowAtt = type;
  field.Default = value;
  field.Id = id;
  return field;
}

// The fields a library gives every component.
std::vector<SymbolField> LibraryFields() {
  // The order matters: cases read index 1 as the reference and index 3 as the model file. Types 0
  // and 1 make fields 0, 1 and 5 start shown and fields 2, 3 and 4 start hidden.
  return {Field(L"Name", 0, L"DEMO", 1), Field(L"Ref", 0, L"U?", 2),
          Field(L"SimType", 1, L"0", 3), Field(L"SimFile", 1, L"demo", 4),
          Field(L"SimParam", 1, L"", 5), Field(L"Val", 0, L"", 6)};
}

// Gives each test a fresh sheet and two helpers: AddSizedSymbol registers a definition with known
// dimensions, and Place puts a component of it on known coordinates. The window is declared before
// the sheet and so is destroyed after it.
class DrawMethodTest : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::PrepareSheet(sheet, window); }

  // A definition whose part 0 is `size` (positive: as if its drawing lay
  // right of and below its reference point), drawn by one probe.
  int16_t AddSizedSymbol(Point size, std::vector<SymbolField> symbolFields = {}) {
    // The counter gives each definition in a test its own name, SIZED1, SIZED2 and so on.
    auto symbol = testing_support::MakeSymbol(sheet, L"SIZED" + std::to_wstring(++symbols), {});
    symbol->nameRecord.Attributes = std::move(symbolFields);
    symbol->nameRecord.Reference = L"U?";
    PartGraphics entry;
    entry.size = size;
    // Without an anchor here, GetAnchor has to work one out; the anchor test overwrites this value
    // to check the other branch.
    entry.anchor = {kNaN, kNaN};
    auto probe = std::make_unique<ProbeObject>(&sheet, "body");
    probe->point1 = {0, 0};
    probe->point2 = size;
    // Only borrowed: the cache entry owns the probe. Moving the unique_ptr leaves the object where
    // it is, so the pointer stays good, but a second AddSizedSymbol call makes it refer to the
    // newer symbol's probe.
    probe_ = probe.get();
    entry.objects.push_back(std::move(probe));
    // Part 0 is entered in the cache by hand, so its size is exactly the one asked for. This has
    // to come before AddSymbol, which takes the symbol over.
    symbol->partCache.emplace(PartGraphicsKey{0, 0}, std::move(entry));
    return testing_support::AddSymbol(sheet, std::move(symbol));
  }

  // A placed component of a sized symbol with point 1 at `at`.
  CDrawMethod Place(int16_t symbol, uint8_t orientation, Point at = {100, 100}) {
    // The constructor sets symbol and orientation only; point 2 and the field positions follow
    // from point 1 in UpdateLayout, so point 1 has to be set first.
    CDrawMethod component(&sheet, symbol, orientation);
    component.point1 = at;
    component.UpdateLayout();
    return component;
  }

  FakeMeasuringWindow window;
  CKestrolinDoc sheet{nullptr};
  ProbeObject* probe_ = nullptr;
  int symbols = 0;
};

TEST_F(DrawMethodTest, ASymbolWithoutADrawingGivesAnEmptyBoxAtTheComponent) {
  auto symbol = testing_support::MakeSymbol(sheet, L"BLANK", {});
  // With no symbol sheets there is nothing to measure, so the size is zero and point 2 falls on
  // point 1, here (100, 60).
  symbol->symbolSheets.clear();
  const int16_t id = testing_support::AddSymbol(sheet, std::move(symbol));
  const CDrawMethod component = Place(id, 0, {100, 60});
  EXPECT_EQ(PointText(component.point1), PointText({100, 60}));
  EXPECT_EQ(PointText(component.point2), PointText({100, 60}));
}

TEST_F(DrawMethodTest, SymbolConstructorTakesTheSymbolsFieldsAndPins) {
  OwnedObjectList drawing;
  drawing.push_back(testing_support::MakePin(sheet, {-50, -10}, 3, L"1"));
  drawing.push_back(testing_support::MakePin(sheet, {10, -10}, 2, L"2"));
  drawing.push_back(testing_support::MakePin(sheet, {-20, -30}, 1, L"3", 4));
  // The first pin gets values that differ from a plain pin's, so the record checks below can tell
  // copied values from defaults. It is done here because the drawing is moved into the symbol
  // afterwards.
  static_cast<CDrawPin&>(*drawing.front()).default_level = 0;
  static_cast<CDrawPin&>(*drawing.front()).trigger_type = 2;
  static_cast<CDrawPin&>(*drawing.front()).cntlr_type = 1;
  static_cast<CDrawPin&>(*drawing.front()).cntlr_pin = 2;
  static_cast<CDrawPin&>(*drawing.front()).elec = 1;
  auto symbol = testing_support::MakeSymbol(sheet, L"CHIP", std::move(drawing));
  symbol->nameRecord.Attributes = LibraryFields();
  const int16_t index = testing_support::AddSymbol(sheet, std::move(symbol));

  CDrawMethod component(&sheet, index, 2);
  EXPECT_TRUE(component.awaitingFirstClick);
  EXPECT_EQ(component.symbolId, index);
  EXPECT_EQ(component.rotate, 2);
  EXPECT_EQ(component.showOther, 6u);
  EXPECT_EQ(component.part, 0);
  EXPECT_EQ(component.xScale, 1.0);
  ASSERT_EQ(component.fields.size(), 6u);
  // Follows from the types in LibraryFields: 0, 0, 1, 1, 1, 0, where type 0 starts shown and type
  // 1 hidden.
  const int32_t shown[] = {1, 1, 0, 0, 0, 1};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(component.fields[i].show, shown[i]) << i;
  EXPECT_EQ(component.fields[3].value, L"demo");
  EXPECT_TRUE(component.HasSimModel());
  EXPECT_EQ(component.GetModelFile(), L"demo");
  EXPECT_EQ(component.GetType(), 50);
  EXPECT_EQ(component.GetDisplayName(), L"元件");
  EXPECT_EQ(component.GetPlaceCommand(), 126);

  // The hidden power pin, number 3, gets a record as well, although it is neither drawn nor
  // offered to wires by default.
  ASSERT_EQ(component.Records().pinData.size(), 3u);
  int32_t index0 = 0;
  for (const PINDATA& record : component.Records().pinData) {
    // Records point back at the component they belong to, and their indexes run from 0 in the
    // order of the symbol's pins.
    EXPECT_EQ(record.owner, &component);
    EXPECT_EQ(record.index, index0++);
    EXPECT_EQ(record.device, L"DEMO");
    EXPECT_EQ(record.reference, L"U?");
    EXPECT_EQ(record.tnumber, 0);
  }
  const PINDATA& first = component.Records().pinData.front();
  EXPECT_EQ(first.number, L"1");
  EXPECT_EQ(first.name, L"P1");
  EXPECT_EQ(first.deflevel, 0);
  EXPECT_EQ(first.elec, 1);
  EXPECT_EQ(first.ttrigger, 2);
  EXPECT_EQ(first.tcontroller, 1);
  EXPECT_EQ(first.tcntlrpin, 2);
  EXPECT_EQ(component.Records().pinData.back().number, L"3");
  // The last pin was left alone, so its level of 1 is the default, against the 0 set on the first
  // pin.
  EXPECT_EQ(component.Records().pinData.back().deflevel, 1);
}

TEST_F(DrawMethodTest, ReadingConstructorHasTheFileDefaults) {
  // This constructor starts a component that is to be filled in later: it has no symbol or fields
  // yet and, unlike one built from a symbol, isn't waiting for a first click.
  CDrawMethod component(&sheet);
  EXPECT_FALSE(component.awaitingFirstClick);
  EXPECT_EQ(component.symbolId, 0);
  EXPECT_EQ(component.showOther, 0xFFFEu);
  EXPECT_EQ(component.rotate, 3);
  EXPECT_TRUE(component.fields.empty());
  EXPECT_TRUE(component.HasNoSymbol());
  EXPECT_FALSE(component.HasSimModel());
  EXPECT_EQ(component.GetModelFile(), L"");
}

TEST_F(DrawMethodTest, BoxFollowsOrientationAndScale) {
  const int16_t symbol = AddSizedSymbol({40, 20});
  struct Case {
    uint8_t orientation;
    double xScale;
    Point point2;
  };
  // The scale applies to the symbol's own axes before the turn. With orientation 2 and xScale 2,
  // the size (40, 20) becomes (80, 20), is swapped to (20, 80) and puts point 2 at (120, 180).
  const Case cases[] = {{0, 1, {140, 120}}, {2, 1, {120, 140}}, {3, 1, {120, 140}},
                        {6, 1, {120, 140}}, {7, 1, {120, 140}}, {2, 2, {120, 180}},
                        {4, 2, {180, 120}}};
  for (const Case& c : cases) {
    CDrawMethod component = Place(symbol, c.orientation);
    component.xScale = c.xScale;
    component.UpdateLayout();
    EXPECT_EQ(PointText(component.point2), PointText(c.point2)) << int{c.orientation};
    // Bit 1 of the orientation swaps the axes, so 0, 1, 4 and 5 are upright and 2, 3, 6 and 7 are
    // turned by a quarter.
    EXPECT_EQ(component.IsUpright(), (c.orientation & 3) < 2);
  }
}

TEST_F(DrawMethodTest, SymbolToSheetForEveryOrientation) {
  const int16_t symbol = AddSizedSymbol({40, 20});
  // Bit 0 mirrors the symbol's y, bit 2 mirrors its x, and bit 1 then swaps the axes. For
  // orientation 7, (10, 5) in a 40 by 20 box is mirrored to (30, 15), swapped to (15, 30) and
  // lands on (115, 130).
  const Point expected[8] = {{110, 105}, {110, 115}, {105, 110}, {115, 110},
                             {130, 105}, {130, 115}, {105, 130}, {115, 130}};
  for (uint8_t orientation = 0; orientation < 8; ++orientation) {
    const CDrawMethod component = Place(symbol, orientation);
    EXPECT_EQ(PointText(component.SymbolToSheet({10, 5})), PointText(expected[orientation]))
        << int{orientation};
  }
}

TEST_F(DrawMethodTest, SheetToSymbolInvertsSymbolToSheetWithUnequalScales) {
  const int16_t symbol = AddSizedSymbol({40, 20});
  // Unscaled and scaled symbol points and the sheet point each maps to, as
  // a table over the eight orientations with scales 2 and 0.5.
  struct Case {
    uint8_t orientation;
    Point sheetPoint;
  };
  // Scaling comes before mirroring: (10, 5) becomes (20, 2.5) in a box of 80 by 10. Orientation 5
  // mirrors both axes to (60, 7.5), hence (160, 107.5); orientation 7 also swaps them, hence
  // (107.5, 160).
  const Case cases[] = {{0, {120, 102.5}}, {1, {120, 107.5}}, {2, {102.5, 120}}, {3, {107.5, 120}},
                        {4, {160, 102.5}}, {5, {160, 107.5}}, {6, {102.5, 160}}, {7, {107.5, 160}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.orientation});
    CDrawMethod component = Place(symbol, c.orientation);
    component.xScale = 2;
    component.yScale = 0.5;
    component.UpdateLayout();
    EXPECT_EQ(PointText(component.SymbolToSheet({10, 5})), PointText(c.sheetPoint));
    EXPECT_EQ(PointText(component.SheetToSymbol(c.sheetPoint)), PointText({10, 5}));
    // The inverse has to hold outside the box too: for the turned orientations the box is only 10
    // wide, so the last two points lie to its right.
    for (const Point q : {Point{101, 103}, Point{117.25, 106}, Point{139, 101.5}}) {
      EXPECT_EQ(PointText(component.SymbolToSheet(component.SheetToSymbol(q))), PointText(q));
    }
  }
}

TEST_F(DrawMethodTest, RotateFollowsTheOrientationTable) {
  const int16_t symbol = AddSizedSymbol({40, 20});
  // One row per starting orientation, one column for each of how 2, 3 and 4. Kinds 2 and 3 are
  // quarter turns in opposite directions: from 0, kind 2 runs 6, 5, 3, 0 and kind 3 runs 3, 5, 6,
  // 0. Kind 4 mirrors left to right, which flips bit 2 when upright and bit 0 when turned.
  const uint8_t table[8][3] = {{6, 3, 4}, {7, 2, 5}, {1, 4, 3}, {0, 5, 2},
                               {2, 7, 0}, {3, 6, 1}, {5, 0, 7}, {4, 1, 6}};
  for (uint8_t start = 0; start < 8; ++start) {
    for (int32_t how = 2; how <= 4; ++how) {
      CDrawMethod component = Place(symbol, start);
      component.Rotate({0, 0}, how);
      EXPECT_EQ(component.rotate, table[start][how - 2]) << int{start} << " how " << how;
      // A mirror undoes itself after two calls and a quarter turn after four. The loop below
      // starts at 1 because one call has already been made.
      const int turns = how == 4 ? 2 : 4;
      for (int i = 1; i < turns; ++i) component.Rotate({0, 0}, how);
      EXPECT_EQ(component.rotate, start) << int{start} << " how " << how;
    }
  }
}

TEST_F(DrawMethodTest, RotateAboutAPointTurnsTheBoxAndAboutTheOriginOnlyTheOrientation) {
  const int16_t symbol = AddSizedSymbol({40, 20}, LibraryFields());
  CDrawMethod component = Place(symbol, 0, {0, 0});
  // A position the layout wouldn't give, so that finding (20, 10) afterwards shows the turn laid
  // the fields out anew.
  component.fields[1].position = {77, 77};
  component.Rotate({20, 10}, 2);
  EXPECT_EQ(component.rotate, 6);
  // The centre (20, 10) stays put while the 40 by 20 box becomes 20 by 40, so it now spans x 10 to
  // 30 and y -10 to 30. Point 1 remains the smaller corner because the size is positive.
  EXPECT_EQ(PointText(component.point1), PointText({10, -10}));
  EXPECT_EQ(PointText(component.point2), PointText({30, 30}));
  // The fields are laid out again, right of the turned component.
  EXPECT_EQ(PointText(component.fields[1].position), PointText({20, 10}));

  CDrawMethod tool = Place(symbol, 0, {0, 0});
  // The pivot (0, 0) is a special case that turns the component in place. A true turn about the
  // origin would move the box to x -20 to 0; here point 1 stays and only point 2 changes, from
  // (40, 20) to (20, 40).
  tool.Rotate({0, 0}, 3);
  EXPECT_EQ(tool.rotate, 3);
  EXPECT_EQ(PointText(tool.point1), PointText({0, 0}));
  EXPECT_EQ(PointText(tool.point2), PointText({20, 40}));
}

// A library symbol lies left of and above its reference point: point 1 is
// the larger corner, and turning about the box's centre keeps it in place.
TEST_F(DrawMethodTest, TurningAboutItsCentreKeepsTheBoxOfALibrarySymbol) {
  const int16_t symbol = AddSizedSymbol({-40, -20});
  CDrawMethod component = Place(symbol, 0, {40, 20});
  EXPECT_EQ(PointText(component.point2), PointText({0, 0}));
  component.Rotate({20, 10}, 3);
  EXPECT_EQ(component.rotate, 3);
  // The size is negative, so point 1 has to end as the larger corner of the turned box. Point 2 is
  // then point 1 plus (-20, -40), which is (10, -10).
  EXPECT_EQ(PointText(component.point1), PointText({30, 30}));
  EXPECT_EQ(PointText(component.point2), PointText({10, -10}));
}

TEST_F(DrawMethodTest, FieldsAreLaidOutByShownThenHiddenWithType2Kept) {
  struct Case {
    const char* note;
    uint8_t orientation;
    bool field0Shown;
    Point expected[6];
  };
  // Positions are relative to point 1. Upright, lines start 10 below the 40 high box at y 50 and
  // step by 12: shown fields 0, 1 and 5 first, then hidden 2, 3 and 4. Turned, the lines start at
  // y 10 to the right of the box and field 0 sits apart at (40, 40). A hidden field 0 keeps its
  // position but uses up no line, so field 1 moves up to 50.
  const Case cases[] = {
      {"upright", 0, true, {{5, 50}, {5, 62}, {5, 86}, {5, 98}, {5, 110}, {5, 74}}},
      {"quarter-turned", 2, true, {{40, 40}, {40, 10}, {40, 34}, {40, 46}, {40, 58}, {40, 22}}},
      {"upright, name hidden: it keeps its place",
       0,
       false,
       {{5, 50}, {5, 50}, {5, 74}, {5, 86}, {5, 98}, {5, 62}}},
  };
  const int16_t symbol = AddSizedSymbol({40, 40}, LibraryFields());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    CDrawMethod component = Place(symbol, c.orientation);
    component.fields[0].show = c.field0Shown ? 1 : 0;
    component.UpdateLayout();
    for (size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(PointText(component.fields[i].position), PointText(c.expected[i])) << i;
    }
  }
  CDrawMethod component = Place(symbol, 0);
  // A type 2 field keeps its own position, so UpdateLayout has to leave (-7, -7) as it is.
  component.fields[4].type = 2;
  component.fields[4].position = {-7, -7};
  component.UpdateLayout();
  EXPECT_EQ(PointText(component.fields[4].position), PointText({-7, -7}));
}

TEST_F(DrawMethodTest, FieldTextAndShowFollowTheType) {
  struct Case {
    int32_t type;
    const wchar_t* value;
    int32_t shownWhenMade;
    const wchar_t* textWhenShown;
  };
  // Types 0, 1 and 3 give the bare value; 4, 5 and 6 give "name=value". Types 4 and 6 start hidden
  // and give no text when there is no value, whereas 5 still shows "Freq=". Types 2, 7 and -1
  // yield no text even when shown.
  const Case cases[] = {
      {0, L"1k", 1, L"1k"},  {1, L"1k", 0, L"1k"},      {2, L"1k", 0, L""},
      {3, L"1k", 1, L"1k"},  {4, L"", 0, L""},          {4, L"1k", 1, L"Freq=1k"},
      {5, L"", 1, L"Freq="}, {6, L"1k", 1, L"Freq=1k"}, {6, L"", 0, L""},
      {7, L"1k", 1, L""},    {-1, L"1k", 1, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.value);
    CComponentField field(Field(L"Freq", c.type, c.value, 100));
    EXPECT_EQ(field.show, c.shownWhenMade);
    EXPECT_EQ(PointText(field.position), PointText({0, 0}));
    // The visibility is forced both ways, so the text rule is checked apart from the starting
    // visibility the constructor chose.
    field.show = 1;
    EXPECT_EQ(field.Text(), c.textWhenShown);
    field.show = 0;
    EXPECT_EQ(field.Text(), L"");
  }
  const CComponentField blank;
  // A field made from a symbol's field starts at (0, 0), while a default one has NaN as its x,
  // which keeps "not positioned" distinct from a real position.
  EXPECT_TRUE(std::isnan(blank.position.x));
}

TEST_F(DrawMethodTest, PinRecordsFollowTheReference) {
  OwnedObjectList drawing;
  drawing.push_back(testing_support::MakePin(sheet, {-50, -10}, 3, L"1"));
  drawing.push_back(testing_support::MakePin(sheet, {-20, -30}, 1, L"2", 4));
  drawing.push_back(testing_support::MakePin(sheet, {10, -10}, 2, L"3"));
  auto symbol = testing_support::MakeSymbol(sheet, L"CHIP", std::move(drawing));
  symbol->nameRecord.Attributes = LibraryFields();
  CDrawMethod component(&sheet, testing_support::AddSymbol(sheet, std::move(symbol)), 0);
  ASSERT_EQ(component.Records().pinData.size(), 3u);
  component.fields[1].value = L"U7";
  // A mark on one record, to see which of the calls below keep per-pin data and which discard it.
  component.WritableRecords().pinData.front().tnumber = 5;
  // Changing the field's value alone isn't relied on to reach the pins: the reference is stored
  // again in each pin record, and this call copies it there.
  component.CopyReferenceToPins();
  for (const PINDATA& record : component.Records().pinData) EXPECT_EQ(record.reference, L"U7");
  component.fields[1].value = L"U8";
  // Argument 0 refreshes the reference but keeps the tnumber of 5; argument 1, below, starts the
  // records afresh, so tnumber is 0 again.
  component.RebuildPinData(0);
  for (const PINDATA& record : component.Records().pinData) EXPECT_EQ(record.reference, L"U8");
  EXPECT_EQ(component.Records().pinData.front().tnumber, 5);
  component.RebuildPinData(1);
  EXPECT_EQ(component.Records().pinData.front().tnumber, 0);
  EXPECT_EQ(component.Records().pinData.back().index, 2);
}

TEST_F(DrawMethodTest, NumberReferenceKeepsThePrefixBeforeTheLastQuestionMark) {
  struct Case {
    const wchar_t* reference;
    int32_t number;
    const wchar_t* expected;
  };
  // The number replaces everything from the last question mark on, so "R?A" with 3 gives "R3" and
  // "A?B?" with -1 gives "A?B-1". Without a question mark no prefix is left, which is why "LED"
  // gives just "3".
  const Case cases[] = {{L"U?", 3, L"U3"},     {L"R?A", 3, L"R3"}, {L"LED", 3, L"3"},
                        {L"IC?", 12, L"IC12"}, {L"", 4, L"4"},     {L"A?B?", -1, L"A?B-1"}};
  const int16_t symbol = AddSizedSymbol({40, 20}, LibraryFields());
  for (const Case& c : cases) {
    CDrawMethod component = Place(symbol, 0);
    // The prefix comes from the symbol's own reference, not from the component's field, which only
    // receives the result. The symbol is shared, so each pass overwrites the previous one's
    // reference.
    component.GetSymbol()->nameRecord.Reference = c.reference;
    component.NumberReference(c.number);
    EXPECT_EQ(component.fields[1].value, c.expected) << c.reference;
  }
}

TEST_F(DrawMethodTest, FewerThanFourFieldsNameNoModel) {
  CDrawMethod component(&sheet);
  // The model file is read from index 3, so a list of three has none, whatever field 2 holds; the
  // size has to be checked before the index is used.
  component.fields.resize(3);
  component.fields[2].value = L"model";
  EXPECT_FALSE(component.HasSimModel());
  EXPECT_EQ(component.GetModelFile(), L"");
  component.fields.resize(4);
  component.fields[3].value = L"Lcd.dll";
  EXPECT_TRUE(component.HasSimModel());
  EXPECT_EQ(component.GetModelFile(), L"Lcd.dll");
  // A part of the text is enough for a match, and the whole field text is returned, not the part
  // searched for.
  EXPECT_EQ(component.MatchText(L"cd"), L"Lcd.dll");
  EXPECT_EQ(component.MatchText(L"zz"), L"");
}

TEST_F(DrawMethodTest, SymbolIdWithoutAnEntryShowsThePlaceholder) {
  // Id 42 has no entry on the sheet, yet GetSymbol still returns a usable symbol, so callers can
  // read its name without a check for this case.
  CDrawMethod component(&sheet, 42, 0);
  EXPECT_EQ(component.GetSymbol()->GetName(), L"No Symbol Defined");
}

TEST_F(DrawMethodTest, DistanceFarFromTheBoxAsksNoDrawingObject) {
  const int16_t symbol = AddSizedSymbol({40, 20});
  CDrawMethod component = Place(symbol, 0);
  // Cleared because building and placing the component may already have asked the probe.
  probe_->asked = 0;
  // The box spans x 100 to 140, so this point is 11 to the left of it. That is far enough to
  // answer 100 from the box alone, without the cost of asking each drawing object.
  EXPECT_EQ(component.DistanceTo({89, 110}), 100);
  EXPECT_EQ(probe_->asked, 0);
  EXPECT_EQ(component.DistanceTo({110, 110}), 0);
  EXPECT_GT(probe_->asked, 0);
}

TEST_F(DrawMethodTest, HitsOnFieldTextsAndHandles) {
  std::vector<SymbolField> symbolFields = LibraryFields();
  symbolFields[2].ShowAtt = 0;  // SimType shown, as field 2
  const int16_t symbol = AddSizedSymbol({40, 20}, symbolFields);
  CDrawMethod component = Place(symbol, 0);
  // Field 0 "DEMO" lies at (5, 30): its text spans x 105-129, y 120-130.
  EXPECT_EQ(PointText(component.fields[0].position), PointText({5, 30}));
  // Field positions give the lower left corner of the text: (5, 30) from point 1 is (105, 130),
  // with the text reaching 10 up and 24 across. A hit on a text gives the same code, 11, as a hit
  // on the body.
  EXPECT_EQ(component.HitCode({110, 128}), 11);
  EXPECT_EQ(component.HitCode({200, 200}), -1);
  // While the component can be scaled, HitCode skips the field texts and reports the side handles
  // instead: 5 is the right side, at x 140. The body still gives 11.
  component.canScale = 1;
  EXPECT_EQ(component.HitCode({110, 128}), -1);
  EXPECT_EQ(component.HitCode({141, 110}), 5);
  EXPECT_EQ(component.HitCode({110, 110}), 11);

  // Field 2 "0" is third in the layout: (5, 54).
  EXPECT_EQ(component.HandleAt({106, 150}), 1002);
  EXPECT_EQ(component.HandleAt({141, 110}), 5);
  component.canScale = 0;
  EXPECT_EQ(component.HandleAt({141, 110}), -1);
  const Point before1 = component.fields[1].position;
  Point componentDelta{5, 0};
  // Only the field whose handle is dragged moves; the other texts aren't laid out again around it.
  component.MoveHandle(1002, componentDelta);
  EXPECT_EQ(PointText(component.fields[2].position), PointText({10, 54}));
  EXPECT_EQ(PointText(component.fields[1].position), PointText(before1));
}

TEST_F(DrawMethodTest, DraggingASideScalesAlongTheSymbolsAxis) {
  const int16_t symbol = AddSizedSymbol({40, 20});
  CDrawMethod upright = Place(symbol, 0);
  upright.canScale = 1;
  Point uprightDelta{40, 0};
  upright.MoveHandle(5, uprightDelta);
  // The right side moves by 40 on a box 40 wide, so the width doubles and xScale becomes 2.
  EXPECT_EQ(upright.xScale, 2);
  EXPECT_EQ(upright.yScale, 1);
  EXPECT_EQ(PointText(upright.point2), PointText({180, 120}));

  CDrawMethod turned = Place(symbol, 2);
  turned.canScale = 1;
  ASSERT_EQ(PointText(turned.point2), PointText({120, 140}));
  Point turnedDelta{20, 0};
  turned.MoveHandle(5, turnedDelta);
  EXPECT_EQ(turned.xScale, 1);
  // Turned by a quarter, the sheet's width comes from the symbol's y. Dragging the right side by
  // 20 takes the width from 20 to 40, so yScale doubles and xScale stays.
  EXPECT_EQ(turned.yScale, 2);

  // A symbol without height has nothing to divide by when its new scale is worked out, so the drag
  // has to leave both scales and the box unchanged.
  const int16_t flat = AddSizedSymbol({40, 0});
  CDrawMethod line = Place(flat, 0);
  Point lineDelta{0, 30};
  line.MoveHandle(6, lineDelta);
  EXPECT_EQ(line.xScale, 1);
  EXPECT_EQ(line.yScale, 1);
  EXPECT_EQ(PointText(line.point2), PointText({140, 100}));
}

TEST_F(DrawMethodTest, PlacingFollowsThePointerAndCommitsCopies) {
  const int16_t symbol = AddSizedSymbol({40, 20}, LibraryFields());
  CDrawMethod tool(&sheet, symbol, 0);
  // The first point is the snapped position and the second the raw pointer. The first move already
  // ends the wait for a click and puts point 1 under the pointer, so point 2 is (50 + 40, 60 +
  // 20).
  tool.PlaceMove({50, 60}, {51, 61});
  EXPECT_FALSE(tool.awaitingFirstClick);
  EXPECT_EQ(PointText(tool.point2), PointText({90, 80}));
  EXPECT_TRUE(tool.PlaceClick({70, 60}, {70, 60}));
  ASSERT_EQ(sheet.objects.size(), 1u);
  // The sheet receives a component of its own at the clicked point, and the tool lives on with
  // equal contents, ready for further clicks.
  const auto& placed = static_cast<const CDrawMethod&>(*sheet.objects.back());
  EXPECT_EQ(PointText(placed.point1), PointText({70, 60}));
  EXPECT_EQ(placed.fields.size(), 6u);
  EXPECT_EQ(placed.symbolId, symbol);
  EXPECT_TRUE(placed.IsEqual(tool));
}

// With the pointer on the page a component being placed stays whole on it:
// it follows the pointer by point 1 (the lower right corner of a library
// symbol's box) until it would cross an edge, then rests against that edge
// on a grid line. With the pointer off the page it follows as it is.
TEST_F(DrawMethodTest, PlacingWithThePointerOnThePageKeepsTheComponentWholeOnIt) {
  sheet.settings.width = 1000;
  sheet.settings.height = 800;
  sheet.grid = {10, 1};
  // The box is 35 by 20, up and to the left of point 1.
  const int16_t symbol = AddSizedSymbol({-35, -20});
  struct Row {
    Point pointer;
    Point expected;
  };
  // The far side lies 35 left of point 1, so near the left edge point 1 needs x of at least 35,
  // and the next grid line is 40. The height of 20 is already on the grid, so the top limit is 20
  // itself.
  const Row rows[] = {
      {{500, 400}, {500, 400}},
      // Left and top edges: the box's far side on the page, point 1 on the
      // grid line past it.
      {{12, 400}, {40, 400}},
      {{500, 3}, {500, 20}},
      {{0, 0}, {40, 20}},
      {{1000, 800}, {1000, 800}},
      {{1000, 0}, {1000, 20}},
      {{0, 800}, {40, 800}},
      // Off the page: as the pointer goes.
      {{-30, 400}, {-30, 400}},
      {{500, 801}, {500, 800}},
      {{500, 806}, {500, 810}},
  };
  for (const Row& row : rows) {
    CDrawMethod tool(&sheet, symbol, 0);
    // Both points are needed: the raw pointer decides whether it is on the page, the snapped one
    // where the component goes. A pointer at y 801 is off the page although it snaps to 800.
    const Point snapped{SnapToGrid(sheet.grid, row.pointer.x), SnapToGrid(sheet.grid, row.pointer.y)};
    tool.PlaceMove(snapped, row.pointer);
    EXPECT_EQ(PointText(tool.point1), PointText(row.expected)) << PointText(row.pointer);
    // The click applies the same page limits as the move, so what is committed matches what was
    // shown while moving.
    EXPECT_TRUE(tool.PlaceClick(snapped, row.pointer));
    const CDrawingObject& placed = *sheet.objects.back();
    EXPECT_EQ(PointText(placed.point1), PointText(row.expected)) << PointText(row.pointer);
  }
}

// The shown field texts, laid out below an upright component, stay on the
// page too; a component taller than the page keeps its top on it.
TEST_F(DrawMethodTest, PlacingKeepsTheShownFieldTextsOnThePage) {
  sheet.settings.width = 1000;
  sheet.settings.height = 800;
  sheet.grid = {10, 1};
  const int16_t symbol = AddSizedSymbol({-40, -20}, LibraryFields());
  CDrawMethod tool(&sheet, symbol, 0);
  tool.PlaceMove({500, 800}, {500, 799});
  // With a negative size point 1 is the lower edge of the body; the shown texts below it then push
  // the bottom further down.
  double bottom = tool.point1.y;
  for (size_t i = 0; i < tool.fields.size(); ++i)
    if (tool.fields[i].show != 0) bottom = std::max(bottom, tool.FieldTextBox(i).y2);
  EXPECT_LT(tool.point1.y, 800);
  EXPECT_LE(bottom, 800);
  // The component moves up no further than needed: with a grid of 10, the lowest text has to end
  // less than one step from the page's edge at 800.
  EXPECT_GT(bottom, 790);

  // The page is now lower than the 20 high component, so it can't fit both ways. The top edge
  // wins: point 1 at y 20 puts the top at 0 and lets the bottom hang over.
  sheet.settings.height = 10;
  CDrawMethod tall(&sheet, symbol, 0);
  tall.PlaceMove({500, 10}, {500, 5});
  EXPECT_EQ(PointText(tall.point1), PointText({500, 20}));
}

TEST_F(DrawMethodTest, PlacingOnAWireGivesThePinItsJunction) {
  sheet.options.AutoJunc = 1;
  OwnedObjectList drawing;
  drawing.push_back(testing_support::MakePin(sheet, {-40, -10}, 3, L"1"));
  const int16_t symbol = testing_support::AddSymbol(
      sheet, testing_support::MakeSymbol(sheet, L"J", std::move(drawing)));
  CDrawMethod tool(&sheet, symbol, 0);
  tool.PlaceMove({100, 100}, {100, 100});
  // The tool itself is asked where its pin ends, so the wire is sure to cross that point without
  // repeating the pin geometry here.
  ConnectionCursor cursor;
  tool.BeginConnectionPoints(cursor);
  ASSERT_TRUE(tool.NextConnectionPoint(cursor));
  const Point pin = cursor.point;
  // A wire passing through the point the pin ends on.
  std::unique_ptr<CDrawingObject> wire =
      std::make_unique<CDrawLine>(&sheet, object_kinds::kWire.typeCode);
  wire->point1 = {pin.x - 50, pin.y};
  wire->point2 = {pin.x + 50, pin.y};
  wire->awaitingFirstClick = false;
  sheet.AddObject(wire);

  // Uses the same position as the move above; anywhere else the pin would no longer end on the
  // wire.
  tool.PlaceClick({100, 100}, {100, 100});
  int wires = 0;
  std::vector<std::string> junctions;
  for (const auto& object : sheet.objects) {
    if (object->GetType() == object_kinds::kWire.typeCode) ++wires;
    if (object->GetType() == object_kinds::kJunction.typeCode)
      junctions.push_back(PointText(object->point1));
  }
  // Comparing the whole list checks the place of the junction and also that there is exactly one.
  EXPECT_EQ(junctions, std::vector<std::string>{PointText(pin)});
  EXPECT_EQ(wires, 2);  // split at the pin
}

TEST_F(DrawMethodTest, ConnectionPointsLeaveOutHiddenPowerPinsOfDesignSheets) {
  auto pins = [](CKestrolinDoc& on) {
    OwnedObjectList drawing;
    drawing.push_back(testing_support::MakePin(on, {-40, -10}, 3, L"1"));
    drawing.push_back(testing_support::MakePin(on, {-20, -20}, 1, L"2", 4));
    return drawing;
  };
  const int16_t symbol =
      testing_support::AddSymbol(sheet, testing_support::MakeSymbol(sheet, L"P", pins(sheet)));
  auto collect = [](const CDrawMethod& component) {
    std::vector<std::string> points;
    ConnectionCursor cursor;
    component.BeginConnectionPoints(cursor);
    while (component.NextConnectionPoint(cursor)) points.push_back(PointText(cursor.point));
    return points;
  };
  CDrawMethod component = Place(symbol, 0, {100, 100});
  // SymbolToSheet takes points relative to the part's reference point, while pins are defined in
  // drawing coordinates, so refPoint has to be subtracted first.
  const Point refPoint = component.GetSymbol()->partCache.at({0, 0}).refPoint;
  EXPECT_EQ(collect(component),
            std::vector<std::string>(
                {PointText(component.SymbolToSheet({-40 - refPoint.x, -10 - refPoint.y}))}));
  // Showing power pins brings the hidden pin back as a connection point, once the layout has been
  // updated.
  component.showPower = 1;
  component.UpdateLayout();
  EXPECT_EQ(collect(component).size(), 2u);

  CKestrolinSymbolDoc symbolSheet(nullptr);
  testing_support::PrepareSheet(symbolSheet, window);
  const int16_t onSymbolSheet = testing_support::AddSymbol(
      symbolSheet, testing_support::MakeSymbol(symbolSheet, L"P", pins(symbolSheet)));
  // On a symbol sheet both pins are offered without showPower being set.
  CDrawMethod drawn(&symbolSheet, onSymbolSheet, 0);
  EXPECT_EQ(collect(drawn).size(), 2u);
}

// Wherever the component is turned, mirrored or scaled, each pin's line is
// drawn from the connection point that wires snap to, inside the box.
TEST_F(DrawMethodTest, DrawnPinsStartAtTheirConnectionPointsInEveryOrientation) {
  OwnedObjectList drawing;
  drawing.push_back(testing_support::MakePin(sheet, {-50, -10}, 3, L"1"));
  drawing.push_back(testing_support::MakePin(sheet, {10, -10}, 2, L"2"));
  drawing.push_back(testing_support::MakePin(sheet, {-20, -30}, 1, L"3"));
  drawing.push_back(testing_support::MakePin(sheet, {-30, 10}, 0, L"4"));
  auto body = std::make_unique<CDrawSquare>(&sheet, CDrawSquare::kRectangle);
  body->point1 = {-40, -20};
  body->point2 = {0, 0};
  drawing.push_back(std::move(body));
  const int16_t symbol = testing_support::AddSymbol(
      sheet, testing_support::MakeSymbol(sheet, L"CHIP", std::move(drawing)));
  // The second scale differs in x and y, so a scale applied to the wrong axis after a quarter turn
  // would show up.
  for (const Point scale : {Point{1, 1}, Point{2, 1.5}}) {
    for (uint8_t orientation = 0; orientation < 8; ++orientation) {
      CDrawMethod component = Place(symbol, orientation, {200, 100});
      component.xScale = scale.x;
      component.yScale = scale.y;
      component.UpdateLayout();
      // A new canvas for each combination, so a line left from an earlier orientation can't
      // satisfy the search.
      RecordingCanvas canvas(window.metrics);
      CContext context(&canvas, ViewTransform{}, nullptr);
      component.Draw(context, 0, 0xFFFF, 1);
      const std::string& trace = canvas.Trace();
      ConnectionCursor cursor;
      component.BeginConnectionPoints(cursor);
      int pins = 0;
      while (component.NextConnectionPoint(cursor)) {
        ++pins;
        const Point p = cursor.point;
        // The closing space ends the y coordinate, so that "100,5" can't match a line starting at
        // "100,50".
        const std::string start = "line " + std::to_string(std::lround(p.x)) + "," +
                                  std::to_string(std::lround(p.y)) + " ";
        EXPECT_NE(trace.find(start), std::string::npos)
            << "orientation " << int(orientation) << " scale " << scale.x << " pin " << pins
            << " at " << PointText(p) << "\n" << trace;
        // The small margin allows for rounding, since pins end exactly on the edge of the box or
        // close to it.
        EXPECT_TRUE(p.x >= std::min(component.point1.x, component.point2.x) - 0.001 &&
                    p.x <= std::max(component.point1.x, component.point2.x) + 0.001 &&
                    p.y >= std::min(component.point1.y, component.point2.y) - 0.001 &&
                    p.y <= std::max(component.point1.y, component.point2.y) + 0.001)
            << "orientation " << int(orientation) << " pin " << pins << " at " << PointText(p);
      }
      // Without this count the loop would pass unnoticed if no connection point were given at all.
      EXPECT_EQ(pins, 4);
    }
  }
}

TEST_F(DrawMethodTest, AnchorIsTheSymbolsAnchorElseTheLeftmostTopmostPinElseTheCentre) {
  sheet.grid = {10, 1};
  OwnedObjectList drawing;
  drawing.push_back(testing_support::MakePin(sheet, {-30, -4}, 3, L"1"));
  drawing.push_back(testing_support::MakePin(sheet, {-30.0005, -16}, 3, L"2"));
  // Pin 3 is further left than the others and pin 4 is the topmost of all, so the result shows
  // that hidden power pins are skipped and that left counts before top.
  drawing.push_back(testing_support::MakePin(sheet, {-50, -24}, 1, L"3", 4));
  drawing.push_back(testing_support::MakePin(sheet, {0, -40}, 2, L"4"));
  const int16_t withPins = testing_support::AddSymbol(
      sheet, testing_support::MakeSymbol(sheet, L"A", std::move(drawing)));
  CDrawMethod component = Place(withPins, 0, {100, 100});
  Point out;
  const Point refPoint = component.GetSymbol()->partCache.at({0, 0}).refPoint;
  // Pin 2 is the topmost of the two leftmost ones (pin 3 is a hidden power
  // pin); its sheet position snapped to the grid of 10.
  const Point pin2 = component.SymbolToSheet({-30.0005 - refPoint.x, -16 - refPoint.y});
  const Point anchor = component.GetAnchor(out);
  EXPECT_EQ(PointText(anchor),
            PointText({SnapToGrid(sheet.grid, pin2.x), SnapToGrid(sheet.grid, pin2.y)}));
  // The anchor is returned and also written to the argument; both have to agree.
  EXPECT_EQ(PointText(out), PointText(anchor));

  const int16_t sized = AddSizedSymbol({40, 20});
  CDrawMethod box = Place(sized, 0, {100, 100});
  // There are no pins and no anchor, so the centre of the box from (100, 100) to (140, 120) is
  // taken.
  EXPECT_EQ(PointText(box.GetAnchor(out)), PointText({120, 110}));
  box.GetSymbol()->partCache.at({0, 0}).anchor = {13, 7};
  // An anchor of the symbol's own takes precedence: (13, 7) maps to (113, 107), which snaps to
  // (110, 110) on the grid of 10.
  EXPECT_EQ(PointText(box.GetAnchor(out)), PointText({110, 110}));
}

TEST_F(DrawMethodTest, DrawingDropsOneFinishedFrameAndDrawsTheNext) {
  std::vector<std::string> log;
  const int16_t symbol = AddSizedSymbol({40, 20});
  CDrawMethod component = Place(symbol, 0);
  probe_->drawLog = &log;
  for (const char* frame : {"a", "b", "c"}) {
    component.AppendFrameGraphic(
        std::make_unique<ProbeObject>(&sheet, std::string(frame) + "1", &log));
    component.AppendFrameGraphic(
        std::make_unique<ProbeObject>(&sheet, std::string(frame) + "2", &log));
    auto marker = std::make_unique<ProbeObject>(&sheet, "marker", &log);
    // A marker closes the graphics appended since the previous one, so three rounds give three
    // frames of two objects each. Markers share the log but don't appear in it, as they aren't
    // drawn.
    marker->userData = reinterpret_cast<void*>(intptr_t{-1});
    component.AppendFrameMarker(std::move(marker));
  }
  EXPECT_EQ(component.GetFrameCount(), 3);
  RecordingCanvas canvas(window.metrics);
  CContext context(&canvas, ViewTransform{}, nullptr);
  component.Draw(context, 2, 0xFFFF, 2);
  // The oldest frame, "a", is dropped before drawing, so the body is followed by "b" alone. The
  // body gets the component's showOther of 6 as its filter, the frame graphics get 0.
  EXPECT_EQ(log, std::vector<std::string>({"body mode 0 filter 6 run 1", "b1 mode 0 filter 0 run 1",
                                           "b2 mode 0 filter 0 run 1"}));
  EXPECT_EQ(component.GetFrameCount(), 2);
  log.clear();
  component.Draw(context, 1, 0xFFFF, 1);
  EXPECT_EQ(log, std::vector<std::string>({"body mode 1 filter 6 run 1"}));
  component.Draw(context, 0, 0xFFFF, 2);
  component.Draw(context, 0, 0xFFFF, 2);
  // Of "b" and "c", the first call drops "b"; the second finds only "c" left and keeps it, so the
  // last frame goes on being drawn instead of vanishing.
  EXPECT_EQ(component.GetFrameCount(), 1);
  EXPECT_EQ(log.back(), "c2 mode 0 filter 0 run 1");
}

// A library-like symbol: a rectangle body, a pin each side and a hidden
// power pin, drawn at two orientations in three modes and with two filters.
TEST_F(DrawMethodTest, DrawsThePartThroughItsTransformAndTheFieldsInTheirColours) {
  OwnedObjectList drawing;
  drawing.push_back(testing_support::MakePin(sheet, {-50, -10}, 3, L"1"));
  drawing.push_back(testing_support::MakePin(sheet, {10, -10}, 2, L"2"));
  drawing.push_back(testing_support::MakePin(sheet, {-20, -30}, 1, L"3", 4));
  auto body = std::make_unique<CDrawSquare>(&sheet, CDrawSquare::kRectangle);
  body->point1 = {-40, -20};
  body->point2 = {0, 0};
  drawing.push_back(std::move(body));
  auto symbol = testing_support::MakeSymbol(sheet, L"CHIP", std::move(drawing));
  // Distinct colours for name and reference let the trace show which one each text was drawn in.
  sheet.options.colours[ColourKey::DEVICE_NAME_COLOR] = 0x111111;
  sheet.options.colours[ColourKey::REFERENCE_COLOR] = 0x222222;
  std::vector<SymbolField> symbolFields = LibraryFields();
  symbolFields[5].Default = L"10k";
  symbol->nameRecord.Attributes = symbolFields;
  const int16_t index = testing_support::AddSymbol(sheet, std::move(symbol));
  // One canvas collects all twelve combinations, so the golden file depends on the order of these
  // loops as well as on the drawing itself.
  RecordingCanvas canvas(window.metrics);
  for (uint8_t orientation : {uint8_t{0}, uint8_t{3}}) {
    CDrawMethod component = Place(index, orientation, {200, 100});
    for (int32_t mode = 0; mode <= 2; ++mode) {
      for (uint32_t filter : {6u, 0u}) {
        CContext context(&canvas, ViewTransform{}, nullptr);
        component.showOther = filter;
        canvas.Comment("orientation " + std::to_string(orientation) + " mode " +
                       std::to_string(mode) + " showOther " + std::to_string(filter));
        component.Draw(context, mode, 0xFFFF, 1);
      }
    }
  }
  EXPECT_EQ(
      testing_support::CompareWithGoldenText(
          canvas.Trace(), std::string(KESTROLIN_FIXTURES_DIR) + "/components/component_draw.trace"),
      "");
}

TEST_F(DrawMethodTest, InvalidatePostsTheBoxAndEveryShownFieldText) {
  const int16_t symbol = AddSizedSymbol({40, 20}, LibraryFields());
  testing_support::RecordingOwner owner;
  sheet.owner = &owner;
  CDrawMethod component = Place(symbol, 0);
  component.Invalidate(0);
  // One hint for the box and one for each shown field, 0, 1 and 5. The owner was attached before
  // Place, so this count also means that building and laying out a component posts nothing.
  ASSERT_EQ(owner.hints.size(), 4u);
  EXPECT_EQ(owner.hints[0].hint, 102);
  EXPECT_EQ(owner.hints[0].rect.margin, 10);
  // Field 0 at (5, 30) starts at (105, 130); its text is 24 wide and reaches 10 up, so y1 is the
  // larger value here.
  EXPECT_EQ(PointText({owner.hints[1].rect.x1, owner.hints[1].rect.y1}), PointText({105, 130}));
  EXPECT_EQ(PointText({owner.hints[1].rect.x2, owner.hints[1].rect.y2}), PointText({129, 120}));
  EXPECT_EQ(owner.hints[1].rect.margin, 5);
  // The owner is local to this test while the sheet lives until the fixture is destroyed, so the
  // pointer must be cleared before the owner goes.
  sheet.owner = nullptr;
}

}  // namespace
