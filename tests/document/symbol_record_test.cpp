/*
 * Checks CDesignFileSymbol, which holds a symbol's name record and drawings, from reading and
 * writing to the graphics built for a part. ReadDefinition and WriteDefinition wrap a record in
 * its SYMBOLDEF element, while other tests feed it binary bodies or bare drawings. GetPartGraphics
 * builds moved copies of a drawing and keeps them in partCache, keyed by power display and part;
 * size, anchor and reference point are kept with them. The fixture's sheet supplies the resource
 * tables and must outlive the records that point to it.
 */
#include "document/symbol_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "document/stream_memory.h"
#include "document/xml_reader.h"
#include "document/xml_writer.h"
#include "schematic/draw_square.h"
#include "schematic/object_kinds.h"
#include "tests/document/byte_builder.h"
#include "tests/schematic/component_sheets.h"

namespace {

using testing_support::FakeMeasuringWindow;
using testing_support::MakePin;

// Points are compared as text, rounded to three decimals so that rounding noise does not count.
// NaN is spelled out because it never equals itself, yet the tests must be able to expect a
// missing anchor or reference point.
std::string PointText(Point p) {
  const auto text = [](double v) {
    return std::isnan(v) ? std::string("nan") : std::to_string(std::round(v * 1000) / 1000);
  };
  return text(p.x) + "," + text(p.y);
}

// The origin mark of a symbol drawing, as far as the symbol record sees it.
class OriginMark : public CDrawingObject {
 public:
  // Both points coincide, so the mark has a place but no extent.
  OriginMark(CKestrolinDoc* sheet, Point at) : CDrawingObject(sheet) { point1 = point2 = at; }
  std::unique_ptr<CDrawingObject> Clone() const override {
    return std::make_unique<OriginMark>(*this);
  }
  CDrawingObject* CommitCopy() override { return CommitToSheet(Clone()); }
  // The type code is what identifies the mark, as this class is known only to these tests.
  int32_t GetType() const override { return object_kinds::kOrigin.typeCode; }
};

std::unique_ptr<CDrawSquare> Rectangle(CKestrolinDoc& sheet, Point a, Point b) {
  auto square = std::make_unique<CDrawSquare>(&sheet, CDrawSquare::kRectangle);
  square->point1 = a;
  square->point2 = b;
  // The corners are given here and not by mouse clicks, so the square must not count as still
  // being placed.
  square->awaitingFirstClick = false;
  return square;
}

std::string Text(const CStreamMemory& stream) {
  const std::vector<uint8_t>& bytes = stream.GetBuffer();
  return std::string(bytes.begin(), bytes.end());
}

// The symbol XML of `record` inside a SYMBOLDEF element, as the sheet writer
// puts it.
std::string WriteDefinition(const CSymbolRecord& record, bool withRefPoints) {
  CStreamMemory stream;
  {
    // The writer is destroyed before the bytes are taken, so output it might still hold at that
    // point is included.
    CXMLWriter writer(stream);
    writer.OpenTag(L"SYMBOLDEF");
    writer.AddAttribute(L"id", L"1");
    record.WriteXml(writer, withRefPoints);
    writer.CloseTag();
  }
  return Text(stream);
}

class SymbolRecordTest : public ::testing::Test {
 protected:
  // Runs before each test, so each one starts with a freshly prepared sheet and an empty part
  // cache in the symbols it makes.
  void SetUp() override { testing_support::PrepareSheet(sheet, window); }

  // Reads the content of the SYMBOLDEF element in `xml`.
  std::unique_ptr<CDesignFileSymbol> ReadDefinition(const std::string& xml) {
    CStreamMemory stream;
    stream.Write(xml.data(), static_cast<int>(xml.size()));
    CXMLReader reader(stream);
    std::wstring name;
    EXPECT_TRUE(reader.ReadTag(name));
    auto record = std::make_unique<CDesignFileSymbol>();
    // ReadXml handles the content of the element whose start tag has just been read, so the calls
    // that enter and leave the element have to enclose it.
    reader.EnterElement();
    record->ReadXml(&sheet, reader);
    reader.LeaveElement();
    return record;
  }

