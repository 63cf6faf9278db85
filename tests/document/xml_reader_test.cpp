#include "document/xml_reader.h"

#include <gtest/gtest.h>

#include "document/stream_memory.h"
#include "document/xml_exception.h"
#include "document/xml_writer.h"

namespace {

// A reader over the bytes of a small document.
class Source {
 public:
  explicit Source(std::string_view bytes) {
    stream.Write(bytes.data(), static_cast<int>(bytes.size()));
  }
  CStreamMemory stream;
  CXMLReader reader{stream};
};

template <typename Action>
std::string ErrorOf(Action action) {
  try {
    action();
  } catch (const CXMLException& e) {
    return e.what();
  }
  return "no error";
}

// The character data of the first element of `document`.
std::wstring TextOf(std::string_view document) {
  Source source(document);
  std::wstring name;
  EXPECT_TRUE(source.reader.ReadTag(name));
  source.reader.text.clear();
  source.reader.SkipElement();
  return source.reader.text.Take();
}

std::wstring Attribute(const CXMLReader& reader, const wchar_t* name) {
  std::wstring value;
  EXPECT_TRUE(reader.GetAttribute(name, value)) << name;
  return value;
}

TEST(XmlReader, SyntaxErrorsNameWhatTheTagParserExpected) {
  const std::string tagName = "XML parse error: Expecting tag name";
  const std::string attributeName = "XML parse error: Expecting attribute name or end of tag";
  const std::string equals = "XML parse error: Expecting =";
  const std::string value = "XML parse error: Expecting attribute value";
  const std::string end = "XML parse error: Expecting end of XML tag";
  struct Case {
    const char* input;
    const std::string& message;
  };
  const Case cases[] = {
      {"<>", tagName},                  // after "<"
      {"</>", tagName},                 // after "</"
      {"<a=", tagName},                 // in the name
      {"<a&", tagName},                 // no entity in a name
      {"<a =", attributeName},          // after the name
      {"<a x>", attributeName},         // tag ends right after an attribute name
      {"<a x=\"1\"y>", attributeName},  // attribute name cut short by ">"
      {"<a x \"1\">", equals},          // quote after an attribute name and a space
      {"<a x y>", equals},
      {"<a x/>", attributeName},        // "/" belongs to the attribute name
      {"<a x=>", value},                // value expected
      {"<a x=1=", value},               // in an unquoted value
      {"<a/x>", end},                   // after "/"
      {"<!>", end},                     // after "<!"
      {"<!->", end},                    // after "<!-"
      {"<!--a->", end},                 // after "-" in a comment
      {"<!--a--=", end},                // after "--" in a comment
      {"<!--a-&", end},                 // ampersand after "-" in a comment
  };
  for (const Case& c : cases) {
    Source source(c.input);
    std::wstring name;
    EXPECT_EQ(ErrorOf([&] { source.reader.ReadTag(name); }),
              c.message + ".\nError first detected on line #1.\n")
        << c.input;
  }
}

// A syntax error inside a tag names the line the tag is on, whatever line
// ends the file uses.
TEST(XmlReader, ASyntaxErrorInsideATagNamesItsLine) {
  const struct {
    const char* input;
    int line;
  } cases[] = {
      {"<a>\n<b>\n<c x>\n", 3},
      {"<a>\r\n<b>\r\n<c x>\r\n", 3},
      {"<a>\n<b\n x>", 3},
      {"<a>\n\n<b x='1'\n>\n<c =", 5},
  };
  for (const auto& c : cases) {
    Source source(c.input);
    std::wstring name;
    EXPECT_EQ(ErrorOf([&] {
                while (source.reader.ReadTag(name)) source.reader.EnterElement();
              }),
              "XML parse error: Expecting attribute name or end of tag.\n"
              "Error first detected on line #" + std::to_string(c.line) + ".\n")
        << c.input;
  }
}

TEST(XmlReader, ReadsQuotedAndUnquotedAttributesOfASelfClosingTag) {
  Source source("<a x='1' y=\"two words\" z=3 x2='&lt;&amp;' u=&gt;v/>");
  std::wstring name;
  ASSERT_TRUE(source.reader.ReadTag(name));
  EXPECT_EQ(name, L"a");
  EXPECT_TRUE(source.reader.GetCurrentTag().isEmptyElement);
  EXPECT_EQ(Attribute(source.reader, L"x"), L"1");
  EXPECT_EQ(Attribute(source.reader, L"y"), L"two words");
  EXPECT_EQ(Attribute(source.reader, L"z"), L"3");
  EXPECT_EQ(Attribute(source.reader, L"x2"), L"<&");
  EXPECT_EQ(Attribute(source.reader, L"u"), L">v");
  std::wstring absent = L"kept";
  EXPECT_FALSE(source.reader.GetAttribute(L"X", absent));
  EXPECT_EQ(absent, L"kept");
}

TEST(XmlReader, RepeatedAttributeKeepsTheLaterValue) {
  Source source("<a x='1' x='2'>");
  std::wstring name;
  ASSERT_TRUE(source.reader.ReadTag(name));
  EXPECT_EQ(Attribute(source.reader, L"x"), L"2");
}

TEST(XmlReader, DecodesEntitiesAndCharacterReferences) {
  struct Case {
    const char* text;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {"&lt;&#65;&#x42;&nbsp;", L"<AB?"},
      {"&gt;&amp;&quot;&apos;", L">&\"'"},
      {"&abc more", L"?more"},              // a space ends the name
      {"a&#0;b", L"ab"},                    // value 0 gives nothing
      {"&#X41;", L"?"},                     // only a lower-case x is hexadecimal
      {"&#x;&#;&#12a;&#x0x41;", L"????"},   // no digits, or not only digits
      {"&#x000;", L""},
      {"&LT;", L"?"},                       // names are case-sensitive
      {"&#128512;", L"\U0001F600"},
      {"&#xD800;", L"?"},                   // no character
      {"&aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa;", L"?"},   // 32: read, unknown
      {"&aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab;", L"?b;"},  // the 33rd ends it
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextOf(std::string("<t>") + c.text + "</t>"), c.expected) << c.text;
}

TEST(XmlReader, CommentJoinsTheTextAroundIt) {
  EXPECT_EQ(TextOf("<a>one<!-- a - comment -- -->two</a>"), L"onetwo");
  EXPECT_EQ(TextOf("<a>x-->y</a>"), L"x-->y");
}

TEST(XmlReader, EndOfSourceGivesFalseAndAnEmptyName) {
  Source source("");
  std::wstring name = L"x";
  EXPECT_FALSE(source.reader.ReadTag(name));
  EXPECT_EQ(name, L"");
}

TEST(XmlReader, WalksNestedElementsAndSkipsWhatIsLeftUnread) {
  Source source(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<ROOT>\r\n"
      "\t<NAME>Sheet1</NAME>\r\n"
      "\t<SKIPPED a='1'><X><Y/>text</X></SKIPPED>\r\n"
      "\t<GROUP><ITEM v='1'/><ITEM v='2'><Z/></ITEM><ITEM v='3'/></GROUP>\r\n"
      "\t<EMPTY/>\r\n"
      "</ROOT>\r\n");
  CXMLReader& reader = source.reader;
  std::wstring name;
  ASSERT_TRUE(reader.ReadTag(name));
  ASSERT_EQ(name, L"ROOT");
  reader.EnterElement();
  std::vector<std::wstring> seen;
  for (;;) {
    reader.SkipElement();
    reader.text.clear();
    if (!reader.ReadTag(name)) break;
    seen.push_back(name);
    if (name == L"NAME") {
      reader.text.clear();  // drops the white space before the tag
      reader.SkipElement();
      EXPECT_EQ(reader.text.Take(), L"Sheet1");
    } else if (name == L"GROUP") {
      // Only the first item is read; leaving skips the others.
      reader.EnterElement();
      reader.SkipElement();
      ASSERT_TRUE(reader.ReadTag(name));
      EXPECT_EQ(Attribute(reader, L"v"), L"1");
      reader.LeaveElement();
    } else if (name == L"EMPTY") {
      reader.EnterElement();
      EXPECT_FALSE(reader.ReadTag(name));
      reader.LeaveElement();
    }
  }
  EXPECT_EQ(name, L"ROOT");
  reader.LeaveElement();
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"NAME", L"SKIPPED", L"GROUP", L"EMPTY"}));
  EXPECT_FALSE(reader.ReadTag(name));
  EXPECT_EQ(name, L"");
}

