/*
 * The title block and page frame settings of a sheet are checked here from their defaults through
 * to drawing. Values come from built-in defaults, the registry, the DETAILS element or one of two
 * older binary records, and each test compares the resulting fields or the XML written from them.
 * The binary tests build their records by hand, so the order of writes in them is the record
 * layout that the readers expect. Drawing is checked through the text trace of a recording canvas.
 * Registry values must be stored before a `SheetSettings` is constructed, as its constructor picks
 * them up.
 */
#include "document/sheet_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "document/kestrolin_doc.h"
#include "document/stream_memory.h"
#include "platform/registry.h"
#include "schematic/context.h"
#include "schematic/grid_setting.h"
#include "schematic/recording_canvas.h"
#include "tests/common/golden_text.h"
#include "tests/document/sheet_test_support.h"
#include "tests/platform/config_dir.h"
#include "tests/schematic/fake_text_metrics.h"

namespace {

using sheet_testing::ReadFirstElement;
using sheet_testing::WrittenXml;

// Reading starts from default settings, so a field absent from the XML shows its default. The grid
// belongs to the caller because a GRID inside DETAILS changes the sheet's grid, not the settings.
SheetSettings ReadDetails(const std::string& xml, GridSetting& grid) {
  SheetSettings settings;
  ReadFirstElement(xml, [&](CXMLReader& reader) { settings.ReadXml(reader, grid); });
  return settings;
}

void WriteInt32(CStreamMemory& stream, int32_t value) { stream.Write(&value, 4); }

// The part both older binary records start with: the page and six texts.
void WriteBinaryPage(CStreamMemory& stream) {
  // Width comes before height. Of the texts, the first is the title, the fifth the organisation
  // and the sixth the sheet count.
  WriteInt32(stream, 1485);
  WriteInt32(stream, 1050);
  for (const wchar_t* text : {L"Clock", L"Ann", L"2.1", L"D-7", L"Lab", L"2 of 3"})
    stream.WriteString(text);
}

TEST(SheetSettings, DefaultsWithoutRegistryValues) {
  const SheetSettings settings;
  EXPECT_EQ(settings.showFlag, 1);
  EXPECT_EQ(settings.showRulers, 0);
  EXPECT_EQ(settings.horizDivisions, 7);
  EXPECT_EQ(settings.vertDivisions, 5);
  EXPECT_EQ(settings.revision, L"1.0");
  EXPECT_EQ(settings.sheetCount, L"1 of 1");
  EXPECT_EQ(settings.title, L"");
  EXPECT_EQ(settings.date, L"");
  // With no page size stored, width and height stay 0.
  EXPECT_EQ(settings.width, 0);
  EXPECT_EQ(settings.height, 0);
}

TEST(SheetSettings, DefaultsFromTheRegistry) {
  testing_support::ConfigDir config;
  CKestrolinRegistry registry;
  CKestrolinRegistry::SetPageSize(1485, 1050);
  // A stored 3 arrives as 1 in `showRulers`. Only the horizontal size is stored next, so the
  // vertical divisions must keep their built-in 5.
  CRegistry::SetInt(L"ShowDesignRulers", 3);
  CRegistry::SetInt(L"HorizRulerSize", 9);
  const SheetSettings settings;
  EXPECT_EQ(settings.width, 1485);
  EXPECT_EQ(settings.height, 1050);
  EXPECT_EQ(settings.showRulers, 1);
  EXPECT_EQ(settings.horizDivisions, 9);
  EXPECT_EQ(settings.vertDivisions, 5);
}

TEST(SheetSettings, WritesTheDetailsChildrenInOrder) {
  SheetSettings settings;
  settings.width = 1485;
  settings.height = 1050;
  settings.title = L"R&D <1>";
  // The flag is 1 by default, so turning the rulers on makes SHOWS 1 + 2 = 3.
  settings.showRulers = 1;
  settings.date = L"03 May 2021";
  // `WriteXml` writes just the children, so the caller must open and close the element around
  // them.
  const std::string xml = WrittenXml([&](CXMLWriter& writer) {
    writer.OpenTag(L"DETAILS");
    settings.WriteXml(writer);
    writer.CloseTag();
  });
  // Empty texts still get their elements, and markup characters in the title are escaped.
  EXPECT_EQ(xml,
            "<DETAILS>\r\n"
            "\t<Size width='1485' height='1050'/>\r\n"
            "\t<GUIDES horiz='7' vert='5'/>\r\n"
            "\t<TITLE>R&amp;D &lt;1&gt;</TITLE>\r\n"
            "\t<AUTHOR></AUTHOR>\r\n"
            "\t<REVISION>1.0</REVISION>\r\n"
            "\t<DOCNUMBER></DOCNUMBER>\r\n"
            "\t<ORGANISATION></ORGANISATION>\r\n"
            "\t<SHEETS>1 of 1</SHEETS>\r\n"
            "\t<SHOWS>3</SHOWS>\r\n"
            "\t<DATE>03 May 2021</DATE>\r\n"
            "</DETAILS>\r\n");
  GridSetting grid;
  const SheetSettings read = ReadDetails(xml, grid);
  EXPECT_EQ(read.title, L"R&D <1>");
  EXPECT_EQ(read.date, L"03 May 2021");
  EXPECT_EQ(read.width, 1485);
  EXPECT_EQ(read.showRulers, 1);
}

TEST(SheetSettings, ShowsCarriesTheFlagAndTheRulers) {
  const struct {
    int shows;
    uint8_t flag;
    uint8_t rulers;
  } rows[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 1, 1}};
  for (const auto& row : rows) {
    GridSetting grid;
    const SheetSettings settings = ReadDetails(
        "<DETAILS><SHOWS>" + std::to_string(row.shows) + "</SHOWS></DETAILS>", grid);
    EXPECT_EQ(settings.showFlag, row.flag) << row.shows;
    EXPECT_EQ(settings.showRulers, row.rulers) << row.shows;
    const std::string xml = WrittenXml([&](CXMLWriter& writer) {
      writer.OpenTag(L"D");
      settings.WriteXml(writer);
      writer.CloseTag();
    });
    EXPECT_NE(xml.find("<SHOWS>" + std::to_string(row.shows) + "</SHOWS>"), std::string::npos);
  }
}