  // Declared before the sheet and therefore destroyed after it, as the sheet is prepared with this
  // window.
  FakeMeasuringWindow window;
  CKestrolinDoc sheet{nullptr};
};

TEST_F(SymbolRecordTest, NewSheetHoldsThePlaceholderSymbol) {
  ASSERT_NE(sheet.options.symbols, nullptr);
  EXPECT_EQ(sheet.options.symbols->index, 0);
  // The cast gives null if the table holds another kind of symbol, and the assertion then stops
  // the test before anything is dereferenced.
  auto* placeholder = dynamic_cast<CDesignFileSymbol*>(sheet.options.symbols->symbol.get());
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->GetName(), L"No Symbol Defined");
  EXPECT_EQ(placeholder->nameRecord.Reference, L"H?");
  EXPECT_EQ(placeholder->partsPerPackage, 1);
  EXPECT_EQ(placeholder->ownerSheet, &sheet);
  ASSERT_EQ(placeholder->symbolSheets.size(), 1u);
  ASSERT_EQ(placeholder->symbolSheets.front().size(), 1u);
  const CDrawingObject& square = *placeholder->symbolSheets.front().front();
  EXPECT_EQ(square.GetType(), 136);
  EXPECT_EQ(PointText(square.point1), PointText({0, 0}));
  EXPECT_EQ(PointText(square.point2), PointText({-40, -40}));
  // Sizes are negative: a part extends from its largest corner, moved to (0, 0), toward smaller
  // coordinates.
  EXPECT_EQ(PointText(placeholder->GetPartSize(0, false)), PointText({-40, -40}));
}

TEST_F(SymbolRecordTest, PartIsMovedByItsLargestCornerAndAnchoredAtItsOriginMark) {
  OwnedObjectList drawing;
  drawing.push_back(Rectangle(sheet, {-40, -40}, {0, 0}));
  // The mark supplies the anchor but is not among the part's graphics, so one object is expected
  // from a drawing of two.
  drawing.push_back(std::make_unique<OriginMark>(&sheet, Point{-20, -40}));
  const auto symbol = testing_support::MakeSymbol(sheet, L"BOX", std::move(drawing));
  DrawingObjectList objects;
  ASSERT_TRUE(symbol->GetPartGraphics(0, false, objects));
  ASSERT_EQ(objects.size(), 1u);
  // The key is the power display first, then the part.
  const PartGraphics& entry = symbol->partCache.at({0, 0});
  EXPECT_EQ(PointText(entry.refPoint), PointText({0, 0}));
  EXPECT_EQ(PointText(entry.size), PointText({-40, -40}));
  EXPECT_EQ(PointText(entry.anchor), PointText({-20, -40}));
  EXPECT_EQ(PointText(symbol->GetPartSize(0, false)), PointText({-40, -40}));
  EXPECT_EQ(PointText(symbol->GetPartAnchor(0, false)), PointText({-20, -40}));

  OwnedObjectList shifted;
  // The largest corner, (50, 40), is subtracted from both corners: (10, 20) becomes (-40, -20) and
  // (50, 40) becomes (0, 0). Without an origin mark the anchor stays NaN.
  shifted.push_back(Rectangle(sheet, {10, 20}, {50, 40}));
  const auto other = testing_support::MakeSymbol(sheet, L"B", std::move(shifted));
  EXPECT_EQ(PointText(other->GetPartSize(0, false)), PointText({-40, -20}));
  EXPECT_EQ(PointText(other->GetPartAnchor(0, false)), PointText({NAN, NAN}));
  DrawingObjectList moved;
  other->GetPartGraphics(0, false, moved);
  EXPECT_EQ(PointText(moved.front()->point1), PointText({-40, -20}));
  // The source drawing is left as it was.
  EXPECT_EQ(PointText(other->symbolSheets.front().front()->point1), PointText({10, 20}));
}

