/*
 * Checks the colour table against its three outside forms: the key names, the XML elements of a
 * design and the values in the settings file. Defaults are set first, then single colours are
 * changed, so a test can tell a value that was carried over from one that merely stayed at its
 * default. The fixture gives the tests a settings folder and a registry, which is closed after
 * each test.
 */
#include "document/colour_table.h"

#include <gtest/gtest.h>

#include <string>

#include "document/stream_memory.h"
#include "document/xml_reader.h"
#include "document/xml_writer.h"
#include "platform/registry.h"
#include "platform/text_convert.h"
#include "tests/platform/config_dir.h"

namespace {

using testing_support::ConfigDir;

class ColourTables : public ::testing::Test {
 protected:
  void TearDown() override { CRegistry::Close(); }

  // The value names present in the settings file.
  bool InSettings(const std::string& name) const {
    // The quotes matter: a bare search for PAGE_COLOR would also be met inside OFFPAGE_COLOR.
    return config.Read(config.settings()).find("\"" + name + "\"=") != std::string::npos;
  }

  // Declared before the registry, so it is constructed first and destroyed last.
  ConfigDir config;
  CKestrolinRegistry registry;
};

TEST_F(ColourTables, KeysAndDefaultsFollowTheTable) {
  struct Row {
    ColourId id;
    const wchar_t* key;
    COLORREF colour;
  };
  // The keys name both the XML elements and the stored settings, so their spelling, odd as some of
  // it is, must stay or saved values are no longer found. A COLORREF holds red in its low byte:
  // 0x0000FF is red and 0xFF0000 is blue.
  const Row rows[] = {
      {1, L"OFFPAGE_COLOR", 0xC0C0C0},
      {2, L"PAGE_COLOR", 0xFFFFFF},
      {3, L"PAGE_OUTLINE_COLOR", 0x0000FF},
      {6, L"SELCT_BORDER_COLOR", 0xFF0000},
      {7, L"WIRE_COLOR", 0xFF0000},
      {9, L"JUNCTION_COLOR", 0x000080},
      {14, L"HIDDENG_PIN_COLOR", 0x208020},
      {21, L"TEXT_FILL_COLOR", 0xAFFFFF},
      {30, L"LOGIC_UNKNOW_COLOR", 0x404040},
      {32, L"ID_SELECTABLE_COLOR", 0xD0D0D0},
      {34, L"PRODATA_FIXCELL_BKCLR", 0xE0FFFF},
      {41, L"PINASSIGNFIXCELL_TXTCLR", 0x000000},
      {42, L"PINASSIGN_UNFIXODD_BKCLR", 0xA6CAF0},
      {51, L"PINASSIGN_CNTLR_BKCLR", 0x9B39FF},
      {52, L"PINASSIGN_PWRGND_BKCLR", 0x0014D7},
      {53, L"PINASSIGN_NOELEC_BKCLR", 0xC0C0C0},
  };
  ColourTable table;
  table.SetDefaults();
  ASSERT_EQ(ColourKeyNames().size(), 53u);
  for (const Row& row : rows) {
    EXPECT_EQ(ColourKeyNames().at(row.id), row.key);
    EXPECT_EQ(table[row.id], row.colour) << row.id;
  }
  EXPECT_EQ(ColourKey::WIRE_COLOR, 7);
  EXPECT_EQ(ColourKey::PINASSIGN_PWRGND_BKCLR, 52);
  EXPECT_EQ(table[54], 0u);  // inserted black
}

TEST_F(ColourTables, WritesAllColoursInIdOrderAsSixHexDigits) {
  ColourTable table;
  table.SetDefaults();
  // Differs from the default, so the text shows that the current colour is written.
  table[ColourKey::WIRE_COLOR] = 0x00FF00;
  CStreamMemory stream;
  {
    CXMLWriter writer(stream);
    writer.OpenTag(L"OPTIONS");
    table.WriteXml(writer);
    writer.CloseTag();
  }
  const std::vector<uint8_t>& bytes = stream.GetBuffer();
  const std::wstring text = platform::Utf8ToWide(std::string(bytes.begin(), bytes.end()));
  EXPECT_TRUE(text.starts_with(L"<OPTIONS>\r\n"
                              L"\t<OFFPAGE_COLOR>C0C0C0</OFFPAGE_COLOR>\r\n"
                              L"\t<PAGE_COLOR>FFFFFF</PAGE_COLOR>\r\n"))
      << platform::WideToUtf8(text);
  EXPECT_NE(text.find(L"\t<WIRE_COLOR>00FF00</WIRE_COLOR>\r\n"), std::wstring::npos);
  size_t elements = 0;
  // Each colour's end tag follows its digits and the closing OPTIONS tag has no indent, so a tab
  // before "<" counts each element once.
  for (size_t at = text.find(L"\t<"); at != std::wstring::npos; at = text.find(L"\t<", at + 1))
    ++elements;
  EXPECT_EQ(elements, 53u);

  // Read back through the names of the elements.
  ColourTable read;
  read.SetDefaults();
  CXMLReader reader(stream);
  std::wstring name;
  ASSERT_TRUE(reader.ReadTag(name));
  reader.EnterElement();
  // Each turn passes over what is left of the previous element and hands the next name to ReadXml,
  // until ReadTag finds no further child.
  for (;;) {
    reader.SkipElement();
    reader.text.clear();
    if (!reader.ReadTag(name)) break;
    read.ReadXml(reader, name);
  }
  reader.LeaveElement();
  EXPECT_EQ(read[ColourKey::WIRE_COLOR], 0x00FF00u);
  EXPECT_EQ(read[ColourKey::PAGE_COLOR], 0xFFFFFFu);
}

TEST_F(ColourTables, ReadXmlTakesOnlyExactKeysAndParsesHexTheCLibraryWay) {
  struct Case {
    const char* element;
    COLORREF wire;
  };
  // Parsing skips leading white space and an 0x prefix and stops at the first character that is no
  // hex digit, so " 0x1234zz" gives 0x1234. Text without digits gives 0, which replaces the
  // default 0xFF0000 rather than keeping it.
  const Case cases[] = {
      {"<WIRE_COLOR>00FF00</WIRE_COLOR>", 0x00FF00},
      {"<WIRE_COLOR> 0x1234zz</WIRE_COLOR>", 0x1234},
      {"<WIRE_COLOR>green</WIRE_COLOR>", 0},
      {"<WIRE_COLOR></WIRE_COLOR>", 0},
      {"<wire_color>00FF00</wire_color>", 0xFF0000},  // not a key: nothing read
  };
  for (const Case& c : cases) {
    ColourTable table;
    table.SetDefaults();
    CStreamMemory stream;
    stream.Write(c.element, static_cast<int>(std::string(c.element).size()));
    CXMLReader reader(stream);
    std::wstring name;
    ASSERT_TRUE(reader.ReadTag(name));
    table.ReadXml(reader, name);
    EXPECT_EQ(table[ColourKey::WIRE_COLOR], c.wire) << c.element;
  }
}

TEST_F(ColourTables, RegistryHoldsExactlyTheChangedColours) {
  ColourTable table;
  table.SetDefaults();
  CRegistry::SetInt(L"PAGE_COLOR", 0x123456);  // equal to its default after this save
  // Saving removes as well as writes: the stored PAGE_COLOR goes because the table holds the
  // default for it.
  table.SaveToRegistry();
  EXPECT_FALSE(InSettings("PAGE_COLOR"));
  EXPECT_FALSE(InSettings("WIRE_COLOR"));

  table[ColourKey::WIRE_COLOR] = 0x00FF00;
  table.SaveToRegistry();
  // The fallback 7 is no colour used here, so a missing value would show.
  EXPECT_EQ(CRegistry::GetDword(L"WIRE_COLOR", 7), 0x00FF00u);
  const std::string settings = config.Read(config.settings());
  EXPECT_NE(settings.find("\"WIRE_COLOR\"=dword:0000ff00"), std::string::npos) << settings;
  // Goes over all 53 keys, so a default colour written by mistake is caught under its id.
  for (const auto& [id, key] : ColourKeyNames())
    EXPECT_EQ(InSettings(platform::WideToUtf8(key)), id == ColourKey::WIRE_COLOR) << id;

  ColourTable loaded;
  loaded.SetDefaults();
  // Loading lays the stored values over the table, so BUS_COLOR, which is not stored, keeps its
  // default.
  loaded.LoadFromRegistry();
  EXPECT_EQ(loaded[ColourKey::WIRE_COLOR], 0x00FF00u);
  EXPECT_EQ(loaded[ColourKey::BUS_COLOR], 0x0000FFu);
}

TEST_F(ColourTables, LoadFromRegistryWithoutValuesKeepsTheColours) {
  ColourTable table;
  table.SetDefaults();
  // Not the default, so a load that reset missing colours would be noticed.
  table[ColourKey::GRID_COLOR] = 0x010203;
  table.LoadFromRegistry();
  EXPECT_EQ(table[ColourKey::GRID_COLOR], 0x010203u);
  EXPECT_EQ(table[ColourKey::PIN_COLOR], 0x4040C0u);
}

TEST_F(ColourTables, ACopyEqualsItsSourceWhateverTheRegistryHolds) {
  // A decoy: a copy that consulted the registry would take 0x777777 instead of the source's
  // 0x0000FF.
  CRegistry::SetInt(L"BUS_COLOR", 0x777777);
  ColourTable source;
  source.SetDefaults();
  source[ColourKey::SELECTED_COLOR] = 0xABCDEF;
  ColourTable copy(source);
  for (ColourId id = 1; id <= kColourCount; ++id) EXPECT_EQ(copy[id], source[id]) << id;

  ColourTable assigned;
  // The target never had its defaults set, so both colours checked below must come from the
  // source.
  assigned = source;
  EXPECT_EQ(assigned[ColourKey::SELECTED_COLOR], 0xABCDEFu);
  EXPECT_EQ(assigned[ColourKey::BUS_COLOR], 0x0000FFu);
}

}  // namespace