TEST(SheetSettings, ReadsOnlyWhatTheElementHolds) {
  GridSetting grid;
  // The unknown element and its child are skipped without disturbing the TITLE after them.
  // Everything not mentioned, the caller's grid included, keeps its default.
  const SheetSettings settings =
      ReadDetails("<DETAILS><ODD a='1'><X/></ODD><TITLE>Only</TITLE></DETAILS>", grid);
  EXPECT_EQ(settings.title, L"Only");
  EXPECT_EQ(settings.revision, L"1.0");
  EXPECT_EQ(settings.sheetCount, L"1 of 1");
  EXPECT_EQ(settings.horizDivisions, 7);
  EXPECT_EQ(grid.spacing, 10.0);
}

TEST(SheetSettings, GridInsideDetailsHoldsTenTimesTheSpacing) {
  // The start differs from the default spacing of 10, because 10 is also the expected result: 100
  // in the file divided by ten.
  GridSetting grid{1.0, 0};
  ReadDetails("<DETAILS><GRID spacing='100' snap='1'/></DETAILS>", grid);
  EXPECT_EQ(grid.spacing, 10.0);
  EXPECT_EQ(grid.snap, 1);
  // The same grid is read into again. Without a spacing attribute the 10 from the first read
  // stays, and only the snap changes.
  ReadDetails("<DETAILS><GRID snap='0'/></DETAILS>", grid);
  EXPECT_EQ(grid.spacing, 10.0);
  EXPECT_EQ(grid.snap, 0);
}

TEST(SheetSettings, BinaryRecord129SetsTheRulersAndStoresThemForNewSheets) {
  testing_support::ConfigDir config;
  CKestrolinRegistry registry;
  CStreamMemory stream;
  WriteBinaryPage(stream);
  // The byte is packed like SHOWS: 2 means the flag is off and the rulers are on.
  const uint8_t flags = 2;
  stream.Write(&flags, 1);
  stream.WriteString(L"1 May 2020");
  SheetSettings settings;
  settings.ReadBinary(stream);
  EXPECT_EQ(settings.width, 1485);
  EXPECT_EQ(settings.organisation, L"Lab");
  EXPECT_EQ(settings.sheetCount, L"2 of 3");
  EXPECT_EQ(settings.showFlag, 0);
  EXPECT_EQ(settings.showRulers, 1);
  EXPECT_EQ(settings.horizDivisions, 7);
  EXPECT_EQ(settings.vertDivisions, 5);
  EXPECT_EQ(settings.date, L"1 May 2020");
  // Reading this record also writes to the registry, so it affects settings constructed later. The
  // fallback of 0 proves that the values were really stored. The record holds no divisions, so the
  // 7 and 5 are the defaults.
  EXPECT_EQ(CRegistry::GetInt(L"ShowDesignRulers", 0), 1);
  EXPECT_EQ(CRegistry::GetInt(L"HorizRulerSize", 0), 7);
  EXPECT_EQ(CRegistry::GetInt(L"VertRulerSize", 0), 5);
}