TEST_F(SymbolRecordTest, HiddenPowerPinsCountOnlyWhenShown) {
  OwnedObjectList drawing;
  drawing.push_back(Rectangle(sheet, {-40, -40}, {0, 0}));
  // The pin starts at x = -60, beyond the rectangle's edge at -40, so the measured width tells
  // whether it was counted.
  drawing.push_back(MakePin(sheet, {-60, -20}, 3, L"7", 4));
  const auto symbol = testing_support::MakeSymbol(sheet, L"IC", std::move(drawing));
  DrawingObjectList hidden;
  symbol->GetPartGraphics(0, false, hidden);
  ASSERT_EQ(hidden.size(), 2u);
  // The hidden pin is still handed out among the objects with its kind unchanged; it is just left
  // out of the size.
  EXPECT_EQ(static_cast<const CDrawPin&>(*hidden.back()).which, 4);
  EXPECT_EQ(PointText(symbol->GetPartSize(0, false)), PointText({-40, -40}));
  DrawingObjectList shown;
  symbol->GetPartGraphics(0, true, shown);
  const auto& pin = static_cast<const CDrawPin&>(*shown.back());
  // Showing power pins turns the copy into an ordinary pin, kind 0, and records that in
  // powerPinShown. The two results are cached separately, so one does not alter the other.
  EXPECT_EQ(pin.which, 0);
  EXPECT_EQ(pin.powerPinShown, 1);
  EXPECT_LT(symbol->GetPartSize(0, true).x, -40);
  // Asking again gives the cached objects.
  DrawingObjectList again;
  symbol->GetPartGraphics(0, true, again);
  EXPECT_EQ(again, shown);
}

TEST_F(SymbolRecordTest, PartBeyondTheDrawingsTakesTheFirstWithoutOtherPartsPins) {
  OwnedObjectList drawing;
  drawing.push_back(Rectangle(sheet, {-40, -40}, {0, 0}));
  drawing.push_back(MakePin(sheet, {-50, -30}, 3, L"1"));
  drawing.push_back(MakePin(sheet, {-50, -10}, 3, L"2"));
  // Assigns the second pin to part 1; the first pin is left with part 0.
  static_cast<CDrawPin&>(*drawing.back()).part = 1;
  const auto symbol = testing_support::MakeSymbol(sheet, L"DUAL", std::move(drawing));
  // There is one drawing, so these parts all fall back on it. Part 1 gets the rectangle and its
  // own pin "2", while parts 5 and -1 own no pin and get the rectangle alone.
  for (int32_t part : {1, 5, -1}) {
    DrawingObjectList objects;
    ASSERT_TRUE(symbol->GetPartGraphics(part, false, objects));
    const size_t expected = part == 1 ? 2u : 1u;
    ASSERT_EQ(objects.size(), expected) << part;
    if (part == 1) {
      EXPECT_EQ(static_cast<const CDrawPin&>(*objects.back()).number, L"2");
    }
  }
  DrawingObjectList first;
  symbol->GetPartGraphics(0, false, first);
  // Part 0 has a drawing of its own, so no pins are filtered out: the rectangle and both pins are
  // returned, including the one of part 1.
  EXPECT_EQ(first.size(), 3u);
}

TEST_F(SymbolRecordTest, EmptyOrMissingDrawingsMeasureNothing) {
  // A record without any symbol sheet still answers true, with no objects and a zero size. The
  // symbol below differs in having one sheet that is empty, and gives the same size.
  CDesignFileSymbol none;
  DrawingObjectList objects;
  EXPECT_TRUE(none.GetPartGraphics(0, false, objects));
  EXPECT_TRUE(objects.empty());
  EXPECT_EQ(PointText(none.GetPartSize(0, false)), PointText({0, 0}));
  const auto empty = testing_support::MakeSymbol(sheet, L"EMPTY", {});
  EXPECT_EQ(PointText(empty->GetPartSize(0, false)), PointText({0, 0}));
  EXPECT_EQ(PointText(empty->GetPartAnchor(0, false)), PointText({NAN, NAN}));
  EXPECT_TRUE(empty->GetPartGraphics(0, false, objects));
  EXPECT_TRUE(objects.empty());
}