TEST(XmlReader, MismatchedClosingTagReportsTheLinesReadSoFar) {
  const std::string mismatch =
      "XML parse error: The closing XML tag does not match the opening tag.\n"
      "Error first detected on line #";
  // With CR LF the faulty line's line feed has not been read yet, its CR
  // has: that line is named all the same.
  struct Case {
    const char* document;
    int line;
  };
  const Case cases[] = {{"<a>\r\n<b>\r\n</c>\r\n</a>\r\n", 3}, {"<a>\n<b>\n</c>\n</a>\n", 3}};
  for (const Case& c : cases) {
    Source source(c.document);
    std::wstring name;
    EXPECT_EQ(ErrorOf([&] {
                source.reader.ReadTag(name);
                source.reader.SkipElement();
              }),
              mismatch + std::to_string(c.line) + ".\n")
        << c.document;
  }
}

TEST(XmlReader, TruncatedSourceSaysWhatItCutWhenSkipped) {
  Source source("<ROOT><A x='1'><B");
  std::wstring name;
  ASSERT_TRUE(source.reader.ReadTag(name));
  EXPECT_EQ(ErrorOf([&] { source.reader.SkipElement(); }),
            "XML parse error: The file ends inside a tag name.\nError first detected on line #1.\n");
}

TEST(XmlReader, SourceEndingAfterACompleteChildRaisesWhenTheElementIsLeft) {
  Source source("<ROOT>\n<A>text</A>");
  std::wstring name;
  ASSERT_TRUE(source.reader.ReadTag(name));
  source.reader.EnterElement();
  ASSERT_TRUE(source.reader.ReadTag(name));
  source.reader.SkipElement();
  EXPECT_FALSE(source.reader.ReadTag(name));
  EXPECT_EQ(name, L"");
  EXPECT_EQ(ErrorOf([&] { source.reader.LeaveElement(); }),
            "XML parse error: The file ends before the closing tag </ROOT>.\n"
            "Error first detected on line #2.\n");
}

