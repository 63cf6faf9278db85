/*
 * Exercises DesignOptions through its whole life: bare construction, the defaults and registry
 * values it has once a CKestrolinDoc is built, XML reading and writing, and the font list that
 * types refer to by index. Most cases build a sheet, feed it XML text through ReadOptions, then
 * check the fields directly or through the text WriteXml produces. Registry values must be set
 * before the sheet is constructed, because the checks follow with no further load. Messages about
 * adjusted values travel from the options through the sheet to the owner given to its constructor,
 * and font choices go through a scripted chooser.
 */
#include "document/design_options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "document/font_chooser.h"
#include "document/kestrolin_doc.h"
#include "document/sheet_owner.h"
#include "platform/registry.h"
#include "schematic/list_of_fonts.h"
#include "tests/document/sheet_test_support.h"
#include "tests/platform/config_dir.h"

namespace {

using sheet_testing::ReadFirstElement;
using sheet_testing::WrittenXml;

// Hands the reader for the first element of the text to ReadXml. With withRunSettings false it
// reads as for a paste, where the simulation values in the text are passed over.
void ReadOptions(DesignOptions& options, const std::string& xml, bool withRunSettings = true) {
  ReadFirstElement(xml, [&](CXMLReader& reader) { options.ReadXml(reader, withRunSettings); });
}

// The names of the child elements of a written OPTIONS element, in order.
std::vector<std::string> ChildNames(const std::string& xml) {
  std::vector<std::string> names;
  // Relies on the writer's layout of one child per line with a single tab. Deeper elements have a
  // second tab before the bracket and the closing OPTIONS tag has none, so neither is matched.
  const std::string lineStart = "\r\n\t<";
  for (size_t at = xml.find(lineStart); at != std::string::npos; at = xml.find(lineStart, at)) {
    // Stepping past the match gives the start of the name and also moves the next search forward;
    // without it the loop would find the same place forever.
    at += lineStart.size();
    names.push_back(xml.substr(at, xml.find('>', at) - at));
  }
  return names;
}

// No sheet is involved here, so these are the bare member values. PinLength is 20 at this stage
// and 30 once a sheet has loaded the defaults.
TEST(DesignOptions, ConstructorValuesBeforeTheDefaultsAreLoaded) {
  const DesignOptions options;
  EXPECT_EQ(options.PinLength, 20);
  EXPECT_EQ(options.PowerThickness, 1);
  EXPECT_EQ(options.symbols, nullptr);
  // NaN compares unequal even to itself, so an equality check could not express this.
  EXPECT_TRUE(std::isnan(options.sheetOrigin.x));
  EXPECT_EQ(options.fonts.fileIndex, 0);
  EXPECT_EQ(options.styles.fileIndex, 0);
  EXPECT_EQ(options.fills.fileIndex, 0);
}

TEST(DesignOptions, NewSheetWithoutRegistryValuesGetsTheDefaults) {
  CKestrolinDoc sheet(nullptr);
  const DesignOptions& options = sheet.options;
  EXPECT_EQ(options.sheet, &sheet);
  EXPECT_EQ(options.PinLength, 30);
  EXPECT_EQ(options.PageCodeIndex, L"A4");
  EXPECT_EQ(options.PageOrientation, L"水平");
  EXPECT_EQ(options.SimPeriodInterval, 1000);
  EXPECT_EQ(options.PreloadInfoColWidth, 341);
  EXPECT_EQ(options.GpioTargetNumColWidth, 250);
  EXPECT_EQ(options.AutoDragRange, 15);
  EXPECT_EQ(options.AllowShowRunInfo, 0);
  EXPECT_EQ(options.ShowGrid, 1);

  // The list's first entry is the member inside the options and holds index 0; ResolveEntry finds
  // the others by index. A new sheet has fonts 0 to 2, which is why later tests expect the next
  // added font to be 3.
  const ListOfFonts& font1 = ResolveEntry(options.fonts, 1);
  const ListOfFonts& font2 = ResolveEntry(options.fonts, 2);
  EXPECT_EQ(options.fonts.font.lfHeight, -13);
  EXPECT_EQ(font1.index, 1);
  EXPECT_EQ(font1.font.lfHeight, -10);
  EXPECT_EQ(font1.font.lfItalic, 0);
  EXPECT_EQ(font2.index, 2);
  EXPECT_EQ(font2.font.lfHeight, -10);
  EXPECT_EQ(font2.font.lfItalic, 1);
  EXPECT_EQ(font2.Next(), nullptr);
  const ListOfStyles& style1 = ResolveEntry(options.styles, 1);
  EXPECT_EQ(style1.index, 1);
  EXPECT_EQ(style1.style, 1);
  EXPECT_EQ(style1.thickness, 1);
  const ListOfFillStyles& fill1 = ResolveEntry(options.fills, 1);
  EXPECT_EQ(fill1.index, 1);
  EXPECT_EQ(fill1.fillStyle, 0);
  EXPECT_EQ(options.fills.fillStyle, -1);
}

TEST(DesignOptions, RegistryValuesOverrideTheDefaults) {
  // The order of these locals matters: settings go in after the registry object exists and before
  // the sheet is built, and destruction runs in reverse, so the sheet goes first and the
  // configuration directory last.
  testing_support::ConfigDir config;
  CKestrolinRegistry registry;
  CRegistry::SetInt(L"AutoSnap", 5);
  CRegistry::SetInt(L"PinLength", 40);
  CRegistry::SetInt(L"SimRefreshInterval", 250);
  CRegistry::SetString(L"PinName", L"CLK");
  CKestrolinDoc sheet(nullptr);
  // The stored 5 arrives as 1, while the numbers 40 and 250 below arrive unchanged.
  EXPECT_EQ(sheet.options.AutoSnap, 1);
  EXPECT_EQ(sheet.options.PinLength, 40);
  EXPECT_EQ(sheet.options.SimRefreshInterval, 250);
  EXPECT_EQ(sheet.options.PinName, L"CLK");
}

TEST(DesignOptions, WritesTheNineteenValuesThenTheColours) {
  CKestrolinDoc sheet(nullptr);
  const std::string xml = WrittenXml([&](CXMLWriter& writer) { sheet.options.WriteXml(writer); });
  const std::vector<std::string> names = ChildNames(xml);
  // Must stop the test on failure, since the iterator range and names[19] below would otherwise
  // run past the end of a shorter list. The sum is 72 children, which leaves no room for font or
  // style elements.
  ASSERT_EQ(names.size(), 19u + 53u);
  const std::vector<std::string> values(names.begin(), names.begin() + 19);
  EXPECT_EQ(values, (std::vector<std::string>{
                        "GRID", "UNITS", "TARGET", "VTIME", "UTIME", "SIMTYPE", "SIMECOUNT",
                        "SIMREFRESH", "SIMPEROID", "SIMAFTER", "WRREMOTE", "RDREMOTE", "DEREMOTE",
                        "ENREMOTE", "WRRETO", "RERETO", "DEREPT", "ENREPT", "ENRUNINFO"}));
  EXPECT_EQ(names[19], "OFFPAGE_COLOR");
  EXPECT_EQ(names.back(), "PINASSIGN_NOELEC_BKCLR");
  // The 38 characters reach just past the UNITS value: 9 for the opening tag, 17 for the GRID line
  // with its break and tab, then 12 up to the next bracket.
  EXPECT_EQ(xml.substr(0, 38), "<OPTIONS>\r\n\t<GRID>1</GRID>\r\n\t<UNITS>0<");
}

TEST(DesignOptions, WrittenOptionsReadBackUnchanged) {
  CKestrolinDoc source(nullptr);
  DesignOptions& options = source.options;
  // Counting up gives each field its own value, so two elements swapped between writing and
  // reading would show. The run is 2 to 19, inside the ranges applied on reading, so nothing is
  // adjusted; SimPeriodInterval is ninth and gets 10.
  int value = 2;
  for (int32_t* field :
       {&options.ShowGrid, &options.Units, &options.UserSetTarget, &options.SampleTimeValue,
        &options.SampleTimeUnit, &options.SimType, &options.SimExecCountPerTime,
        &options.SimRefreshInterval, &options.SimPeriodInterval, &options.SimTimeAfterExec,
        &options.WriteRemoteInterval, &options.ReadRemoteInterval, &options.DecodeRemoteInterval,
        &options.EncodeRemoteInterval, &options.WriteRemoteTimeOut, &options.ReadRemoteTimeOut,
        &options.DecodeRemoteCount, &options.EncodeRemoteCount})
    *field = value++;
  options.AllowShowRunInfo = -1;
  // Ids start at 1. The multiples differ in all three bytes and stay within 24 bits: id 53 gives
  // 0x356A9F.
  for (ColourId id = 1; id <= kColourCount; ++id) options.colours[id] = 0x010203 * id;
  const std::string xml = WrittenXml([&](CXMLWriter& writer) { options.WriteXml(writer); });

  CKestrolinDoc target(nullptr);
  ReadOptions(target.options, xml);
  // Equal texts alone would also result if the writer ignored the fields, so the two checks after
  // this one tie the outcome to values set above.
  EXPECT_EQ(WrittenXml([&](CXMLWriter& writer) { target.options.WriteXml(writer); }), xml);
  EXPECT_EQ(target.options.SimPeriodInterval, 10);
  EXPECT_EQ(target.options.AllowShowRunInfo, -1);
}

TEST(DesignOptions, ReadingResetsTheColoursToTheBuiltInDefaults) {
  testing_support::ConfigDir config;
  CKestrolinRegistry registry;
  CRegistry::SetInt(L"WIRE_COLOR", 0x123456);
  CRegistry::SetInt(L"PinLength", 44);
  CKestrolinDoc sheet(nullptr);
  // Shows the registry colour was really in place, without which the reset below would prove
  // nothing.
  ASSERT_EQ(sheet.options.colours[ColourKey::WIRE_COLOR], 0x123456u);
  // WIRE_COLOR is absent from the text, so it falls back to the built-in 0xFF0000 and not to the
  // registry's colour. PinLength is no part of this XML and keeps its registry value 44. The font,
  // style and unknown elements must not disturb the values around them.
  ReadOptions(sheet.options,
              "<OPTIONS><GRID>0</GRID><SIMTYPE>4</SIMTYPE><PAGE_COLOR>00FF00</PAGE_COLOR>"
              "<FONT><HEIGHT>9</HEIGHT></FONT><STYLE/><MYSTERY>1</MYSTERY></OPTIONS>");
  EXPECT_EQ(sheet.options.ShowGrid, 0);
  EXPECT_EQ(sheet.options.SimType, 4);
  EXPECT_EQ(sheet.options.colours[ColourKey::WIRE_COLOR], 0xFF0000u);
  EXPECT_EQ(sheet.options.colours[ColourKey::PAGE_COLOR], 0x00FF00u);
  EXPECT_EQ(sheet.options.SimPeriodInterval, 1000);
  EXPECT_EQ(sheet.options.PinLength, 44);
}

// The sheet's owner, telling what its options say of the values read.
class NotedOwner : public ISheetOwner {
 public:
  void UpdateAllViews(int32_t, const doc_invalidrect*) override {}
  // The text arrives as a view, so a copy is stored for checking after the call has returned.
  void ReportValueBroughtIntoRange(std::wstring_view text) override { notes.emplace_back(text); }
  std::vector<std::wstring> notes;
};

// A simulation parameter beyond what 仿真参数 allows is brought into its
// range as it is read, and the owner is told of it, naming the element and
// the file's text; the other values are read as the file holds them.
TEST(DesignOptions, SimulationParametersAreBroughtIntoTheirRangesAndTold) {
  // When a value is both out of range and not in integer form, only the range is reported: 1e8
  // gives the range message, while 1e3 fits and gives the form message. Fractions are cut, so 2.5
  // becomes 2. Text that is no number reads as 0 where there is no range and as the lower limit 1
  // where there is one. The long values lie just past the 32-bit and 64-bit signed limits, where a
  // narrow conversion would wrap before the range was applied.
  const struct {
    const char* child;
    // A pointer to member lets one loop check a different field for each row.
    int32_t DesignOptions::*field;
    int32_t value;
    const wchar_t* note;  // empty: nothing to tell
  } cases[] = {
      {"<SIMREFRESH>99999999</SIMREFRESH>", &DesignOptions::SimRefreshInterval, 99999,
       L"SIMREFRESH 的值“99999999”超出了仿真参数的范围（1 到 99999），读作 99999。"},
      {"<SIMREFRESH>0</SIMREFRESH>", &DesignOptions::SimRefreshInterval, 1,
       L"SIMREFRESH 的值“0”超出了仿真参数的范围（1 到 99999），读作 1。"},
      {"<SIMREFRESH>-5</SIMREFRESH>", &DesignOptions::SimRefreshInterval, 1,
       L"SIMREFRESH 的值“-5”超出了仿真参数的范围（1 到 99999），读作 1。"},
      {"<SIMREFRESH>9223372036854775808</SIMREFRESH>", &DesignOptions::SimRefreshInterval, 99999,
       L"SIMREFRESH 的值“9223372036854775808”超出了仿真参数的范围（1 到 99999），读作 99999。"},
      {"<SIMREFRESH> 250 </SIMREFRESH>", &DesignOptions::SimRefreshInterval, 250, L""},
      {"<SIMECOUNT>2147483648</SIMECOUNT>", &DesignOptions::SimExecCountPerTime, 99999,
       L"SIMECOUNT 的值“2147483648”超出了仿真参数的范围（1 到 99999），读作 99999。"},
      {"<SIMAFTER>1e8</SIMAFTER>", &DesignOptions::SimTimeAfterExec, 10000,
       L"SIMAFTER 的值“1e8”超出了仿真参数的范围（1 到 10000），读作 10000。"},
      {"<SIMAFTER>2.5</SIMAFTER>", &DesignOptions::SimTimeAfterExec, 2,
       L"SIMAFTER 的值“2.5”不是整数，读作 2。"},
      {"<SIMAFTER>x</SIMAFTER>", &DesignOptions::SimTimeAfterExec, 1,
       L"SIMAFTER 的值“x”不是整数，读作 1。"},
      // The C library's other forms of a number are texts here.
      {"<SIMAFTER>0x10</SIMAFTER>", &DesignOptions::SimTimeAfterExec, 1,
       L"SIMAFTER 的值“0x10”不是整数，读作 1。"},
      {"<SIMAFTER>inf</SIMAFTER>", &DesignOptions::SimTimeAfterExec, 1,
       L"SIMAFTER 的值“inf”不是整数，读作 1。"},
      // A whole value written with an exponent or a fraction is no integer
      // of the file's form either.
      {"<SIMAFTER>1e3</SIMAFTER>", &DesignOptions::SimTimeAfterExec, 1000,
       L"SIMAFTER 的值“1e3”不是整数，读作 1000。"},
      {"<SIMECOUNT>20.0</SIMECOUNT>", &DesignOptions::SimExecCountPerTime, 20,
       L"SIMECOUNT 的值“20.0”不是整数，读作 20。"},
      {"<SIMREFRESH></SIMREFRESH>", &DesignOptions::SimRefreshInterval, 1,
       L"SIMREFRESH 的值“”不是整数，读作 1。"},
      {"<SIMPEROID>0</SIMPEROID>", &DesignOptions::SimPeriodInterval, 1,
       L"SIMPEROID 的值“0”超出了仿真参数的范围（1 到 1000），读作 1。"},
      {"<WRREMOTE>0</WRREMOTE>", &DesignOptions::WriteRemoteInterval, 1,
       L"WRREMOTE 的值“0”超出了仿真参数的范围（1 到 1000），读作 1。"},
      {"<RERETO>5000</RERETO>", &DesignOptions::ReadRemoteTimeOut, 1000,
       L"RERETO 的值“5000”超出了仿真参数的范围（1 到 1000），读作 1000。"},
      {"<ENREPT>20000</ENREPT>", &DesignOptions::EncodeRemoteCount, 10000,
       L"ENREPT 的值“20000”超出了仿真参数的范围（1 到 10000），读作 10000。"},
      // Without a range: as the file holds them, within 32 bits.
      {"<SIMTYPE>-9</SIMTYPE>", &DesignOptions::SimType, -9, L""},
      {"<ENRUNINFO>-1</ENRUNINFO>", &DesignOptions::AllowShowRunInfo, -1, L""},
      {"<VTIME>5000</VTIME>", &DesignOptions::SampleTimeValue, 5000, L""},
      {"<SIMTYPE>1e3</SIMTYPE>", &DesignOptions::SimType, 1000,
       L"SIMTYPE 的值“1e3”不是整数，读作 1000。"},
      {"<GRID>yes</GRID>", &DesignOptions::ShowGrid, 0, L"GRID 的值“yes”不是整数，读作 0。"},
      {"<UTIME>0x10</UTIME>", &DesignOptions::SampleTimeUnit, 0, L"UTIME 的值“0x10”不是整数，读作 0。"},
      {"<VTIME>-3000000000</VTIME>", &DesignOptions::SampleTimeValue, -2147483648,
       L"VTIME 的值“-3000000000”超出了 32 位整数的范围（-2147483648 到 2147483647），读作 -2147483648。"},
  };
  for (const auto& c : cases) {
    // A fresh owner and sheet for each row keep notes from piling up. The owner is declared first
    // so that it outlives the sheet holding a pointer to it.
    NotedOwner owner;
    CKestrolinDoc sheet(&owner);
    ReadOptions(sheet.options, std::string("<OPTIONS>") + c.child + "</OPTIONS>");
    EXPECT_EQ(sheet.options.*c.field, c.value) << c.child;
    // Comparing the whole list also catches a second message, or one for the elements this text
    // leaves out.
    EXPECT_EQ(owner.notes, *c.note ? std::vector<std::wstring>{c.note} : std::vector<std::wstring>{})
        << c.child;
  }
  // A long text is quoted by its beginning.
  NotedOwner longOwner;
  CKestrolinDoc longSheet(&longOwner);
  // A number of 100000 digits is beyond even a double's range, yet must still end at the upper
  // limit. The note quotes 40 digits and an ellipsis.
  ReadOptions(longSheet.options,
              "<OPTIONS><SIMAFTER>" + std::string(100000, '7') + "</SIMAFTER></OPTIONS>");
  EXPECT_EQ(longOwner.notes, std::vector<std::wstring>{L"SIMAFTER 的值“" + std::wstring(40, L'7') +
                                                       L"…”超出了仿真参数的范围（1 到 10000），读作 10000。"});
  // Written back in range.
  NotedOwner owner;
  CKestrolinDoc sheet(&owner);
  ReadOptions(sheet.options, "<OPTIONS><SIMPEROID>0</SIMPEROID><WRRETO>5000</WRRETO></OPTIONS>");
  const std::string xml = WrittenXml([&](CXMLWriter& writer) { sheet.options.WriteXml(writer); });
  for (const char* child : {"<SIMPEROID>1</SIMPEROID>", "<WRRETO>1000</WRRETO>"})
    EXPECT_NE(xml.find(child), std::string::npos) << child;
}

TEST(DesignOptions, PastedOptionsKeepTheRunSettings) {
  CKestrolinDoc sheet(nullptr);
  // Set to 50, which is neither the default 1000 nor the pasted 7, so the check tells keeping the
  // value from resetting it or reading it.
  sheet.options.SimPeriodInterval = 50;
  ReadOptions(sheet.options,
              "<OPTIONS><GRID>0</GRID><UNITS>1</UNITS><SIMPEROID>7</SIMPEROID><WRREMOTE>9</WRREMOTE>"
              "<TARGET>3</TARGET><ENRUNINFO>1</ENRUNINFO><GRID_COLOR>0000FF</GRID_COLOR></OPTIONS>",
              false);
  EXPECT_EQ(sheet.options.ShowGrid, 0);
  EXPECT_EQ(sheet.options.Units, 1);
  // Blue in the last pair shows the digits are taken as one hexadecimal number, with no swapping
  // of red and blue.
  EXPECT_EQ(sheet.options.colours[ColourKey::GRID_COLOR], 0x0000FFu);
  EXPECT_EQ(sheet.options.SimPeriodInterval, 50);
  EXPECT_EQ(sheet.options.WriteRemoteInterval, 1);
  EXPECT_EQ(sheet.options.UserSetTarget, 1);
  EXPECT_EQ(sheet.options.AllowShowRunInfo, 0);
}

TEST(DesignOptions, DeriveFontTruncatesAndFindsEqualEntries) {
  CKestrolinDoc sheet(nullptr);
  DesignOptions& options = sheet.options;
  // Font 0 has height -13 and the change -2.7 is cut to -2, giving -15. No such font exists yet,
  // so it is added as 3.
  const int16_t derived = options.DeriveFont(0, -2.7, 0);
  EXPECT_EQ(derived, 3);
  EXPECT_EQ(ResolveEntry(options.fonts, derived).font.lfHeight, -15);
  EXPECT_EQ(ResolveEntry(options.fonts, derived).font.lfWidth, 0);
  // -2.2 is also cut to -2, so the entry just made is found again and the list does not grow.
  EXPECT_EQ(options.DeriveFont(0, -2.2, 0), derived);
  EXPECT_EQ(options.DeriveFont(77, -2.9, 0), derived);  // no font 77: from font 0
  // The change is cut before it is added: 0.5 becomes 0 and font 1 itself is returned. Cutting the
  // sum -9.5 instead would give -9 and a new entry.
  EXPECT_EQ(options.DeriveFont(1, 0.5, 0), 1);
  const int16_t wide = options.DeriveFont(1, 0, 6.9);
  EXPECT_EQ(ResolveEntry(options.fonts, wide).font.lfWidth, 6);
}

TEST(DesignOptions, AddFontNeverMergesIntoTheTaggedFirstEntry) {
  CKestrolinDoc sheet(nullptr);
  // Index 3 means a new entry was appended after 0 to 2, where a match with the first entry would
  // have returned 0.
  EXPECT_EQ(sheet.options.AddFont(DefaultFont()), 3);
  LOGFONTW small = DefaultFont();
  small.lfHeight = -10;
  // Entries after the first are matched: with only its height changed to -10, this font equals
  // entry 1 and nothing is added.
  EXPECT_EQ(sheet.options.AddFont(small), 1);
}

// Stands in for the font dialog. It records the font it was offered, then either cancels, when
// choice is empty, leaving the caller's font untouched, or replaces that font with the choice.
class ScriptedFontChooser : public IFontChooser {
 public:
  bool ChooseFont(LOGFONTW& font) override {
    offered = font;
    if (!choice) return false;
    font = *choice;
    return true;
  }
  std::optional<LOGFONTW> choice;
  LOGFONTW offered{};
};

TEST(DesignOptions, ChooseTypeFontSetsTheTypesDefaultUnlessCancelled) {
  CKestrolinDoc sheet(nullptr);
  DesignOptions& options = sheet.options;
  // Points the type at font 1, so the -10 offered to the chooser must come from the type's own
  // entry, not from font 0 with its -13.
  options.typeFonts[138] = 1;
  ScriptedFontChooser chooser;
  options.ChooseTypeFont(138, chooser);
  EXPECT_EQ(chooser.offered.lfHeight, -10);
  // choice is still empty, so this first call was a cancel and the index stays.
  EXPECT_EQ(options.typeFonts[138], 1);

  LOGFONTW big = DefaultFont();
  big.lfHeight = -30;
  chooser.choice = big;
  options.ChooseTypeFont(138, chooser);
  // No entry has height -30, so the accepted font is appended as 3 and the type now refers to it.
  // That it lands on 3 also shows the cancelled call added nothing.
  EXPECT_EQ(options.typeFonts[138], 3);
  EXPECT_EQ(ResolveEntry(options.fonts, 3).font.lfHeight, -30);
}

}  // namespace