TEST_F(SymbolRecordTest, WritesPart0ReferencePointsInKeyOrderAndEverySymbolSheet) {
  auto symbol = testing_support::MakeSymbol(sheet, L"LCD", {});
  symbol->symbolSheets.front().push_back(Rectangle(sheet, {-40, -40}, {0, 0}));
  symbol->symbolSheets.emplace_back().push_back(Rectangle(sheet, {-20, -20}, {0, 0}));
  symbol->nameRecord.Attributes.resize(2);
  DrawingObjectList scratch;
  // The cache is filled in an order other than that of the keys: part 1 first, then part 0 with
  // power, then without. The file must still list power 0 before power 1 and leave out part 1.
  symbol->GetPartGraphics(1, false, scratch);
  symbol->GetPartGraphics(0, true, scratch);
  symbol->GetPartGraphics(0, false, scratch);
  const std::string xml = WriteDefinition(*symbol, true);
  const size_t first = xml.find("<REF_POINT power='0' part='0' pos='0.00000,0.00000'/>");
  const size_t second = xml.find("<REF_POINT power='1' part='0' pos='0.00000,0.00000'/>");
  ASSERT_NE(first, std::string::npos) << xml;
  ASSERT_NE(second, std::string::npos) << xml;
  EXPECT_LT(first, second);
  EXPECT_EQ(xml.find("part='1'"), std::string::npos);
  // Starting behind the second element shows that no third one was written.
  EXPECT_EQ(xml.find("<REF_POINT", second + 1), std::string::npos);
  const size_t sheets = xml.find("<KestrolinSheets>");
  ASSERT_NE(sheets, std::string::npos);
  // The closing bracket in the search text keeps it from matching <KestrolinSheets>.
  const size_t part0 = xml.find("<Kestrolin>", sheets);
  const size_t part1 = xml.find("<Kestrolin>", part0 + 1);
  EXPECT_NE(part1, std::string::npos);
  EXPECT_EQ(xml.find("<Kestrolin>", part1 + 1), std::string::npos);
  EXPECT_EQ(WriteDefinition(*symbol, false).find("REF_POINT"), std::string::npos);
}

TEST_F(SymbolRecordTest, SingleSheetElementReadsAsOneSymbolSheet) {
  // The drawing stands directly in the definition, without a KestrolinSheets element around it. It
  // is read as one symbol sheet, and writing it again always adds the enclosing element.
  const auto symbol = ReadDefinition(
      "<SYMBOLDEF id='1'><NAME type='2'>LED</NAME><REF type='1'>D?</REF><PPP>1</PPP>"
      "<Kestrolin><RECTANGLE a='-8.00000,-8.00000' b='0.00000,0.00000'/>"
      "<PIN pos='-10.00000,-4.00000' direction='3' number='1'>A</PIN></Kestrolin></SYMBOLDEF>");
  EXPECT_EQ(symbol->ownerSheet, &sheet);
  EXPECT_EQ(symbol->nameRecord.Name, L"LED");
  EXPECT_EQ(symbol->nameRecord.ShowName, 2);
  EXPECT_EQ(symbol->nameRecord.Reference, L"D?");
  EXPECT_EQ(symbol->nameRecord.ShowRef, 1);
  ASSERT_EQ(symbol->symbolSheets.size(), 1u);
  EXPECT_EQ(symbol->symbolSheets.front().size(), 2u);
  const std::string written = WriteDefinition(*symbol, false);
  EXPECT_NE(written.find("\t<KestrolinSheets>\r\n\t\t<Kestrolin>\r\n"), std::string::npos)
      << written;
  EXPECT_EQ(written.find("</Kestrolin>\r\n\t\t<Kestrolin>"), std::string::npos);
}

TEST_F(SymbolRecordTest, ReferencePointFromTheFileFixesThePartsOriginFirstOneCounting) {
  const auto symbol = ReadDefinition(
      "<SYMBOLDEF id='1'><NAME>X</NAME>"
      "<REF_POINT power='0' part='0' pos='2.00000,4.00000'/>"
      "<REF_POINT power='0' part='0' pos='9.00000,9.00000'/>"
      "<REF_POINT power='7'/>"
      "<KestrolinSheets><Kestrolin><RECTANGLE a='-8.00000,-8.00000' "
      "b='0.00000,0.00000'/></Kestrolin>"
      "</KestrolinSheets></SYMBOLDEF>");
  // Three elements make two entries: the second one repeats the key of the first and is ignored.
  // In the third, power 7 counts as 1 and the absent part as 0, which gives the key {1, 0} with a
  // NaN position.
  EXPECT_EQ(symbol->partCache.size(), 2u);
  EXPECT_TRUE(std::isnan(symbol->partCache.at({1, 0}).refPoint.x));
  DrawingObjectList objects;
  symbol->GetPartGraphics(0, false, objects);
  ASSERT_EQ(objects.size(), 1u);
  // File coordinates are multiplied by 5: the corner -8 becomes -40 and the point (2, 4) becomes
  // (10, 20). Subtracting that point gives (-50, -60), whereas the drawing's own largest corner,
  // (0, 0), would have left (-40, -40).
  EXPECT_EQ(PointText(objects.front()->point1), PointText({-50, -60}));
  EXPECT_EQ(PointText(symbol->partCache.at({0, 0}).refPoint), PointText({10, 20}));
  // A reference point without a position leaves the drawing's own.
  DrawingObjectList powered;
  symbol->GetPartGraphics(0, true, powered);
  EXPECT_EQ(PointText(powered.front()->point1), PointText({-40, -40}));
}

