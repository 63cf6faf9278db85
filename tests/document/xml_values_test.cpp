/*
 * Passes small XML texts through the value helpers in both directions. Values are written by a
 * CXMLWriter into a CStreamMemory and compared byte for byte, or read from such a stream by a
 * CXMLReader. A decimal-comma locale is active around the attribute tests, so a helper that
 * followed the process locale would fail. Attribute readers report whether they took a value,
 * while element readers move the reader past the element they convert.
 */
#include "document/xml_values.h"

#include <clocale>
#include <gtest/gtest.h>

#include "document/stream_memory.h"
#include "document/xml_reader.h"
#include "document/xml_writer.h"

namespace {

// Switches the process to a decimal-comma locale while it lives.
class DecimalCommaLocale {
 public:
  // setlocale gives null and changes nothing when the system lacks the locale, so a test can stop
  // on active() instead of passing without the comma.
  DecimalCommaLocale() { active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr; }
  // "C" is the locale a C++ program starts in; later tests in the process must not inherit the
  // comma.
  ~DecimalCommaLocale() { std::setlocale(LC_ALL, "C"); }
  bool active() const { return active_; }

 private:
  bool active_ = false;
};

std::string Bytes(const CStreamMemory& stream) {
  return std::string(stream.GetBuffer().begin(), stream.GetBuffer().end());
}

// A reader positioned on the first tag of `document`.
class Tag {
 public:
  explicit Tag(std::string_view document) {
    stream.Write(document.data(), static_cast<int>(document.size()));
    std::wstring name;
    EXPECT_TRUE(reader.ReadTag(name));
  }
  CStreamMemory stream;
  // Declared after the stream because members are initialised in that order. The reader is built
  // while the stream is still empty; the constructor body then fills it.
  CXMLReader reader{stream};
};

TEST(XmlValues, AttributesAreWrittenInTheirFixedFormsWhateverTheLocale) {
  DecimalCommaLocale locale;
  ASSERT_TRUE(locale.active()) << "scripts/install-deps provides de_DE.UTF-8";
  CStreamMemory stream;
  CXMLWriter writer(stream);
  writer.OpenTag(L"V");
  WriteXmlDoubleAttribute(writer, L"d", 0.5);
  WriteXmlByteAttribute(writer, L"b", 200);
  // A short is written as its unsigned 16 bits: -1 becomes 65535.
  WriteXmlShortAttribute(writer, L"s", -1);
  WriteXmlColorAttribute(writer, L"c", 0x00FF8000);
  // Colours are hexadecimal with at least six digits: 0x12 is padded to 000012, while 0x1000000
  // keeps all seven.
  WriteXmlColorAttribute(writer, L"k", 0x12);
  WriteXmlColorAttribute(writer, L"h", 0x1000000);
  WriteXmlTypeAttribute(writer, -3);
  writer.CloseTag();
  EXPECT_EQ(Bytes(stream),
            "<V d='0.50000' b='200' s='65535' c='FF8000' k='000012' h='1000000' type='-3'/>\r\n");
}

TEST(XmlValues, ElementsSitOnLinesOfTheirOwn) {
  CStreamMemory stream;
  CXMLWriter writer(stream);
  writer.OpenTag(L"OPTIONS");
  WriteXmlIntElement(writer, L"GRID", -10);
  WriteXmlByteElement(writer, L"SNAP", 255);
  WriteXmlColorElement(writer, L"COLOR", 0x00FF8000);
  writer.CloseTag();
  EXPECT_EQ(Bytes(stream),
            "<OPTIONS>\r\n\t<GRID>-10</GRID>\r\n\t<SNAP>255</SNAP>\r\n\t<COLOR>FF8000</COLOR>\r\n"
            "</OPTIONS>\r\n");
}

TEST(XmlValues, AttributeReadersConvertTheText) {
  DecimalCommaLocale locale;
  Tag tag(
      "<V pos='2.00000,-0.50000' d=' 1.25xyz' i=' -42abc' n='abc' b='300' s='65535' "
      "c='FF8000' t='&lt;x&gt;' p='1.5' q='1.5;2'/>");
  const CXMLReader& r = tag.reader;
  double x = 0, y = 0, d = 0;
  EXPECT_TRUE(ReadPointAttribute(r, L"pos", x, y));
  // Points are scaled by 5 when read: 2.0 gives 10 and -0.5 gives -2.5.
  EXPECT_DOUBLE_EQ(x, 10);
  EXPECT_DOUBLE_EQ(y, -2.5);
  EXPECT_TRUE(ReadXmlDoubleAttribute(r, L"d", d));
  EXPECT_DOUBLE_EQ(d, 1.25);
  int i = 7;
  EXPECT_TRUE(ReadXmlIntAttribute(r, L"i", i));
  EXPECT_EQ(i, -42);
  // Text without a number still counts as present: the call returns true and i goes from -42 to 0.
  EXPECT_TRUE(ReadXmlIntAttribute(r, L"n", i));
  EXPECT_EQ(i, 0);
  EXPECT_TRUE(ReadXmlIntAttribute(r, L"s", i));
  EXPECT_EQ(i, 65535);
  uint8_t b = 0;
  EXPECT_TRUE(ReadXmlByteAttribute(r, L"b", b));
  // Only the low eight bits are kept: 300 - 256 = 44.
  EXPECT_EQ(b, 44);
  int16_t s = 0;
  EXPECT_TRUE(ReadXmlShortAttribute(r, L"s", s));
  // The inverse of the written form: 65535 read into 16 signed bits is -1 again.
  EXPECT_EQ(s, -1);
  uint32_t c = 0;
  EXPECT_TRUE(ReadXmlColorAttribute(r, L"c", c));
  EXPECT_EQ(c, 0x00FF8000u);
  std::wstring t;
  EXPECT_TRUE(ReadXmlStringAttribute(r, L"t", t));
  EXPECT_EQ(t, L"<x>");
  // A point needs two numbers around a comma; otherwise it stays as it was.
  EXPECT_FALSE(ReadPointAttribute(r, L"p", x, y));
  EXPECT_FALSE(ReadPointAttribute(r, L"q", x, y));
  EXPECT_DOUBLE_EQ(x, 10);
  EXPECT_DOUBLE_EQ(y, -2.5);
}

TEST(XmlValues, MissingAttributeLeavesTheValue) {
  Tag tag("<V/>");
  int i = 5;
  double d = 1.5, x = 3, y = 4;
  std::wstring t = L"old";
  EXPECT_FALSE(ReadXmlIntAttribute(tag.reader, L"i", i));
  EXPECT_FALSE(ReadXmlDoubleAttribute(tag.reader, L"d", d));
  EXPECT_FALSE(ReadPointAttribute(tag.reader, L"pos", x, y));
  EXPECT_FALSE(ReadXmlStringAttribute(tag.reader, L"t", t));
  EXPECT_EQ(i, 5);
  EXPECT_EQ(d, 1.5);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(t, L"old");
}

TEST(XmlValues, ElementReadersConsumeTheElement) {
  CStreamMemory stream;
  const std::string document =
      "<S><GRID>abc</GRID><N> 12</N><B>300</B><C>FF8000</C><T>a&amp;<!--x-->b</T><E></E>"
      "<LAST/></S>";
  stream.Write(document.data(), static_cast<int>(document.size()));
  CXMLReader reader(stream);
  std::wstring name;
  ASSERT_TRUE(reader.ReadTag(name));
  // Steps into S, so that the following ReadTag calls give its children one by one.
  reader.EnterElement();
  int grid = 9, n = 0, empty = 9;
  uint8_t b = 0;
  uint32_t c = 0;
  std::wstring t;
  ASSERT_TRUE(reader.ReadTag(name));
  ReadXmlElementInt(reader, grid);
  ASSERT_TRUE(reader.ReadTag(name));
  ReadXmlElementInt(reader, n);
  ASSERT_TRUE(reader.ReadTag(name));
  ReadXmlElementByte(reader, b);
  ASSERT_TRUE(reader.ReadTag(name));
  ReadXmlColor(reader, c);
  ASSERT_TRUE(reader.ReadTag(name));
  ReadXmlElementText(reader, t);
  ASSERT_TRUE(reader.ReadTag(name));
  // Empty content gives 0 in place of the starting 9. The reader is past the end of E afterwards,
  // so the extra skip must not swallow LAST.
  ReadXmlElementInt(reader, empty);
  reader.SkipElement();  // finds nothing left
  ASSERT_TRUE(reader.ReadTag(name));
  EXPECT_EQ(name, L"LAST");
  EXPECT_EQ(grid, 0);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(b, 44);
  EXPECT_EQ(c, 0x00FF8000u);
  EXPECT_EQ(t, L"a&b");
  EXPECT_EQ(empty, 0);
}

}  // namespace
