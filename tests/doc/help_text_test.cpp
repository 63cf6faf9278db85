// The plain-text form of the help documents and the library reference made
// from symbol sources.
#include "tools/docgen/help_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "document/xml_exception.h"

namespace {

using Kind = HelpBlock::Kind;

std::vector<HelpBlock> Read(const std::string& text) {
  std::istringstream in(text);
  return ReadHelpText(in);
}

// No blank line stands between most of these blocks, so the form of the next line must end the
// block before it. Two spaces continue an item, while four spaces after "- a second item" start a
// code block instead.
TEST(HelpText, BlocksOfEachForm) {
  const std::vector<HelpBlock> blocks = Read(
      "# 标题 — title\n"
      "## Section\n"
      "A paragraph\n"
      "over two lines.\n"
      "\n"
      "Another.\n"
      "- an item\n"
      "  continued\n"
      "- a second item\n"
      "    code  kept\n"
      "    as written\n"
      "| 行 | Value |\n"
      "| a | 1 |\n"
      "### Sub\r\n");
  // Lines of a paragraph or an item are joined with one space, but code keeps its double space and
  // its line feed. The last source line ends in CR LF, and the expected "Sub" shows that the CR is
  // dropped.
  const std::vector<std::pair<Kind, std::string>> expected = {
      {Kind::kTitle, "标题 — title"},
      {Kind::kHeading, "Section"},
      {Kind::kParagraph, "A paragraph over two lines."},
      {Kind::kParagraph, "Another."},
      {Kind::kItem, "an item continued"},
      {Kind::kItem, "a second item"},
      {Kind::kCode, "code  kept\nas written"},
      {Kind::kTable, ""},
      {Kind::kSubheading, "Sub"}};
  ASSERT_EQ(blocks.size(), expected.size());
  for (size_t i = 0; i < blocks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(blocks[i].kind, expected[i].first);
    EXPECT_EQ(blocks[i].text, expected[i].second);
  }
  // A table leaves its text empty and carries its cells in rows, trimmed of the spaces beside the
  // bars. The heading line is simply the first row.
  EXPECT_EQ(blocks[7].rows, (std::vector<std::vector<std::string>>{{"行", "Value"}, {"a", "1"}}));
}

TEST(HelpText, BlankLineSeparatesTables) {
  // Without the blank line the three rows would run together into one table; with it they split
  // into one row and two.
  const std::vector<HelpBlock> blocks = Read("| a |\n\n| b |\n| c |\n");
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].rows.size(), 1u);
  EXPECT_EQ(blocks[1].rows.size(), 2u);
}

TEST(ReferenceEntries, ComponentPinsAndAttributesOfASymbolSource) {
  // This reads the real LAMP source, so a change to its pins, attributes or description has to be
  // matched by the values below.
  std::ifstream lamp(KESTROLIN_SOURCE_DIR "/models/LED/LAMP/symbol.xml", std::ios::binary);
  const std::vector<ReferenceEntry> entries = ReadReferenceEntries(lamp, "LED");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].kind, "LED");
  EXPECT_EQ(entries[0].name, "LAMP");
  EXPECT_EQ(entries[0].description, "Lamp");
  EXPECT_EQ(entries[0].model, "LAMP.dll");
  // A pin is held as one string, its number and its name with a space between them;
  // ReferenceBlocks splits it into two cells again.
  EXPECT_EQ(entries[0].pins, std::vector<std::string>{"1 IN"});
  ASSERT_EQ(entries[0].attributes.size(), 3u);
  EXPECT_EQ(entries[0].attributes[0],
            (std::vector<std::string>{"LitColour", "颜色", "0x0000FF", "Fill of the lit lamp"}));

  const std::vector<HelpBlock> blocks = ReferenceBlocks(entries);
  // The order is library heading, component heading, description, pin table, attribute table, the
  // preset line, the preset table and the example. The checks below go by index, so a block added
  // in between shifts them.
  ASSERT_EQ(blocks.size(), 8u);
  EXPECT_EQ(blocks[0].text, "库 LED.lib");
  EXPECT_EQ(blocks[1].text, "LAMP");
  EXPECT_EQ(blocks[2].text, "说明：Lamp；模型：LAMP.dll。");
  EXPECT_EQ(blocks[3].rows[1], (std::vector<std::string>{"1", "IN"}));
  // One heading row and the three attributes.
  EXPECT_EQ(blocks[4].rows.size(), 4u);
  EXPECT_EQ(blocks[4].rows[0], (std::vector<std::string>{"属性", "类型", "默认值", "说明"}));
  EXPECT_EQ(blocks[5].text, "预置数据：");
  ASSERT_EQ(blocks[6].rows.size(), 2u);
  EXPECT_EQ(blocks[6].rows[1][1], "不用");
  // Only the beginning is compared, up to the value in both bases, which leaves the example's own
  // wording free to change.
  EXPECT_TRUE(blocks[7].text.starts_with("例：类型为“数据”，十进制为 0，十六进制为 0。")) << blocks[7].text;
}

