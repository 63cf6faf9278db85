/*
 * Drives CXMLWriter call by call and compares the bytes that reach a CStreamMemory with fixture
 * files or literals. Layout depends on the order of calls: attributes go in before any text or
 * child, and a tag closed without content becomes a self-closing one. Binary data is written as
 * uuencoded child elements. Misuse and text that has no UTF-8 form must surface as a
 * CXMLException, whose line number is taken from the writer's count of writes.
 */
#include "document/xml_writer.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "document/stream_memory.h"
#include "document/xml_exception.h"

namespace {

std::string Bytes(const CStreamMemory& stream) {
  return std::string(stream.GetBuffer().begin(), stream.GetBuffer().end());
}

std::string Fixture(const char* name) {
  // Binary mode keeps the CR LF pairs as they are in the file, which a byte comparison needs.
  std::ifstream in(std::string(KESTROLIN_FIXTURES_DIR) + "/xml/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The message a CXMLException raised by `action` carries.
template <typename Action>
std::string ErrorOf(Action action) {
  try {
    action();
  } catch (const CXMLException& e) {
    return e.what();
  }
  // Reached when nothing was thrown, so a case that fails to raise shows up as a readable
  // mismatch.
  return "no error";
}

TEST(XmlWriter, LaysOutTagsAttributesTextAndNestingByteForByte) {
  CStreamMemory stream;
  {
    CXMLWriter writer(stream);
    writer.WriteRaw(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    writer.OpenTag(L"A");
    writer.AddAttribute(L"x", L"1");
    writer.OpenTag(L"B");
    writer.CloseTag();
    writer.OpenTag(L"C");
    writer.AddText(L"t");
    writer.CloseTag();
    writer.OpenTag(L"D");
    // The value is escaped by the caller before it is handed over. Attributes are quoted with
    // apostrophes, so an unescaped one would end the value early.
    writer.AddAttribute(L"name", CXMLWriter::Escape(L"a & b 'q' <>\""));
    writer.AddAttribute(L"pos", L"2.00000,-0.50000");
    writer.OpenTag(L"E");
    writer.CloseTag();
    writer.OpenTag(L"F");
    writer.AddText(L"仿真");
    writer.CloseTag();
    writer.CloseTag();
    writer.CloseTag();
  }
  EXPECT_EQ(Bytes(stream), Fixture("writer_layout.xml"));
}

TEST(XmlWriter, WritesUuencodePayloadsWithUnindentedEndTags) {
  // One byte more than the 45 a full uuencode line holds, so a second line with a single byte is
  // needed.
  unsigned char payload46[46];
  for (int i = 0; i < 46; ++i) payload46[i] = static_cast<unsigned char>(i);
  const unsigned char payload3[] = {0x78, 0xE3, 0xFE};
  CStreamMemory stream;
  CXMLWriter writer(stream);
  writer.OpenTag(L"PICTURE");
  writer.WriteBinary(payload46, sizeof payload46);
  writer.OpenTag(L"IMAGE");
  writer.AddAttribute(L"id", L"2");
  writer.WriteBinary(payload3, sizeof payload3);
  // A null pointer is accepted when the size is 0; it does not count as misuse.
  writer.WriteBinary(nullptr, 0);
  writer.CloseTag();
  writer.CloseTag();
  EXPECT_EQ(Bytes(stream), Fixture("writer_uuencode.xml"));
}

TEST(XmlWriter, FullUuencodeLineStartsWithM) {
  const std::string zeros(45, '\0');
  CStreamMemory stream;
  CXMLWriter writer(stream);
  writer.OpenTag(L"R");
  // The first character of a line is its length plus 32: 45 + 32 = 77, which is M. The 45 bytes
  // make 45 / 3 * 4 = 60 characters, and a zero group is written as a space. R is left open, so no
  // end tag for it is expected.
  writer.WriteBinary(zeros.data(), zeros.size());
  EXPECT_EQ(Bytes(stream), "<R>\r\n\t<UUENCODE size='45'>\r\nM" + std::string(60, ' ') +
                               "\n</UUENCODE>\r\n");
}

TEST(XmlWriter, FirstTagStartsWithoutLineEnd) {
  CStreamMemory stream;
  CXMLWriter writer(stream);
  writer.OpenTag(L"ROOT");
  writer.CloseTag();
  EXPECT_EQ(Bytes(stream), "<ROOT/>\r\n");
}

// Escape does not recognise text that is already escaped: &amp; becomes &amp;amp;, so it must be
// applied exactly once. Line ends and tabs pass unchanged.
TEST(XmlWriter, EscapesTheFiveMarkupCharactersOnly) {
  EXPECT_EQ(CXMLWriter::Escape(L"\"&'<>\r\n\tx&amp;中"),
            L"&quot;&amp;&#039;&lt;&gt;\r\n\tx&amp;amp;中");
}

TEST(XmlWriter, MisuseRaisesWithTheWriteCountAsLine) {
  struct Case {
    const char* name;
    void (*misuse)(CXMLWriter&);
    const char* message;
  };
  // OpenTag writes "<" and the name, AddText ">" and the text: the next
  // write would be number 5.
  const Case cases[] = {
      {"attribute after text",
       [](CXMLWriter& w) {
         w.OpenTag(L"A");
         w.AddText(L"t");
         w.AddAttribute(L"x", L"1");
       },
       "XML output error: Cannot add attributes after child data.\n"
       "Error first detected on line #5.\n"},
      {"text with nothing open", [](CXMLWriter& w) { w.AddText(L"t"); },
       "XML output error: There is no open tag.\nError first detected on line #1.\n"},
      {"attribute with nothing open", [](CXMLWriter& w) { w.AddAttribute(L"x", L"1"); },
       "XML output error: There is no open tag.\nError first detected on line #1.\n"},
      {"binary with nothing open", [](CXMLWriter& w) { w.WriteBinary("x", 1); },
       "XML output error: There is no open tag.\nError first detected on line #1.\n"},
      {"attribute after a closed child",
       [](CXMLWriter& w) {
         w.OpenTag(L"A");
         w.OpenTag(L"B");
         w.CloseTag();
         w.AddAttribute(L"x", L"1");
       },
       "XML output error: Cannot add attributes after child data.\n"
       "Error first detected on line #9.\n"},
  };
  for (const Case& c : cases) {
    // Each case gets a new writer, because the count in the message starts afresh with it.
    CStreamMemory stream;
    CXMLWriter writer(stream);
    EXPECT_EQ(ErrorOf([&] { c.misuse(writer); }), c.message) << c.name;
  }
}

// 0xD800 is a lone surrogate and 0x110000 lies one past the last Unicode code point, so neither
// can be encoded. The start tag has already been ended with ">" when the text is refused.
TEST(XmlWriter, TextWithoutUtf8FormRaisesInsteadOfTruncating) {
  for (const std::wstring& bad : {std::wstring(L"ab") + wchar_t(0xD800) + L"cd",
                                  std::wstring(L"x") + wchar_t(0x110000)}) {
    CStreamMemory stream;
    CXMLWriter writer(stream);
    writer.OpenTag(L"A");
    EXPECT_THROW(writer.AddText(bad), CXMLException);
    // The bytes before the bad text stay; nothing of the bad text is written.
    EXPECT_EQ(Bytes(stream), "<A>");
  }
}

TEST(XmlWriter, ErrorTextHasTheFixedFormAndCopiesTruncated) {
  const CXMLException e(L"m", 7);
  EXPECT_STREQ(e.what(), "m.\nError first detected on line #7.\n");
  // Six places hold five characters and the terminator; a cut message still returns true.
  wchar_t buffer[6];
  EXPECT_TRUE(e.GetErrorMessage(buffer, 6));
  EXPECT_STREQ(buffer, L"m.\nEr");
}

}  // namespace