// The end of the source names the line the reader stopped in: the last one
// when it has no line end, the one ended when the source ends at a line end;
// a line ends with LF, CR LF or a CR alone. It says what it cut: a tag, a
// name, an attribute's value, a comment or an element before its end tag.
TEST(XmlReader, TheEndOfTheSourceNamesTheLineTheReaderStoppedInAndWhatItCut) {
  const std::string longLine(70000, ' ');
  const std::string mismatch = "The closing XML tag does not match the opening tag";
  const struct {
    std::string document;
    int line;
    std::string message;
  } cases[] = {
      {"<a>", 1, "The file ends before the closing tag </a>"},
      {"<a>\n<b>\n<c/>\n</b>\n<d", 5, "The file ends inside a tag name"},
      {"<a>\n<b>\n<c/>\n</b>\ntext", 5, "The file ends before the closing tag </a>"},
      {"<a>\r\n<b>\r\n<c/>\r\n</b>\r\n<d x='1'", 5, "The file ends inside a tag"},  // CR LF
      {"<a>\n<b>\n<c x='1", 3, "The file ends inside an attribute value"},
      {"<a>\n<b>\n<c x", 3, "The file ends inside an attribute name"},
      {"<a>\n<!-- a\ncomment", 3, "The file ends inside a comment"},
      {"<a>\n<b>\n\n\n<c>" + longLine, 5, "The file ends before the closing tag </c>"},  // read in pieces
      {"<a>\n", 1, "The file ends before the closing tag </a>"},  // at a line end
      {"<a>\n<b>\n<c/>\n</b>\n", 4, "The file ends before the closing tag </a>"},
      {"<a>\r\n<b>\r\n</b>\r\n", 3, "The file ends before the closing tag </a>"},
      {"<a>\r\n<b>\r\n</b>\r", 3, "The file ends before the closing tag </a>"},
      // A CR alone ends its line, as the CR of a CR LF and an LF do.
      {"<a>\r<b>\r<c/>\r</b>\r<d", 5, "The file ends inside a tag name"},
      {"<a>\r<b>\r\n<c/>\r</b>\n</c>\r</a>", 5, mismatch},
      // Inside a long line of the middle, whose line feed is not read yet.
      {"<a>\n<b>" + longLine + "</c>" + longLine + "\n</a>\n", 2, mismatch},
  };
  for (const auto& c : cases) {
    Source source(c.document);
    std::wstring name;
    EXPECT_EQ(ErrorOf([&] {
                source.reader.ReadTag(name);
                source.reader.SkipElement();
              }),
              "XML parse error: " + c.message + ".\nError first detected on line #" + std::to_string(c.line) +
                  ".\n")
        << c.document.substr(0, 40);
  }
}

TEST(XmlReader, DeepNestingRaisesInsteadOfExhaustingTheStack) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  Source source(deep);
  std::wstring name;
  ASSERT_TRUE(source.reader.ReadTag(name));
  EXPECT_EQ(ErrorOf([&] { source.reader.SkipElement(); }),
            "XML parse error: Elements are nested too deeply.\nError first detected on line #1.\n");

  // The callers' own descents count too.
  Source entered(deep);
  EXPECT_THROW(
      {
        for (;;) {
          ASSERT_TRUE(entered.reader.ReadTag(name));
          entered.reader.EnterElement();
        }
      },
      CXMLException);
}

