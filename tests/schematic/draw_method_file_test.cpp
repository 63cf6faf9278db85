/*
 * Checks how a component is written to and read from its file forms, the current element and the
 * older binary records. Bytes or text go through a CStreamMemory into a component on a prepared
 * sheet, whose fields, hints, preset data and pin data are then inspected. Order matters: a symbol
 * id is looked up in the sheet's symbol table, so the table must be filled first, and a pin entry
 * takes its device and reference from fields read before it. The simulation's pin tables are a
 * second stage, filled by PrepareForRun from the stored pin entries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <string>

#include "document/stream_memory.h"
#include "document/xml_reader.h"
#include "document/xml_writer.h"
#include "schematic/draw_method.h"
#include "tests/schematic/component_sheets.h"

namespace {

using testing_support::FakeMeasuringWindow;

std::string XmlOf(const CDrawingObject& object) {
  CStreamMemory stream;
  {
    CXMLWriter writer(stream);
    object.WriteXml(writer);
  }
  const std::vector<uint8_t>& bytes = stream.GetBuffer();
  return std::string(bytes.begin(), bytes.end());
}

// The integers are copied from memory as they stand, so the records get the host's byte order.
void WriteInt16(CStream& stream, int16_t value) { stream.Write(&value, 2); }
void WriteInt32(CStream& stream, int32_t value) { stream.Write(&value, 4); }
void WriteByte(CStream& stream, uint8_t value) { stream.Write(&value, 1); }
void WritePoint(CStream& stream, int32_t x, int32_t y) {
  WriteInt32(stream, x);
  WriteInt32(stream, y);
}

// One symbol field in the order that a record of kind 27 holds it. Each value must be written with
// its exact width, as a wrong one would shift all that follows; just the name and the value vary
// between calls.
void WriteSymbolField(CStream& stream, const wchar_t* name, const wchar_t* value) {
  stream.WriteString(name);
  stream.WriteString(value);
  stream.WriteString(L"");
  WritePoint(stream, 0, 0);
  WriteInt32(stream, 0);
  stream.WriteString(L"");
  stream.WriteString(L"");
  WriteInt32(stream, 0);
  WriteInt32(stream, 0);
}

class DrawMethodFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::PrepareSheet(sheet, window);
    OwnedObjectList drawing;
    drawing.push_back(testing_support::MakePin(sheet, {-40, -10}, 3, L"1"));
    symbol = testing_support::AddSymbol(
        sheet, testing_support::MakeSymbol(sheet, L"CHIP", std::move(drawing)));
    // As after reading the file's symbol definitions: the entry carries the
    // id 7 it had in the file.
    ResolveEntry(*sheet.options.symbols, symbol).fileIndex = 7;
  }

  // Reads the first element of `xml` into a new component.
  std::unique_ptr<CDrawMethod> Read(const std::string& xml) {
    CStreamMemory stream;
    stream.Write(xml.data(), static_cast<int>(xml.size()));
    CXMLReader reader(stream);
    std::wstring name;
    // ReadTag takes the opening tag's name and ReadXml goes on from there, so the two must be
    // called in this order.
    EXPECT_TRUE(reader.ReadTag(name));
    auto component = std::make_unique<CDrawMethod>(&sheet);
    component->ReadXml(reader);
    return component;
  }

  FakeMeasuringWindow window;
  CKestrolinDoc sheet{nullptr};
  int16_t symbol = 0;
};

TEST_F(DrawMethodFileTest, WritesAttributesThenFieldsHintsPresetDataAndPinData) {
  CDrawMethod component(&sheet);
  // The id is written as it stands, while reading maps 7 to the table's index. That is why it is
  // put back to 7 below before the two texts are compared.
  component.symbolId = 7;
  component.point1 = {20, 10};
  component.showOther = 6;
  component.rotate = 2;
  component.fields.resize(2);
  component.fields[0].name = L"Name";
  component.fields[0].value = L"A<B>";
  component.fields[0].show = 1;
  component.fields[0].position = {5, 30};
  component.fields[1].name = L"Ref";
  component.fields[1].value = L"U1";
  component.fields[1].type = 4;
  component.fields[1].id = 2;
  component.fields[1].pt = 3;
  component.fields[1].extra = L"x'y";
  component.fields[1].description = L"d&e";
  // The hints are keyed by text, so "10" is written before "2" in whatever order they are added.
  component.netHints[L"2"] = 9;
  component.netHints[L"10"] = 4;
  component.AddProData(PRODATA{1, 2, 3, -1, nullptr});
  PINDATA pin;
  pin.id = 5;
  pin.name = L"CLK";
  pin.number = L"2";
  pin.tnumber = 18;
  component.WritableRecords().pinData.push_back(pin);
  const std::string xml = XmlOf(component);
  // Positions are a fifth of sheet units, {20, 10} giving 4,2, and show_other is padded to six
  // digits. The second field was given no position, so nan,nan is written and has to survive the
  // reading. The null info becomes an empty attribute.
  EXPECT_EQ(
      xml,
      "<SYMBOL id='7' pos='4.00000,2.00000' part='0' rotate='2' can_scale='0' show_power='0' "
      "show_other='000006' sim_allow='1' run_info='0' scale_x='1.00000' scale_y='1.00000'>\r\n"
      "\t<FIELD id='0' pt='0' extra='' description='' type='0' name='Name' value='A&lt;B&gt;' "
      "show='1' "
      "pos='1.00000,6.00000'/>\r\n"
      "\t<FIELD id='2' pt='3' extra='x&#039;y' description='d&amp;e' type='4' name='Ref' "
      "value='U1' "
      "show='0' pos='nan,nan'/>\r\n"
      "\t<HINT pin='10' net='4'/>\r\n"
      "\t<HINT pin='2' net='9'/>\r\n"
      "\t<PRODATA number='1' type='2' typeex='3' lldata='-1' info=''/>\r\n"
      "\t<PINDATA id='5' name='CLK' number='2' elec='0' deflevel='1' extra='0' ttrigger='0' "
      "tcontroller='0' tcntlrpin='0' tnumber='18'/>\r\n"
      "</SYMBOL>\r\n");

  const auto read = Read(xml);
  EXPECT_EQ(read->symbolId, symbol);
  EXPECT_EQ(read->showOther, 6u);
  EXPECT_EQ(read->rotate, 2);
  EXPECT_TRUE(std::isnan(read->fields[1].position.x));
  EXPECT_EQ(read->GetProData().front().lldata, -1);
  EXPECT_FALSE(read->awaitingFirstClick);
  read->symbolId = 7;
  EXPECT_EQ(XmlOf(*read), xml);
}

TEST_F(DrawMethodFileTest, AbsentAttributesTakeTheReadingDefaults) {
  const auto component = Read("<SYMBOL><FIELD name='Name' value='X'/></SYMBOL>");
  // An absent attribute does not always mean zero: show_other becomes 0xFFFE and rotate 3, and a
  // field without pos gets NaN rather than the point 0,0.
  EXPECT_EQ(component->showOther, 0xFFFEu);
  EXPECT_EQ(component->rotate, 3);
  EXPECT_EQ(component->xScale, 1.0);
  EXPECT_EQ(component->simAllow, 1);
  EXPECT_EQ(component->symbolId, 0);
  ASSERT_EQ(component->fields.size(), 1u);
  EXPECT_EQ(component->fields[0].type, 0);
  EXPECT_EQ(component->fields[0].show, 0);
  EXPECT_TRUE(std::isnan(component->fields[0].position.x));
  EXPECT_TRUE(std::isnan(component->fields[0].position.y));
}

TEST_F(DrawMethodFileTest, StoredIndexMapsThroughTheFileIdsOfTheSymbolTable) {
  EXPECT_EQ(Read("<SYMBOL id='7'/>")->symbolId, symbol);
  EXPECT_EQ(Read("<SYMBOL id='3'/>")->symbolId, 0);
  const auto component = Read("<SYMBOL id='7' pos='20,20'/>");
  // Point 2 comes from the symbol's part.
  const Point size = component->GetSymbol()->GetPartSize(0, false);
  // A zero size would let the next check pass without point 2 being set. The height equals size.x
  // because the absent rotate is read as 3, which swaps width and height.
  EXPECT_NE(size.x, 0);
  EXPECT_DOUBLE_EQ(component->point2.y - component->point1.y, size.x);
}

TEST_F(DrawMethodFileTest, ChildrenInOrderWithUnknownOnesSkipped) {
  const auto component = Read(
      "<SYMBOL>"
      "<PINDATA number='1' name='A'/>"
      "<FIELD name='Name' value='LCD'/><OTHER a='1'><X/></OTHER><FIELD name='Ref' value='U3'/>"
      "<PINDATA number='2' name='B'/>"
      "<HINT pin='5' net='1'/><HINT pin='5' net='2'/><HINT net='3'/>"
      "</SYMBOL>");
  ASSERT_EQ(component->fields.size(), 2u);
  EXPECT_EQ(component->fields[1].value, L"U3");
  ASSERT_EQ(component->Records().pinData.size(), 2u);
  // A pin entry copies the Name and Ref values known when it is read: the first comes before both
  // fields and stays empty, the second gets LCD and U3.
  EXPECT_EQ(component->Records().pinData.front().device, L"");
  EXPECT_EQ(component->Records().pinData.front().reference, L"");
  EXPECT_EQ(component->Records().pinData.back().device, L"LCD");
  EXPECT_EQ(component->Records().pinData.back().reference, L"U3");
  // For a repeated pin the last net wins, and a hint without a pin is kept under the empty key.
  EXPECT_EQ(component->netHints.at(L"5"), 2);
  EXPECT_EQ(component->netHints.at(L""), 3);
}

TEST_F(DrawMethodFileTest, HintsAreWrittenInUtf16Order) {
  CDrawMethod component(&sheet);
  for (const wchar_t* pin : {L"\U00010000", L"\uE000", L"a", L"Z"}) component.netHints[pin] = 1;
  std::vector<std::wstring> order;
  for (const auto& [pin, net] : component.netHints) order.push_back(pin);
  // By code point U+E000 would come before U+10000. In UTF-16 the latter begins with the surrogate
  // 0xD800, which is below 0xE000, so the map needs its own ordering where wchar_t holds 32 bits.
  EXPECT_EQ(order, std::vector<std::wstring>({L"Z", L"a", L"\U00010000", L"\uE000"}));
}

TEST_F(DrawMethodFileTest, PinDataOfASimulatedComponentFillsThePinTablesAtRunStartFirstEntryKept) {
  const char* fields =
      "<FIELD value='LCD'/><FIELD value='U1'/><FIELD value='0'/><FIELD value='Lcd.dll'/>";
  auto component = Read(std::string("<SYMBOL>") + fields +
                        "<PINDATA number='1' name='RS' deflevel='0' tnumber='3'/>"
                        "<PINDATA number='1' name='E' deflevel='1' tnumber='4'/>"
                        "<PINDATA number='2' name='RS' tnumber='19'/>"
                        "</SYMBOL>");
  ASSERT_EQ(component->Records().pinData.size(), 3u);
  // Remote pin 19 is out of range and read as 0, while 18 is kept, as the round trip in the first
  // test shows.
  EXPECT_EQ(component->Records().pinData.back().tnumber, 0);
  EXPECT_EQ(component->HostIfAny(), nullptr);
  component->PrepareForRun();
  ASSERT_EQ(component->Host().pinStates.count(L"1"), 1u);
  const PINSTATE& state = component->Host().pinStates.at(L"1");
  EXPECT_STREQ(state.number, L"1");
  EXPECT_STREQ(state.controller, L"");
  // Pin 1 is listed twice. The first entry sets its level, 0 and not 1, and its remote pin, 3 and
  // not 4, but the second still adds the alias E and the way back from 4. The name RS stays with
  // pin 1 although pin 2 repeats it.
  EXPECT_EQ(state.level, 0);
  EXPECT_EQ(state.previous, 0);
  EXPECT_EQ(component->Host().pinAliases.at(L"RS"), L"1");
  EXPECT_EQ(component->Host().pinAliases.at(L"E"), L"1");
  EXPECT_EQ(component->Host().remotePinOf.at(L"1"), 3);
  EXPECT_EQ(component->Host().pinOfRemote.at(3), L"1");
  EXPECT_EQ(component->Host().pinOfRemote.at(4), L"1");
  // An out-of-range remote pin from the file assigns none.
  EXPECT_EQ(component->Host().remotePinOf.at(L"2"), 0);
  EXPECT_EQ(component->Host().pinOfRemote.count(19), 0u);

  // The pin tables' texts live as long as the copies that point to them.
  const auto copy = std::make_unique<CDrawMethod>(*component);
  // Ending the first component would leave the copy's pointers dangling if it alone owned the
  // texts. The reference state points into it and must not be used from here on.
  component.reset();
  EXPECT_STREQ(copy->Host().pinStates.at(L"1").number, L"1");
}

TEST_F(DrawMethodFileTest, PinDataWithoutSimulationRegistersNothing) {
  // Simulation needs both the permission and a module: the first text names m.dll but forbids it,
  // the second allows it by default but leaves the fourth field empty. The pin entry is kept in
  // either case.
  for (const char* xml :
       {"<SYMBOL sim_allow='0'><FIELD/><FIELD/><FIELD/><FIELD value='m.dll'/>"
        "<PINDATA number='1'/></SYMBOL>",
        "<SYMBOL><FIELD/><FIELD/><FIELD/><FIELD/><PINDATA number='1'/></SYMBOL>"}) {
    const auto component = Read(xml);
    EXPECT_EQ(component->Records().pinData.size(), 1u) << xml;
    EXPECT_TRUE(component->Host().pinStates.empty()) << xml;
    EXPECT_TRUE(component->Host().pinAliases.empty()) << xml;
    EXPECT_TRUE(component->Host().remotePinOf.empty()) << xml;
  }
}

TEST_F(DrawMethodFileTest, PresetDataReplacesWhatTheComponentHad) {
  CStreamMemory stream;
  const std::string xml =
      "<SYMBOL><PRODATA number='4' type='1' typeex='2' lldata='-1' info='a&amp;b'/>"
      "<PRODATA lldata='9223372036854775807'/></SYMBOL>";
  stream.Write(xml.data(), static_cast<int>(xml.size()));
  CXMLReader reader(stream);
  std::wstring name;
  reader.ReadTag(name);
  CDrawMethod component(&sheet);
  component.AddProData(PRODATA{9, 9, 9, 9, nullptr});
  component.ReadXml(reader);
  const std::list<PRODATA> current = component.GetProData();
  // Two and not three: the entry with the nines, added before reading, was dropped. The current
  // and the saved data both hold the new ones.
  ASSERT_EQ(current.size(), 2u);
  ASSERT_EQ(component.GetSavedProData().size(), 2u);
  const PRODATA& first = current.front();
  EXPECT_EQ(first.number, 4);
  EXPECT_EQ(first.type, 1);
  EXPECT_EQ(first.typeex, 2);
  EXPECT_EQ(first.lldata, -1);
  EXPECT_STREQ(first.info, L"a&b");
  // The largest 64-bit value must come through exactly, which rules out reading it by way of a
  // double.
  EXPECT_EQ(current.back().lldata, INT64_MAX);
  EXPECT_STREQ(current.back().info, L"");
}

TEST_F(DrawMethodFileTest, OlderRecordsKeepTheOtherFieldInsideTheirList) {
  // The three kinds share a core and differ around it: 27 starts with a 16-bit symbol id where 21
  // and 26 have a string, 21 lacks the string after the reference, and 27 alone ends with a
  // counted list of symbol fields.
  for (int kind : {21, 26, 27}) {
    SCOPED_TRACE(kind);
    CStreamMemory stream;
    if (kind == 27) WriteInt16(stream, 7);
    if (kind != 27) stream.WriteString(L"unused");
    stream.WriteString(L"LCD1602");
    stream.WriteString(L"other");
    stream.WriteString(L"U4");
    if (kind != 21) stream.WriteString(L"unused");
    // Texts and points come in the order name, other, reference, but the fields end up as name,
    // reference, other. So {3, 4} belongs to fields[2] and {5, 6} to fields[1].
    WritePoint(stream, 1, 2);
    WritePoint(stream, 3, 4);
    WritePoint(stream, 5, 6);
    // The show bits follow the record's order too: 0x5 is binary 101, so name and reference are
    // shown and other is hidden.
    WriteByte(stream, 0x5);
    WriteByte(stream, 4);
    WritePoint(stream, 100, 50);
    WriteByte(stream, 0);
    if (kind == 27) {
      WriteInt16(stream, 3);
      WriteSymbolField(stream, L"SCALING_X", L"2.5");
      WriteSymbolField(stream, L"SCALING_Y", L"3");
      // The later SCALING_Y replaces the earlier one, giving 0.5 and not 3.
      WriteSymbolField(stream, L"SCALING_Y", L"0.5");
    }
    CDrawMethod component(&sheet);
    const int got = kind == 21   ? component.LoadBinaryV1(stream)
                    : kind == 26 ? component.LoadBinaryV2(stream)
                                 : component.LoadBinaryV3(stream);
    EXPECT_EQ(got, kind == 27 ? 2 : 1);
    ASSERT_EQ(component.fields.size(), 3u);
    EXPECT_EQ(component.fields[0].value, L"LCD1602");
    EXPECT_EQ(component.fields[1].value, L"U4");
    EXPECT_EQ(component.fields[2].name, L"Other");
    EXPECT_EQ(component.fields[2].type, 1);
    EXPECT_EQ(component.fields[2].value, L"other");
    EXPECT_EQ(component.fields[0].show, 1);
    EXPECT_EQ(component.fields[2].show, 0);
    EXPECT_EQ(component.fields[1].show, 1);
    EXPECT_EQ(component.fields[2].position.x, 3);
    EXPECT_EQ(component.fields[1].position.y, 6);
    EXPECT_EQ(component.rotate, 4);
    EXPECT_EQ(component.point1.x, 100);
    EXPECT_FALSE(component.awaitingFirstClick);
    EXPECT_TRUE(component.Records().pinData.empty());
    EXPECT_EQ(component.symbolId, kind == 27 ? symbol : 0);
    EXPECT_EQ(component.xScale, kind == 27 ? 2.5 : 1.0);
    EXPECT_EQ(component.yScale, kind == 27 ? 0.5 : 1.0);
  }
}

TEST_F(DrawMethodFileTest, Kind50ReadsItsFieldsAndRefusesCountsTheStreamCannotHold) {
  struct Case {
    const char* note;
    int32_t count;
    int32_t written;
    size_t expected;
  };
  // A negative count reads as no fields though one follows, and a count of 1000000 stops after the
  // one field the stream holds. The values ahead of the count are kept in all three cases.
  const Case cases[] = {
      {"two fields", 2, 2, 2}, {"negative count", -5, 1, 0}, {"count past the end", 1000000, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    CStreamMemory stream;
    WriteInt32(stream, 0);
    WriteInt16(stream, 7);
    WritePoint(stream, -30, 40);
    WriteByte(stream, 1);
    WriteByte(stream, 6);
    WriteInt32(stream, 1);
    const double scales[2] = {1.5, 0.25};
    stream.Write(scales, 16);
    WriteInt32(stream, c.count);
    for (int32_t i = 0; i < c.written; ++i) {
      WriteInt32(stream, i == 0 ? 0 : 5);
      stream.WriteString(i == 0 ? L"Name" : L"Freq");
      stream.WriteString(i == 0 ? L"DDS" : L"1k");
      WriteInt32(stream, 1);
      WritePoint(stream, 5, 10 + i);
    }
    CDrawMethod component(&sheet);
    component.LoadBinary(stream);
    ASSERT_EQ(component.fields.size(), c.expected);
    EXPECT_EQ(component.symbolId, symbol);
    EXPECT_EQ(component.point1.x, -30);
    EXPECT_EQ(component.part, 1);
    EXPECT_EQ(component.rotate, 6);
    EXPECT_EQ(component.canScale, 1);
    EXPECT_EQ(component.xScale, 1.5);
    EXPECT_EQ(component.yScale, 0.25);
    // Nothing in the record sets this value, so it is the same default as for an element without
    // show_other.
    EXPECT_EQ(component.showOther, 0xFFFEu);
    if (c.expected == 2) {
      EXPECT_EQ(component.fields[1].type, 5);
      EXPECT_EQ(component.fields[1].name, L"Freq");
      EXPECT_EQ(component.fields[1].value, L"1k");
      EXPECT_EQ(component.fields[1].position.y, 11);
    }
  }
}

}  // namespace
