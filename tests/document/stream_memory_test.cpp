/*
 * Checks the in-memory stream, whose writes append to the buffer while reads advance a separate
 * position, and the clipboard stream that takes over bytes from another. Strings are stored here
 * as a 32-bit count followed by UTF-16 units, and a count outside 1 to 65536 reads as an empty
 * string. That rule lets a caller probe for a binary header and seek back if the bytes turn out to
 * be XML.
 */
#include "document/stream_memory.h"

#include <gtest/gtest.h>

#include "document/stream_clipboard.h"
#include "document/xml_reader.h"

namespace {

void WriteText(CStream& stream, std::string_view text) {
  stream.Write(text.data(), static_cast<int>(text.size()));
}

std::string ReadAll(CStream& stream) {
  std::string out;
  // Seven bytes make longer contents take several reads: "hello world" comes as 7, 4 and then 0,
  // which ends the loop.
  char buffer[7];
  while (int n = stream.Read(buffer, sizeof buffer)) out.append(buffer, static_cast<size_t>(n));
  return out;
}

TEST(StreamMemory, ReadsFromTheStartAndWritingNeverMovesTheReadPosition) {
  CStreamMemory stream;
  WriteText(stream, "hello ");
  char two[2];
  ASSERT_EQ(stream.Read(two, 2), 2);
  WriteText(stream, "world");
  EXPECT_EQ(stream.GetPosition(), 2);
  EXPECT_EQ(ReadAll(stream), "llo world");
  // Close rewinds the read position and keeps the bytes, so the whole text can be read again.
  stream.Close();
  EXPECT_EQ(stream.GetPosition(), 0);
  EXPECT_EQ(ReadAll(stream), "hello world");
}

TEST(StreamMemory, ReadsNothingOutsideTheBytes) {
  CStreamMemory empty;
  char buffer[4] = {'k', 'e', 'e', 'p'};
  EXPECT_EQ(empty.Read(buffer, 4), 0);
  EXPECT_EQ(std::string(buffer, 4), "keep");

  CStreamMemory stream;
  WriteText(stream, "abc");
  // Seek accepts positions outside the data. Reading there returns 0 and leaves both the buffer
  // and the position as they were.
  stream.Seek(10);
  EXPECT_EQ(stream.Read(buffer, 4), 0);
  stream.Seek(-1);
  EXPECT_EQ(stream.Read(buffer, 4), 0);
  EXPECT_EQ(stream.GetPosition(), -1);
  stream.Seek(1);
  EXPECT_EQ(ReadAll(stream), "bc");
  EXPECT_EQ(stream.GetStreamFlags(), 0);
}

TEST(StreamMemory, EqualityComparesSizeAndBytes) {
  CStreamMemory a, b, c, d;
  WriteText(a, "same");
  std::string big(20000, 'x');
  WriteText(b, big);
  b.Close();
  CStreamMemory e;
  WriteText(e, "same");  // capacities differ from a grown stream
  WriteText(c, "sama");
  WriteText(d, "same!");
  EXPECT_TRUE(a.IsEqual(e));
  EXPECT_FALSE(a.IsDifferent(e));
  EXPECT_FALSE(a.IsEqual(c));
  EXPECT_FALSE(a.IsEqual(d));
  EXPECT_TRUE(a.IsDifferent(d));
  EXPECT_TRUE(CStreamMemory().IsEqual(CStreamMemory()));
  EXPECT_EQ(b.GetBuffer().size(), big.size());
}

TEST(StreamMemory, StringsRoundTripUpTo65536Units) {
  for (size_t length : {1u, 2u, 255u, 4096u, 65535u, 65536u}) {
    std::wstring text(length, L'中');
    text[0] = L'a';
    CStreamMemory stream;
    stream.WriteString(text);
    EXPECT_EQ(stream.GetBuffer().size(), 4 + 2 * length);
    std::wstring back;
    stream.ReadString(back);
    EXPECT_EQ(back, text) << length;
  }
  // An astral character takes two units.
  CStreamMemory stream;
  stream.WriteString(L"\U0001F600");
  // U+1F600 becomes the surrogate pair D83D DE00, so the count is 2 although the text is one
  // character.
  EXPECT_EQ(stream.GetBuffer(), (std::vector<uint8_t>{2, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE}));
  std::wstring back;
  stream.ReadString(back);
  EXPECT_EQ(back, L"\U0001F600");
}

TEST(StreamMemory, StringCountOutsideOneTo65536GivesAnEmptyStringAfterFourBytes) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The first four bytes are taken as a little-endian count: 01 00 01 00 is 65537, and "<?xm" is
  // 0x6D783F3C, far above the limit. The text after a refused count is not skipped.
  const Case cases[] = {
      {"65537", std::string("\x01\x00\x01\x00" "a\0b\0", 8)},
      {"zero", std::string("\x00\x00\x00\x00" "a\0b\0", 8)},
      {"negative", std::string("\xFF\xFF\xFF\xFF" "a\0b\0", 8)},
      {"XML text", "<?xml version"},
  };
  for (const Case& c : cases) {
    CStreamMemory stream;
    WriteText(stream, c.bytes);
    std::wstring text = L"old";
    stream.ReadString(text);
    EXPECT_EQ(text, L"") << c.name;
    EXPECT_EQ(stream.GetPosition(), 4) << c.name;
  }
  // Too short for a count: the two bytes are consumed and the old text is still cleared.
  CStreamMemory shortCount;
  WriteText(shortCount, "ab");
  std::wstring text = L"old";
  shortCount.ReadString(text);
  EXPECT_EQ(text, L"");
  EXPECT_EQ(shortCount.GetPosition(), 2);
}

TEST(StreamMemory, StringEndsAtTheFirstNulAndBadUnitsAreReplaced) {
  CStreamMemory stream;
  // The first string has four units, a, NUL, b and c. All 4 + 8 = 12 bytes are consumed although
  // the text stops at the NUL, so the next string is found. Its first unit is a lone high
  // surrogate, D800.
  WriteText(stream, std::string("\x04\x00\x00\x00" "a\0\0\0b\0c\0" "\x02\x00\x00\x00" "\x00\xD8x\0", 20));
  std::wstring text;
  stream.ReadString(text);
  EXPECT_EQ(text, L"a");
  EXPECT_EQ(stream.GetPosition(), 12);
  stream.ReadString(text);
  EXPECT_EQ(text, L"\xFFFDx");
}

TEST(StreamMemory, HeaderProbeSeeksBackForTheXmlReader) {
  CStreamMemory stream;
  WriteText(stream, "<?xml version='1.0'?>\r\n<ROOT/>\r\n");
  const int start = stream.GetPosition();
  std::wstring probe;
  stream.ReadString(probe);
  EXPECT_EQ(probe, L"");
  // The probe has consumed four bytes of the declaration, which the XML reader needs.
  stream.Seek(start);
  CXMLReader reader(stream);
  std::wstring name;
  EXPECT_TRUE(reader.ReadTag(name));
  EXPECT_EQ(name, L"ROOT");
}

TEST(StreamClipboard, PastedBytesAreReadFromTheStart) {
  CStreamClipboard copy;
  WriteText(copy, "<SHEET/>");
  CStreamClipboard paste;
  WriteText(paste, "old");
  char c;
  // Moves the read position off 0, so that SetBytes is seen to reset it as well as to replace the
  // old bytes.
  paste.Read(&c, 1);
  paste.SetBytes(copy.GetBytes().data(), copy.GetBytes().size());
  EXPECT_EQ(ReadAll(paste), "<SHEET/>");
}

}  // namespace