TEST(XmlReader, NestingWellBelowTheBoundIsRead) {
  std::string nested;
  for (int i = 0; i < 200; ++i) nested += "<a>";
  for (int i = 0; i < 200; ++i) nested += "</a>";
  Source source(nested);
  std::wstring name;
  ASSERT_TRUE(source.reader.ReadTag(name));
  EXPECT_TRUE(source.reader.SkipElement());
}

TEST(XmlReader, DeclarationSwitchesTheSourceEncoding) {
  struct Case {
    std::string declaration;
    std::string body;
    std::wstring text;
  };
  const std::string longName(300, 'x');
  const Case cases[] = {
      {"<?xml version='1.0' encoding='UTF-8'?>\n", "\xC3\xA9", L"é"},
      // 共阳 in GBK.
      {"<?xml version='1.0' encoding='GBK'?>\n", "\xB9\xB2\xD1\xF4", L"共阳"},
      // An encoding iconv does not know: one character per byte.
      {"<?xml version='1.0' encoding='no-such-charset'?>\n", "\xC3\xA9", L"\xC3\xA9"},
      // A name too long to be one is ignored.
      {"<?xml version='1.0' encoding='" + longName + "'?>\n", "\xC3\xA9", L"é"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextOf(c.declaration + "<a>" + c.body + "</a>"), c.text) << c.declaration;
}

TEST(XmlReader, InvalidUtf8BytesBecomeReplacementCharacters) {
  const std::string declaration = "<?xml version='1.0' encoding='UTF-8'?>\n";
  EXPECT_EQ(TextOf(declaration + "<a>Caf\xE9 au lait</a>"), L"Caf\uFFFD au lait");
  EXPECT_EQ(TextOf("<a>ab\xFF" "cd\nef</a>"), L"ab\uFFFDcd\nef");
  EXPECT_EQ(TextOf("<a>\n\xFF\nok</a>"), L"\n\uFFFD\nok");
  // A sequence cut short by the end of the line.
  EXPECT_EQ(TextOf("<a>\xE4\xB8\nok</a>"), L"\uFFFD\uFFFD\nok");
  // The longer forms of values above U+10FFFF, one replacement each.
  EXPECT_EQ(TextOf("<a>\xF4\x90\x80\x80|\xFC\x84\x80\x80\x80\x80</a>"), L"\uFFFD|\uFFFD");
}

// Deterministic pseudo-random bytes.
std::vector<uint8_t> Payload(size_t size) {
  std::vector<uint8_t> bytes(size);
  uint32_t x = 12345;
  for (uint8_t& b : bytes) {
    x = x * 1103515245 + 12345;
    b = static_cast<uint8_t>(x >> 16);
  }
  return bytes;
}

TEST(XmlReader, UuencodePayloadsRoundTripForEverySizeUpTo1000) {
  for (size_t size = 0; size <= 1000; ++size) {
    const std::vector<uint8_t> payload = Payload(size);
    CStreamMemory stream;
    {
      CXMLWriter writer(stream);
      writer.OpenTag(L"PICTURE");
      writer.WriteBinary(payload.data(), payload.size());
      writer.CloseTag();
    }
    CXMLReader reader(stream);
    std::wstring name;
    ASSERT_TRUE(reader.ReadTag(name));
    reader.EnterElement();
    ASSERT_TRUE(reader.ReadTag(name));
    ASSERT_EQ(name, L"UUENCODE");
    ASSERT_EQ(reader.ReadBinary(0), payload) << size;
    EXPECT_FALSE(reader.ReadTag(name));
    EXPECT_EQ(name, L"PICTURE");
  }
}

TEST(XmlReader, UuencodeSizeOnlyCapsTheBytesThePayloadHolds) {
  const std::vector<uint8_t> three = {0x78, 0xE3, 0xFE};
  struct Case {
    const char* tag;
    unsigned callerSize;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"<UUENCODE size='4000000000'>", 0, three},  // no data backs the size
      {"<UUENCODE size='2'>", 0, {0x78, 0xE3}},     // bytes beyond the size dropped
      {"<UUENCODE>", 3, three},                    // the caller's size without one
  };
  for (const Case& c : cases) {
    Source source(std::string(c.tag) + "\r\n#&gt;./^\n</UUENCODE>");
    std::wstring name;
    ASSERT_TRUE(source.reader.ReadTag(name));
    EXPECT_EQ(source.reader.ReadBinary(c.callerSize), c.bytes) << c.tag;
  }
}

}  // namespace