// Pins the time zone to UTC for each test and puts the old one back afterwards, so expected dates
// don't depend on the machine and later tests see their own zone.
class TitleBlockTime : public ::testing::Test {
 protected:
  TitleBlockTime() {
    const char* zone = std::getenv("TZ");
    // The value is copied before `setenv` runs, since that call may invalidate the pointer from
    // `getenv`.
    if (zone != nullptr) savedZone = zone;
    hadZone = zone != nullptr;
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
  ~TitleBlockTime() override {
    if (hadZone)
      ::setenv("TZ", savedZone.c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

  // Tells a zone that was not set at all from one set to an empty string, since the first must be
  // removed again and not assigned.
  bool hadZone = false;
  std::string savedZone;
};

TEST_F(TitleBlockTime, BinaryRecord3FormatsTheStoredTime) {
  CStreamMemory stream;
  WriteBinaryPage(stream);
  const uint8_t flag = 7;
  stream.Write(&flag, 1);
  // This record stores its date as seconds since 1970 instead of text. The value is 18750 whole
  // days, exactly midnight, so in a zone west of UTC the local date would be 2 May.
  WriteInt32(stream, 1620000000);  // 2021-05-03 00:00:00 UTC
  SheetSettings settings;
  settings.ReadBinaryOld(stream);
  EXPECT_EQ(settings.title, L"Clock");
  EXPECT_EQ(settings.showFlag, 1);
  EXPECT_EQ(settings.date, L"03 May 2021");
}

TEST_F(TitleBlockTime, NegativeTimeGivesAnEmptyDate) {
  CStreamMemory stream;
  WriteBinaryPage(stream);
  const uint8_t flag = 0;
  stream.Write(&flag, 1);
  WriteInt32(stream, -5);
  SheetSettings settings;
  // Filled in beforehand so that the empty result shows the old date being cleared, not merely
  // left alone.
  settings.date = L"kept?";
  settings.ReadBinaryOld(stream);
  EXPECT_EQ(settings.date, L"");
  EXPECT_EQ(settings.sheetCount, L"2 of 3");
  // Zero is a valid time, the first day of 1970; the negative value above is what gives an empty
  // date.
  EXPECT_EQ(TitleBlockDate(0), L"01 January 1970");
}

// The trace of the page frame of `settings` at zoom 1, with the fonts of a
// new sheet.
std::string DrawTrace(const SheetSettings& settings) {
  const CKestrolinDoc sheet(nullptr);
  // A reference into the sheet, which therefore has to live until drawing is done.
  const DesignOptions& options = sheet.options;
  FakeTextMetrics metrics;
  RecordingCanvas canvas(metrics, {0, 0, 400, 400});
  {
    // The inner scope ends the context before the trace is taken, so nothing it does on
    // destruction can be missing from the text.
    CContext context(&canvas, ViewTransform{}, nullptr);
    settings.Draw(context, options);
  }
  return canvas.Trace();
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  // The search moves on by one character, so overlapping matches count too: "aa" occurs twice in
  // "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(SheetSettingsDraw, DrawsNothingWithTheRulersOff) {
  SheetSettings settings;
  // The page has a size, so the empty trace is due to the rulers being off and not to an empty
  // page.
  settings.width = 300;
  settings.height = 200;
  EXPECT_EQ(DrawTrace(settings), "");
}

TEST(SheetSettingsDraw, DrawsTheFramesAndNumberedAndLetteredRulers) {
  SheetSettings settings;
  settings.width = 300;
  settings.height = 200;
  settings.showRulers = 1;
  settings.horizDivisions = 3;
  settings.vertDivisions = 2;
  // The comparison returns an empty string when the trace matches the stored text.
  EXPECT_EQ(testing_support::CompareWithGoldenText(
                DrawTrace(settings), std::string(KESTROLIN_FIXTURES_DIR) + "/sheets/frame_draw.txt"),
            "");
}

TEST(SheetSettingsDraw, PortraitPagesHaveFiveColumnsAndSevenRows) {
  SheetSettings settings;
  settings.width = 200;
  settings.height = 300;
  settings.showRulers = 1;
  // A page taller than wide ignores these two values. The last labels found are 5 and G, the
  // seventh letter, so there are five columns and seven rows. Each label is drawn twice.
  settings.horizDivisions = 3;
  settings.vertDivisions = 2;
  const std::string trace = DrawTrace(settings);
  EXPECT_EQ(Count(trace, "\"5\""), 2u) << trace;
  EXPECT_EQ(Count(trace, "\"6\""), 0u);
  EXPECT_EQ(Count(trace, "\"G\""), 2u);
  EXPECT_EQ(Count(trace, "\"H\""), 0u);
}

TEST(SheetSettingsDraw, ZeroDivisionsLeaveThatRulerEmpty) {
  SheetSettings settings;
  settings.width = 300;
  settings.height = 200;
  settings.showRulers = 1;
  // The page is wider than tall, so the stored divisions apply: zero columns give no number at
  // all, while the single row still gets its A twice.
  settings.horizDivisions = 0;
  settings.vertDivisions = 1;
  const std::string trace = DrawTrace(settings);
  EXPECT_EQ(Count(trace, "\"1\""), 0u) << trace;
  EXPECT_EQ(Count(trace, "\"A\""), 2u);
  EXPECT_EQ(Count(trace, "line "), 12u + 2u);
}

}  // namespace