TEST_F(SymbolRecordTest, BinaryBodyUnpacksTheCountText) {
  struct Case {
    const wchar_t* count;
    int written;
    size_t fields;
    int32_t showRef, showName;
  };
  // The low 16 bits hold the number of fields and the bits above them the display flags. 131074 is
  // 2 * 65536 + 2, so two fields and ShowRef 2; 524289 is 8 * 65536 + 1, so one field and ShowName
  // 1, which sits three bits higher than ShowRef. An empty text means no fields and no flags.
  const Case cases[] = {{L"131074", 2, 2, 2, 0}, {L"524289", 1, 1, 0, 1}, {L"", 0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count);
    CStreamMemory stream;
    // The order of these writes is the layout of the body: name, description, reference, one byte
    // for the parts per package, the count as text, then the fields. Nothing marks the single
    // values, so leaving one out would shift all that follow.
    stream.WriteString(L"7SEG");
    stream.WriteString(L"a digit");
    stream.WriteString(L"DS?");
    const uint8_t ppp = 2;
    stream.Write(&ppp, 1);
    stream.WriteString(c.count);
    for (int i = 0; i < c.written; ++i) {
      stream.WriteString(L"Name");
      stream.WriteString(L"v");
      stream.WriteString(L"d");
      // Read back as X, Y and Id. The Id grows with i, so the first field is recognised by its 1.
      const int32_t numbers[3] = {5, -10, i + 1};
      stream.Write(numbers, 12);
      stream.WriteString(L"desc");
      stream.WriteString(L"extra");
      // Read back as PropAtt and ShowAtt, in this order.
      const int32_t flags[2] = {3, 1};
      stream.Write(flags, 8);
    }
    const std::string drawing =
        "<Kestrolin><RECTANGLE a='-8.00000,-8.00000' b='0.00000,0.00000'/></Kestrolin>";
    // The XML is appended raw, with no length before it, so the drawing is found only if the body
    // was consumed to its exact end.
    stream.Write(drawing.data(), static_cast<int>(drawing.size()));
    CDesignFileSymbol symbol;
    symbol.ReadBinary(&sheet, stream);
    EXPECT_EQ(symbol.nameRecord.Name, L"7SEG");
    EXPECT_EQ(symbol.nameRecord.Description, L"a digit");
    EXPECT_EQ(symbol.nameRecord.Reference, L"DS?");
    EXPECT_EQ(symbol.partsPerPackage, 2);
    ASSERT_EQ(symbol.nameRecord.Attributes.size(), c.fields);
    EXPECT_EQ(symbol.nameRecord.ShowRef, c.showRef);
    EXPECT_EQ(symbol.nameRecord.ShowName, c.showName);
    if (c.fields > 0) {
      const SymbolField& field = symbol.nameRecord.Attributes.front();
      EXPECT_EQ(field.Default, L"d");
      EXPECT_EQ(field.X, 5);
      EXPECT_EQ(field.Y, -10);
      EXPECT_EQ(field.Id, 1);
      EXPECT_EQ(field.PropAtt, 3);
      EXPECT_EQ(field.ShowAtt, 1);
    }
    // The drawing follows the body.
    ASSERT_EQ(symbol.symbolSheets.size(), 1u);
    EXPECT_EQ(symbol.symbolSheets.front().size(), 1u);
  }
}

TEST_F(SymbolRecordTest, EqualWhenNamedAlikeAndWrittenAlike) {
  // Builds a new symbol on each call, so the records compared share no objects and equality must
  // come from their content.
  const auto make = [&](const wchar_t* name, double corner) {
    OwnedObjectList drawing;
    drawing.push_back(Rectangle(sheet, {corner, -40}, {0, 0}));
    return testing_support::MakeSymbol(sheet, name, std::move(drawing));
  };
  EXPECT_FALSE(make(L"A", -40)->IsEqual(*make(L"B", -40)));
  EXPECT_TRUE(make(L"A", -40)->IsEqual(*make(L"A", -40)));
  // The names agree here, and the differing corner alone changes the written drawing.
  EXPECT_FALSE(make(L"A", -40)->IsEqual(*make(L"A", -30)));
  EXPECT_TRUE(make(L"A", -40)->IsDifferent(*make(L"A", -30)));
  // Reference points do not count.
  auto built = make(L"A", -40);
  DrawingObjectList objects;
  // Fills the part cache of one record only, so the two would differ if cached reference points
  // were compared.
  built->GetPartGraphics(0, false, objects);
  EXPECT_TRUE(built->IsEqual(*make(L"A", -40)));
}