namespace {

// A memory stream that, as a /proc file, does not tell its length.
class UnsizedStream : public CStreamMemory {
 public:
  uint64_t GetLength() override { return 0; }
};

// The text of `<a>` and `line` bytes of "x" after it (the tag is part of
// the line), then the end tag on a line of its own.
std::string ReadLineOf(size_t line, CStream& stream) {
  const std::string document = "<a>" + std::string(line - 3, 'x') + "\n</a>";
  stream.Write(document.data(), static_cast<int>(document.size()));
  CXMLReader reader(stream);
  std::wstring name;
  return ErrorOf([&] {
    reader.ReadTag(name);
    reader.text.clear();
    reader.SkipElement();
    if (reader.text.size() != line - 2) throw CXMLException(L"text cut short", 0);
  });
}

// A long text of markup, escapes and characters of every UTF-8 length, 37
// bytes a unit once written, so that the pieces the writer and the reader
// work in end at every byte of a unit somewhere.
TEST(XmlReader, ALongTextRoundTripsByteForByte) {
  std::wstring text;
  std::string written = "<a>";
  for (int i = 0; i < 80000; ++i) {
    text += L"a&\u00E9<\u5171'\U0001D11E>\"zy";
    written += "a&amp;\xC3\xA9&lt;\xE5\x85\xB1&#039;\xF0\x9D\x84\x9E&gt;&quot;zy";
  }
  written += "</a>\r\n";
  CStreamMemory stream;
  {
    CXMLWriter writer(stream);
    writer.OpenTag(L"a");
    writer.AddEscapedText(text);
    writer.CloseTag();
  }
  ASSERT_EQ(std::string(stream.GetBuffer().begin(), stream.GetBuffer().end()), written);
  EXPECT_TRUE(TextOf(written) == text);
}

// A character whose bytes a piece boundary splits reads as one, in UTF-8
// and in an encoding iconv decodes; a bad byte still drops what it drops.
TEST(XmlReader, ACharacterSplitAcrossPiecesReadsWhole) {
  constexpr size_t kBoundary = size_t{64} << 10;
  struct Case {
    std::string declaration;
    std::string character;
    std::wstring text;
  };
  const Case cases[] = {
      {"", "\xC3\xA9", L"\u00E9"},
      {"", "\xE5\x85\xB1", L"\u5171"},
      {"", "\xF0\x9D\x84\x9E", L"\U0001D11E"},
      // A sequence a bad byte cuts short, then the line's end.
      {"", "\xE4\xB8\n", L"\uFFFD\uFFFD\n"},
      // 共 in GBK.
      {"<?xml version='1.0' encoding='GBK'?>\n", "\xB9\xB2", L"\u5171"},
  };
  for (const Case& c : cases) {
    for (size_t before = kBoundary - 6; before <= kBoundary - 2; ++before) {
      const std::string filler(before - 3, 'x');
      const std::wstring text = TextOf(c.declaration + "<a>" + filler + c.character + "</a>");
      EXPECT_TRUE(text == std::wstring(filler.begin(), filler.end()) + c.text)
          << c.declaration << before;
    }
  }
}

TEST(XmlReader, ABadByteInAnotherEncodingDropsTheRestOfItsLine) {
  const std::string gbk = "<?xml version='1.0' encoding='GBK'?>\n";
  EXPECT_EQ(TextOf(gbk + "<a>\xB9\xB2\xFF rest\nok</a>"), L"\u5171ok");
  EXPECT_EQ(TextOf(gbk + "<a>\xB9\xB2\xFF" + std::string(200000, 'x') + "\nok</a>"), L"\u5171ok");
}

// Without a length a line may be 16 MB long, the limit included; with one,
// any line of the source reads whole.
TEST(XmlReader, ALineOfTheLimitReadsAndOnlyAnUnsizedSourceHasOne) {
  constexpr size_t kLimit = size_t{16} << 20;
  UnsizedStream exact;
  EXPECT_EQ(ReadLineOf(kLimit, exact), "no error");
  UnsizedStream over;
  EXPECT_EQ(ReadLineOf(kLimit + 1, over),
            "XML parse error: A line is longer than 16 MB.\nError first detected on line #1.\n");
  CStreamMemory sized;
  EXPECT_EQ(ReadLineOf(kLimit + 1, sized), "no error");
}

}  // namespace
