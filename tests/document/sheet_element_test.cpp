/*
 * These tests write a sheet to XML through the real writer and read small XML texts back through
 * `ReadSheetXml`, then compare the output and the sheet's state. The fixture holds one new design,
 * and its first sheet is the one most tests fill, write or read into. Written output is judged
 * mainly by the order of the root's direct children, since that order and the choice of resources
 * depend on the flags given to `WriteSheetXml`. Reading is checked both as a full load and as a
 * paste, which takes less from the element.
 */
#include "document/sheet_element.h"

#include <gtest/gtest.h>

#include <cmath>

#include "document/kestrolin_multi_doc.h"
#include "document/kestrolin_symbol_doc.h"
#include "tests/document/sheet_test_support.h"

namespace {

using sheet_testing::ReadFirstElement;
using sheet_testing::RecordingShell;
using sheet_testing::TestBox;
using sheet_testing::WrittenXml;

// The names of the elements one tab deep in written XML, in order.
std::vector<std::string> Children(const std::string& xml) {
  std::vector<std::string> names;
  // The single tab limits the match to direct children: a grandchild's line starts with a newline
  // and two tabs, and the root's line has no tab.
  const std::string lineStart = "\n\t<";
  for (size_t at = xml.find(lineStart); at != std::string::npos; at = xml.find(lineStart, at)) {
    at += lineStart.size();
    // A closing tag such as `</DETAILS>` sits at the same depth and is passed over. The name ends
    // at the first space, slash or bracket, so `<BOX corners=...` gives `BOX`.
    if (xml[at] != '/') names.push_back(xml.substr(at, xml.find_first_of(" />", at) - at));
  }
  return names;
}

// Reads `xml` into `sheet` as a paste or a full load, without the root read.
bool ReadSheet(CKestrolinDoc& sheet, const std::string& xml, bool full, bool* failed = nullptr) {
  CStreamMemory stream;
  stream.Write(xml.data(), static_cast<int>(xml.size()));
  CXMLReader reader(stream);
  // Objects that are read end up in this local list and go away on return, so callers can judge
  // only the result, `failed` and the sheet itself.
  CKestrolinDoc::ObjectList out;
  return ReadSheetXml(sheet, reader, full, out, false, failed);
}

class SheetElement : public ::testing::Test {
 protected:
  // The new document must exist before a test body runs, because `sheet()` takes the front of
  // `design.sheets` without checking that there is one.
  SheetElement() { design.OnNewDocument(); }

  CKestrolinDoc& sheet() { return *design.sheets.front(); }

  CDrawingObject* Add(double x, int style) {
    std::unique_ptr<CDrawingObject> box =
        std::make_unique<TestBox>(&sheet(), Point{x, 0}, Point{x + 5, 5}, style);
    // `AddObject` is given the owning pointer itself, so the plain pointer is taken beforehand.
    // Callers use it to select the box.
    CDrawingObject* added = box.get();
    sheet().AddObject(box);
    return added;
  }
  std::string Write(bool full, bool selectedOnly, bool withResources, bool noOrigin) {
    return WrittenXml([&](CXMLWriter& writer) {
      sheet().WriteSheetXml(writer, sheet().ListObjects(false), full, selectedOnly,
                            withResources, noOrigin);
    });
  }