TEST_F(SymbolRecordTest, LoadReadsXmlDrawingsAndRefusesOtherRoots) {
  struct Case {
    const char* text;
    bool loads;
    size_t sheets;
  };
  // The unknown OTHER element is passed over, while the empty Kestrolin element still counts as a
  // sheet, hence 2. A different root and an empty stream both fail and leave no sheets.
  const Case cases[] = {
      {"<KestrolinSheets><Kestrolin><RECTANGLE a='0,0' b='1,1'/></Kestrolin><OTHER/>"
       "<Kestrolin/></KestrolinSheets>",
       true, 2},
      {"<Kestrolin><RECTANGLE a='0,0' b='1,1'/></Kestrolin>", true, 1},
      {"<Symbol/>", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CStreamMemory stream;
    stream.Write(c.text, static_cast<int>(std::string(c.text).size()));
    CDesignFileSymbol symbol;
    EXPECT_EQ(symbol.Load(&sheet, stream), c.loads);
    EXPECT_EQ(symbol.symbolSheets.size(), c.sheets);
    // The owner is set only when loading succeeds, so a failed record does not point to the sheet.
    EXPECT_EQ(symbol.ownerSheet, c.loads ? &sheet : nullptr);
  }
}

TEST_F(SymbolRecordTest, LoadReadsOlderBinaryDrawings) {
  using testing_support::ByteBuilder;
  // One record is a type byte, 36 for this rectangle, followed by its four corner coordinates as
  // 32-bit integers.
  const ByteBuilder rectangle = ByteBuilder{}.Byte(36).Int32(-40).Int32(-40).Int32(0).Int32(0);
  struct Case {
    const char* name;
    ByteBuilder bytes;
    bool loads;
    size_t objects;
  };
  // A zero byte ends the list. Without it loading fails, although the rectangle already read stays
  // in the symbol sheet; with it but without any object, loading fails as well.
  const Case cases[] = {
      {"a rectangle and the end record",
       ByteBuilder{}.LegacyHeader().Append(rectangle).Append(rectangle).Byte(0), true, 2},
      {"cut before the end record", ByteBuilder{}.LegacyHeader().Append(rectangle), false, 1},
      {"nothing read", ByteBuilder{}.LegacyHeader().Byte(0), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CStreamMemory stream;
    c.bytes.WriteTo(stream);
    CDesignFileSymbol symbol;
    EXPECT_EQ(symbol.Load(&sheet, stream), c.loads);
    // Failed loads have a symbol sheet too, unlike the refused XML roots in the test before.
    ASSERT_EQ(symbol.symbolSheets.size(), 1u);
    EXPECT_EQ(symbol.symbolSheets.front().size(), c.objects);
    EXPECT_EQ(symbol.ownerSheet, c.loads ? &sheet : nullptr);
  }
}

TEST_F(SymbolRecordTest, SymbolFixtureRoundTripsByteIdentical) {
  const std::filesystem::path path =
      std::filesystem::path(KESTROLIN_FIXTURES_DIR) / "components/symbol.xml";
  // Binary mode keeps the line ends as they are in the file, which the comparison byte for byte
  // depends on.
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  std::ostringstream fixture;
  fixture << in.rdbuf();
  // As a design file's resource sections leave the tables when its symbol
  // definitions are read.
  sheet.options.fonts.Untag();
  sheet.options.styles.Untag();
  sheet.options.fills.Untag();
  const auto symbol = ReadDefinition(fixture.str());
  EXPECT_EQ(symbol->nameRecord.Attributes.size(), 3u);
  EXPECT_EQ(symbol->symbolSheets.size(), 2u);
  // Reference points are included, so those read from the fixture must also come out unchanged and
  // in the same order.
  EXPECT_EQ(WriteDefinition(*symbol, true), fixture.str());
}

}  // namespace