// The pre-set records a component takes: a table of their types, what 附加
// and the value hold, then each example with its type, 附加 when it has one
// and its value in both bases; the parameter that picks the model's variant
// is said with the model.
TEST(ReferenceEntries, PresetRecordsAndExamples) {
  // X has a description nowhere, a variant parameter and an empty typeex; Y has no PRESET at all.
  // Together they cover the fallback texts.
  std::istringstream source(
      "<SYMBOLS><COMPONENT name='X' model='X.dll' param='2X1'>"
      "<PRESET><RECORD type='指令' typeex='' value='a command'/>"
      "<RECORD type='数据' typeex='a count' value='a byte'/>"
      "<EXAMPLE type='数据' typeex='2' value='0xC01' pins='A B'> Shows “it”. </EXAMPLE></PRESET>"
      "<KestrolinSheets><Kestrolin/></KestrolinSheets></COMPONENT>"
      "<COMPONENT name='Y'><KestrolinSheets><Kestrolin/></KestrolinSheets></COMPONENT></SYMBOLS>");
  const std::vector<ReferenceEntry> entries = ReadReferenceEntries(source, "Misc");
  ASSERT_EQ(entries.size(), 2u);
  ASSERT_EQ(entries[0].examples.size(), 1u);
  EXPECT_EQ(entries[0].examples[0].value, 0xC01);
  EXPECT_EQ(entries[0].examples[0].pins, (std::vector<std::string>{"A", "B"}));
  const std::vector<HelpBlock> blocks = ReferenceBlocks(entries);
  ASSERT_EQ(blocks.size(), 11u);
  // With no description given, the component's name takes its place.
  EXPECT_EQ(blocks[2].text, "说明：X；模型：X.dll，参数 2X1。");
  // The empty typeex of the first record is shown as 不用, while the second keeps its own text.
  EXPECT_EQ(blocks[5].rows, (std::vector<std::vector<std::string>>{{"类型", "附加", "数值"},
                                                                   {"指令", "不用", "a command"},
                                                                   {"数据", "a count", "a byte"}}));
  // 0xC01 is 12 * 256 + 1 = 3073. The spaces around the example's text are trimmed before it is
  // appended.
  EXPECT_EQ(blocks[6].text, "例：类型为“数据”，附加为 2，十进制为 3073，十六进制为 C01。Shows “it”.");
  // Y's blocks follow X's example at index 6, so the last one tells that Y takes no preset
  // records.
  EXPECT_EQ(blocks[10].text, "不使用预置数据。");
}

// Only part 0 holds the pins; a pin drawn in a graphic group is not one.
TEST(ReferenceEntries, PinsComeFromPartZeroOnly) {
  std::istringstream source(
      "<SYMBOLS><COMPONENT name='X'><KestrolinSheets>"
      "<Kestrolin><PIN number='2'>A</PIN><PIN number='3'> B </PIN></Kestrolin>"
      "<Kestrolin><PIN number='9'>Z</PIN></Kestrolin>"
      "</KestrolinSheets></COMPONENT></SYMBOLS>");
  const std::vector<ReferenceEntry> entries = ReadReferenceEntries(source, "Misc");
  ASSERT_EQ(entries.size(), 1u);
  // Pin 9 belongs to the second Kestrolin element, which is part 1, and is left out. The name " B
  // " loses its spaces.
  EXPECT_EQ(entries[0].pins, (std::vector<std::string>{"2 A", "3 B"}));
}

// Pins go three to a row, the last row as long as the pins left.
TEST(ReferenceEntries, PinTableRows) {
  // The fields are filled by position: kind, name, description, model and parameter, then pins and
  // attributes. Reordering the string members would still compile but would put the values in the
  // wrong places.
  ReferenceEntry entry{"Misc", "X", "", "", "", {"1 A", "2 B", "3 C", "4 D"}, {}};
  const std::vector<HelpBlock> blocks = ReferenceBlocks({entry});
  ASSERT_EQ(blocks.size(), 5u);
  // An empty model and parameter drop their whole clause, not just the value.
  EXPECT_EQ(blocks[2].text, "说明：X。");
  EXPECT_EQ(blocks[3].rows,
            (std::vector<std::vector<std::string>>{{"引脚", "名称", "引脚", "名称", "引脚", "名称"},
                                                   {"1", "A", "2", "B", "3", "C"},
                                                   {"4", "D"}}));
}

TEST(ReferenceEntries, BrokenXmlRaises) {
  // COMPONENT is still open when the end tag of SYMBOLS arrives. The error must reach the caller
  // rather than yield a shortened list of entries.
  std::istringstream source("<SYMBOLS><COMPONENT name='X'></SYMBOLS>");
  EXPECT_THROW(ReadReferenceEntries(source, "Misc"), CXMLException);
}

}  // namespace