  // The shell is declared before the design, which holds its address, so it is built first and
  // destroyed last.
  RecordingShell shell;
  CKestrolinMultiDoc design{&shell};
};

TEST_F(SheetElement, EmptySheetInADesignWritesNameDetailsAndOptions) {
  sheet().SetName(L"Main & <1>");
  EXPECT_EQ(Children(Write(true, false, true, false)),
            (std::vector<std::string>{"NAME", "DETAILS", "OPTIONS"}));
  // The origin is written in units of five: 10 becomes 2.00000 and -5 becomes -1.00000. Before it
  // is set, no ORIGIN element appears.
  sheet().options.sheetOrigin = {10, -5};
  const std::string xml = Write(true, false, true, false);
  EXPECT_EQ(Children(xml), (std::vector<std::string>{"NAME", "DETAILS", "OPTIONS", "ORIGIN"}));
  EXPECT_NE(xml.find("<NAME>Main &amp; &lt;1&gt;</NAME>"), std::string::npos);
  EXPECT_NE(xml.find("\t<ORIGIN pos='2.00000,-1.00000'/>"), std::string::npos);
  // The default grid spacing of 10 is written as 100, ten times its value. Matching the closing
  // tag as well pins GRID as the last child of DETAILS.
  EXPECT_NE(xml.find("\t\t<GRID spacing='100.00000' snap='1'/>\r\n\t</DETAILS>"),
            std::string::npos);
}

TEST_F(SheetElement, EmptySheetReadsBackAsNoObjectsWithItsNameAndSettings) {
  sheet().SetName(L"Power");
  sheet().settings.title = L"Supply";
  // Both values differ from the defaults of 10 and 1, so a reader that skipped the grid would be
  // noticed.
  sheet().grid = {2.5, 0};
  sheet().options.SimRefreshInterval = 321;
  const std::string xml = Write(true, false, true, false);

  CKestrolinDoc target(&design);
  EXPECT_FALSE(ReadSheet(target, xml, true));
  EXPECT_EQ(target.GetName(), L"Power");
  EXPECT_EQ(target.settings.title, L"Supply");
  EXPECT_EQ(target.grid.spacing, 2.5);
  EXPECT_EQ(target.grid.snap, 0);
  EXPECT_EQ(target.options.SimRefreshInterval, 321);
  EXPECT_EQ(Write(true, false, true, false), xml);
}

TEST_F(SheetElement, WritesOnlyTheResourcesTheObjectsUseInTableOrder) {
  const int16_t dashed = AddLineStyle(sheet().options.styles, PENDATA{1, 3, 0xFF});
  const int16_t dotted = AddLineStyle(sheet().options.styles, PENDATA{2, 1, 0});
  // The dotted style has index 3 and the dashed one index 2, yet the box using 3 is added first.
  // Finding id 2 ahead of id 3 therefore shows table order, not object order.
  Add(0, dotted);
  Add(10, dashed);
  const std::string xml = Write(false, false, true, true);
  EXPECT_EQ(Children(xml), (std::vector<std::string>{"STYLE", "STYLE", "BOX", "BOX"}));
  EXPECT_LT(xml.find("<STYLE id='2'>"), xml.find("<STYLE id='3'>"));
}

TEST_F(SheetElement, CopyOfASelectionHoldsTheResourcesOfEveryObject) {
  const int16_t dashed = AddLineStyle(sheet().options.styles, PENDATA{1, 3, 0xFF});
  const int16_t dotted = AddLineStyle(sheet().options.styles, PENDATA{2, 1, 0});
  Add(0, dotted);
  sheet().Select(Add(10, dashed));
  // Only the second box is selected and written, but both styles come out: with `full` set,
  // resources are gathered from the whole list of objects passed in.
  const std::string xml = Write(true, true, true, false);
  EXPECT_EQ(Children(xml), (std::vector<std::string>{"NAME", "DETAILS", "STYLE", "STYLE",
                                                     "OPTIONS", "BOX"}));
  EXPECT_NE(xml.find("<BOX corners='10,0,15,5' style='2'/>"), std::string::npos);
}

TEST_F(SheetElement, FirstResourceSectionUntagsTheFontsFillsAndStyles) {
  // The text read below has no font element, so the fonts' tag can become -1 only if the section
  // of another resource, here STYLE, clears it too.
  sheet().options.fonts.fileIndex = 5;
  sheet().options.fills.fileIndex = 6;
  ReadSheet(sheet(),
            "<Kestrolin><STYLE id='4'><STYLE>2</STYLE></STYLE>"
            "<FILL id='9'><INDEX>3</INDEX></FILL></Kestrolin>",
            true);
  EXPECT_EQ(sheet().options.fonts.fileIndex, -1);
  // File ids are looked up through the table: id 4 in the text leads to entry 2 of this sheet.
  EXPECT_EQ(sheet().options.styles.MapFileIndex(4), 2);
  EXPECT_EQ(sheet().options.fills.MapFileIndex(9), 2);
  EXPECT_EQ(sheet().options.fills.fileIndex, -1);
}

TEST_F(SheetElement, PasteReadsOptionsButNotTheNameDetailsOrRunSettings) {
  sheet().SetName(L"Target");
  EXPECT_FALSE(ReadSheet(sheet(),
                         "<Kestrolin><NAME>Source</NAME><DETAILS><TITLE>T</TITLE></DETAILS>"
                         "<GRID spacing='50' snap='0'/><OPTIONS><UNITS>1</UNITS>"
                         "<SIMPEROID>5</SIMPEROID></OPTIONS></Kestrolin>",
                         false));
  EXPECT_EQ(sheet().GetName(), L"Target");
  EXPECT_EQ(sheet().settings.title, L"");
  EXPECT_EQ(sheet().grid.spacing, 10.0);
  // A paste takes OPTIONS in part: the units change to 1, while the simulation period stays at
  // 1000.
  EXPECT_EQ(sheet().options.Units, 1);
  EXPECT_EQ(sheet().options.SimPeriodInterval, 1000);
}

TEST_F(SheetElement, SheetsRootReadsItsFirstSheetElement) {
  // The DETAILS placed directly under the sheets root belongs to no sheet and must leave the title
  // empty.
  EXPECT_FALSE(ReadSheet(sheet(),
                         "<KestrolinSheets><DETAILS><TITLE>no</TITLE></DETAILS>"
                         "<Kestrolin><NAME>Second</NAME></Kestrolin></KestrolinSheets>",
                         true));
  EXPECT_EQ(sheet().GetName(), L"Second");
  EXPECT_EQ(sheet().settings.title, L"");
  ReadSheet(sheet(), "<HierarchicalSymbol><NAME>Symbol</NAME></HierarchicalSymbol>", true);
  EXPECT_EQ(sheet().GetName(), L"Symbol");
}

TEST_F(SheetElement, OtherRootsReadNothing) {
  // An unknown root is no error: nothing is reported and `failed` stays false. The return value
  // alone can't tell this from a failed read, which gives false as well.
  bool failed = false;
  EXPECT_FALSE(ReadSheet(sheet(), "<Design><NAME>No</NAME></Design>", true, &failed));
  EXPECT_EQ(sheet().GetName(), L"");
  EXPECT_FALSE(failed);
  EXPECT_TRUE(shell.errors.empty());
}

TEST_F(SheetElement, UnknownElementsAreSkipped) {
  // The unknown element is skipped with its whole content, and reading goes on at its next
  // sibling.
  ReadSheet(sheet(),
            "<Kestrolin><WIDGET a='1'><NAME>inner</NAME></WIDGET><NAME>Outer</NAME></Kestrolin>",
            true);
  EXPECT_EQ(sheet().GetName(), L"Outer");
}

TEST_F(SheetElement, ErrorIsReportedWithItsLineAndKeepsWhatWasRead) {
  bool failed = false;
  // TITLE is still open when DETAILS is closed on the third line of the text, which is the line
  // the message must name. NAME was complete by then and stays applied.
  EXPECT_FALSE(ReadSheet(sheet(),
                         "<Kestrolin>\n<NAME>Kept</NAME>\n<DETAILS><TITLE>x</DETAILS>\n"
                         "</Kestrolin>",
                         true, &failed));
  EXPECT_TRUE(failed);
  EXPECT_EQ(sheet().GetName(), L"Kept");
  ASSERT_EQ(shell.errors.size(), 1u);
  EXPECT_NE(shell.errors[0].find(L".\nError first detected on line #3.\n"), std::wstring::npos)
      << shell.errors[0];
}

TEST_F(SheetElement, SymbolSheetTakesItsOriginFromTheElement) {
  CKestrolinSymbolDoc symbol(&design);
  EXPECT_TRUE(symbol.IsSymbolSheet());
  EXPECT_EQ(symbol.extra, 0);
  symbol.options.sheetOrigin = {5, 5};
  ReadSheet(symbol, "<Kestrolin><NAME>Part</NAME></Kestrolin>", true);
  // With no ORIGIN in the element, a symbol sheet loses its earlier origin, which NaN marks as
  // unset. An ordinary sheet keeps its own, as the second half shows.
  EXPECT_TRUE(std::isnan(symbol.options.sheetOrigin.x));
  sheet().options.sheetOrigin = {5, 5};
  ReadSheet(sheet(), "<Kestrolin><NAME>Part</NAME></Kestrolin>", true);
  EXPECT_EQ(sheet().options.sheetOrigin.x, 5);
}

TEST_F(SheetElement, SelectionOfTheFirstSheetIsWrittenWithOnlyItsResources) {
  const int16_t dashed = AddLineStyle(sheet().options.styles, PENDATA{1, 3, 0xFF});
  const int16_t dotted = AddLineStyle(sheet().options.styles, PENDATA{2, 1, 0});
  Add(0, dotted);
  sheet().Select(Add(10, dashed));
  // An origin of zero counts as set, so ORIGIN is still written.
  sheet().options.sheetOrigin = {0, 0};
  const std::string xml =
      WrittenXml([&](CXMLWriter& writer) { design.WriteSelectionXml(writer); });
  // Unlike a full write with `selectedOnly`, this leaves out the style of the unselected box, as
  // well as the name, details and options.
  EXPECT_EQ(Children(xml), (std::vector<std::string>{"STYLE", "ORIGIN", "BOX"}));
  EXPECT_NE(xml.find("<STYLE id='2'>"), std::string::npos);
}

}  // namespace
