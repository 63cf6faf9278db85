/*
 * Checks the tables of fonts, line styles, fills, symbols and pictures that a sheet's objects
 * refer to by index. A table is a linked list whose head is the default entry at index 0. An entry
 * may also carry the id it had in a file, and such a tagged entry takes no merges until Untag
 * clears the id. Tests add entries or load them from XML or binary data, turn a file's id into an
 * index with MapFileIndex, and then reach the entry through ResolveEntry.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "document/design_options.h"
#include "document/stream_memory.h"
#include "document/xml_reader.h"
#include "document/xml_writer.h"
#include "platform/text_convert.h"
#include "schematic/list_of_fill_styles.h"
#include "schematic/list_of_fonts.h"
#include "schematic/list_of_meta_files.h"
#include "schematic/list_of_styles.h"
#include "schematic/list_of_symbols.h"
#include "schematic/type_default_map.h"

namespace {

// A reader positioned on the start tag of the one element of `xml`.
class Element {
 public:
  // The reader is constructed on a still empty stream and the text follows here, so this relies on
  // the reader not reading before ReadTag. ReadTag must have run before LoadXml, which expects the
  // start tag to be consumed.
  explicit Element(const std::string& xml) {
    stream.Write(xml.data(), static_cast<int>(xml.size()));
    std::wstring name;
    EXPECT_TRUE(reader.ReadTag(name));
  }

  // The stream has to be declared before the reader, because members are initialised in this order
  // and the reader is given the stream.
  CStreamMemory stream;
  CXMLReader reader{stream};
};

// The outer element and its first child are both named STYLE, so a reader has to tell them apart
// by their nesting.
std::string StyleXml(int id, int style, const char* color, int thickness) {
  return "<STYLE id='" + std::to_string(id) + "'><STYLE>" + std::to_string(style) +
         "</STYLE><COLOR>" + color + "</COLOR><THICKNESS>" + std::to_string(thickness) +
         "</THICKNESS></STYLE>";
}

// The head is counted too, so a table with nothing added gives 1.
int CountEntries(const CDocResource& head) {
  int count = 0;
  for (const CDocResource* entry = &head; entry != nullptr; entry = entry->Next()) ++count;
  return count;
}

TEST(ResourceTables, FindOrAddAndFileIndicesFollowTheTagging) {
  // A new sheet's style table: the head {0, 1, 0} tagged 0, and the options'
  // default entry {1, 1, 0} at index 1.
  DesignOptions options;
  ASSERT_EQ(AddLineStyle(options.styles, PENDATA{1, 1, 0}), 1);

  enum Action { kEdit, kUntag, kRead, kMap };
  struct Step {
    Action action;
    int fileIndex;  // kRead: the stored id; kMap: the stored index to map
    PENDATA pen;
    int16_t expected;  // the index answered
    int entries;  // entries in the table afterwards
  };
  // The answers follow from one rule: an equal entry is reused only while it carries no file id.
  // Pen {1, 1, 0} thus ends up in three entries: index 1 tagged 3, index 3 tagged 7, and index 4
  // without a tag.
  const Step steps[] = {
      {kEdit, -1, {0, 1, 0}, 2, 3},  // the tagged head takes no merge
      {kEdit, -1, {0, 1, 0}, 2, 3},  // an untagged equal entry is reused
      {kUntag, 0, {}, 0, 3},
      {kEdit, -1, {0, 1, 0}, 0, 3},  // after untagging, the head merges
      {kUntag, 0, {}, 0, 3},
      {kRead, 3, {1, 1, 0}, 1, 3},  // merges into the equal entry, tagged 3
      {kRead, 7, {1, 1, 0}, 3, 4},  // the file's second equal entry stays apart
      {kMap, 3, {}, 1, 4},
      {kMap, 7, {}, 3, 4},
      {kMap, 9, {}, 0, 4},           // no entry carries it: the default
      {kEdit, -1, {1, 1, 0}, 4, 5},  // both equal entries are claimed by the file
      {kEdit, -1, {2, 5, 0xFF}, 5, 6},
  };
  int number = 0;
  for (const Step& step : steps) {
    int16_t answer = 0;
    switch (step.action) {
      case kEdit: answer = AddLineStyle(options.styles, step.pen); break;
      case kUntag: options.styles.Untag(); break;
      case kRead: {
        Element element(StyleXml(step.fileIndex, step.pen.style, "000000", step.pen.width));
        options.styles.LoadXml(nullptr, element.reader);
        // The index is looked up by the stored id, the same way an object read from a file finds
        // its entry.
        answer = options.styles.MapFileIndex(static_cast<int16_t>(step.fileIndex));
        break;
      }
      case kMap: answer = options.styles.MapFileIndex(static_cast<int16_t>(step.fileIndex)); break;
    }
    EXPECT_EQ(answer, step.expected) << "step " << number;
    EXPECT_EQ(CountEntries(options.styles), step.entries) << "step " << number;
    ++number;
  }
  // Index 5 is the pen {2, 5, 0xFF} of the last step, and the pen's width is kept as the
  // thickness.
  const auto& added = ResolveEntry(options.styles, 5);
  EXPECT_EQ(added.style, 2);
  EXPECT_EQ(added.thickness, 5);
  EXPECT_EQ(added.color, 0xFFu);
  EXPECT_EQ(ResolveEntry(options.styles, 42).index, 0);  // falls back to the head
}

// The heads carry the file id 0 from the start, so a first edit equal to the default gets an entry
// of its own instead of sharing the head.
TEST(ResourceTables, NewTablesStartWithTaggedDefaultHeads) {
  DesignOptions options;
  EXPECT_EQ(options.fonts.fileIndex, 0);
  EXPECT_EQ(options.styles.fileIndex, 0);
  EXPECT_EQ(options.fills.fileIndex, 0);
  EXPECT_EQ(options.pictures.fileIndex, 0);
  EXPECT_EQ(options.pictures.picture, nullptr);
  EXPECT_EQ(options.fonts.font.lfHeight, -13);
  EXPECT_EQ(options.fonts.font.FaceName(), L"Arial");
  EXPECT_EQ(options.styles.thickness, 1);
  EXPECT_EQ(options.fills.fillStyle, -1);
  // The symbol table is the exception: new options hold a null pointer for it, not a table with a
  // default head.
  EXPECT_EQ(options.symbols, nullptr);
  EXPECT_EQ(options.typeFonts[137], 0);  // an absent type reads the default entry
  options.typeFonts[137] = 2;
  EXPECT_EQ(options.typeFonts[137], 2);
}

TEST(ResourceTables, FontsCompareWithoutEscapementAndWithTheFaceCase) {
  ListOfFonts a;
  ListOfFonts b;
  // 900 tenths of a degree is a quarter turn. Equality ignores it, so level and turned text can
  // share one font entry.
  b.font.lfEscapement = 900;
  b.font.lfOrientation = 900;
  b.font.lfQuality = 3;
  b.font.lfPitchAndFamily = 0;
  EXPECT_TRUE(a.Equals(b));
  b.font.SetFaceName(L"arial");
  EXPECT_FALSE(a.Equals(b));
  // The face is put back first, so that the character set is the only remaining reason for the
  // fonts to differ.
  b.font.SetFaceName(L"Arial");
  b.font.lfCharSet = 134;
  EXPECT_FALSE(a.Equals(b));
}

TEST(ResourceTables, XmlEntriesReadTheirChildrenWithDefaultsForMissingOnes) {
  ListOfStyles styles;
  // The unknown child EXTRA is skipped, and the missing STYLE and THICKNESS read as 0 and 1, the
  // values of a default line.
  Element style("<STYLE id='4'><COLOR>00FF00</COLOR><EXTRA>1</EXTRA></STYLE>");
  styles.LoadXml(nullptr, style.reader);
  const auto& read = ResolveEntry(styles, styles.MapFileIndex(4));
  EXPECT_EQ(read.color, 0x00FF00u);
  EXPECT_EQ(read.style, 0);
  EXPECT_EQ(read.thickness, 1);

  ListOfFillStyles fills;
  Element fill("<FILL id='2'><COLOR>FF0000</COLOR></FILL>");
  fills.LoadXml(nullptr, fill.reader);
  const auto& filled = ResolveEntry(fills, fills.MapFileIndex(2));
  EXPECT_EQ(filled.fillStyle, -1);
  EXPECT_EQ(filled.color, 0xFF0000u);
}

TEST(ResourceTables, FontEntryWritesItsChildrenAndReadsThemBack) {
  ListOfFonts written;
  written.font.lfHeight = -20;
  written.font.lfWeight = 700;
  written.font.lfItalic = 1;
  written.font.lfCharSet = 134;
  // The name mixes characters outside ASCII with &, < and >, so it tests both the UTF-8 text and
  // the escaping.
  written.font.SetFaceName(L"宋体 & <Co>");
  CStreamMemory stream;
  {
    // The inner block ends the writer's life before the buffer is read.
    CXMLWriter writer(stream);
    writer.OpenTag(L"FONT");
    writer.AddAttribute(L"id", L"6");
    // An entry writes its children only. The caller opens the element, adds the id and closes it,
    // and must do so in this order.
    written.WriteXml(nullptr, writer);
    writer.CloseTag();
  }
  const std::vector<uint8_t>& bytes = stream.GetBuffer();
  EXPECT_EQ(platform::Utf8ToWide(std::string(bytes.begin(), bytes.end())),
            L"<FONT id='6'>\r\n"
            L"\t<HEIGHT>-20</HEIGHT>\r\n"
            L"\t<WIDTH>0</WIDTH>\r\n"
            L"\t<WEIGHT>700</WEIGHT>\r\n"
            L"\t<ITALIC>1</ITALIC>\r\n"
            L"\t<UNDERLINE>0</UNDERLINE>\r\n"
            L"\t<STRIKEOUT>0</STRIKEOUT>\r\n"
            L"\t<CHARSET>134</CHARSET>\r\n"
            L"\t<FACENAME>宋体 &amp; &lt;Co&gt;</FACENAME>\r\n"
            L"</FONT>\r\n");

  ListOfFonts table;
  // With the head untagged a merge would be possible, so index 1 below shows that the font was
  // kept apart because it differs from the default.
  table.Untag();
  CXMLReader reader(stream);
  std::wstring name;
  ASSERT_TRUE(reader.ReadTag(name));
  table.LoadXml(nullptr, reader);
  const auto& read = ResolveEntry(table, table.MapFileIndex(6));
  EXPECT_EQ(read.index, 1);
  EXPECT_TRUE(read.Equals(written));
  EXPECT_EQ(read.font.FaceName(), L"宋体 & <Co>");
  EXPECT_EQ(read.font.lfClipPrecision, 0x10);  // not in the file: the default's
}

TEST(ResourceTables, LongFaceNamesAreCutToTheField) {
  ListOfFonts fonts;
  // The face field has room for 32 characters including the closing zero, so 31 of the 40 remain.
  Element font("<FONT id='1'><FACENAME>" + std::string(40, 'F') + "</FACENAME></FONT>");
  fonts.LoadXml(nullptr, font.reader);
  const auto& read = ResolveEntry(fonts, fonts.MapFileIndex(1));
  EXPECT_EQ(read.font.FaceName(), std::wstring(31, L'F'));
}

// A font body of an older binary file with the given 32 face bytes.
std::vector<uint8_t> BinaryFont(int32_t height, const std::string& face) {
  // The 60 bytes are 28 bytes of numbers followed by the 32 face bytes. Numbers are stored lowest
  // byte first: 0x90, 0x01 is 0x190, or 400. A face of 32 bytes fills its field and leaves no
  // closing zero.
  std::vector<uint8_t> body(60, 0);
  for (int i = 0; i < 4; ++i) body[i] = static_cast<uint8_t>(height >> (8 * i));
  body[16] = 0x90;  // weight 400
  body[17] = 0x01;
  body[20] = 1;  // italic
  for (size_t i = 0; i < face.size() && i < 32; ++i) body[28 + i] = static_cast<uint8_t>(face[i]);
  return body;
}

TEST(ResourceTables, BinaryListsReadIndexedEntriesAndStopAtTheEnd) {
  CStreamMemory stream;
  // The list announces three entries but holds two, so loading has to stop at the end of the data
  // and keep what it has read.
  const uint8_t count[2] = {3, 0};
  stream.Write(count, 2);
  const uint8_t firstIndex[2] = {5, 0};
  stream.Write(firstIndex, 2);
  // The face name of a binary font is in GBK, unlike the UTF-8 of the XML form.
  const std::vector<uint8_t> gbk = BinaryFont(-15, platform::WideToGbk(L"宋体"));
  stream.Write(gbk.data(), static_cast<int>(gbk.size()));
  const uint8_t secondIndex[2] = {9, 0};
  stream.Write(secondIndex, 2);
  const std::vector<uint8_t> unterminated = BinaryFont(-11, std::string(32, 'x'));
  stream.Write(unterminated.data(), static_cast<int>(unterminated.size()));
  // The third entry is missing: the stream ends.

  ListOfFonts fonts;  // tagged head: LoadIndexList untags it first
  fonts.LoadIndexList(nullptr, stream);
  // The head and the two entries that were present make 3.
  EXPECT_EQ(CountEntries(fonts), 3);
  const auto& first = ResolveEntry(fonts, fonts.MapFileIndex(5));
  EXPECT_EQ(first.font.lfHeight, -15);
  EXPECT_EQ(first.font.lfWeight, 400);
  EXPECT_EQ(first.font.lfItalic, 1);
  EXPECT_EQ(first.font.FaceName(), L"宋体");
  const auto& second = ResolveEntry(fonts, fonts.MapFileIndex(9));
  EXPECT_EQ(second.font.lfHeight, -11);
  // Without a closing zero, reading stops at the end of the face field and the last of the 32
  // characters is dropped.
  EXPECT_EQ(second.font.FaceName(), std::wstring(31, L'x'));
}

TEST(ResourceTables, BinaryStyleAndFillBodiesAreLittleEndian) {
  CStreamMemory stream;
  // The bytes are the count 1, the id 4, the style 2, the thickness 3 and the colour, whose bytes
  // 0x11, 0x22, 0x33, 0 make 0x332211.
  const uint8_t list[] = {1, 0, 4, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0x11, 0x22, 0x33, 0};
  stream.Write(list, sizeof list);
  ListOfStyles styles;
  styles.LoadIndexList(nullptr, stream);
  const auto& style = ResolveEntry(styles, styles.MapFileIndex(4));
  EXPECT_EQ(style.style, 2);
  EXPECT_EQ(style.thickness, 3);
  EXPECT_EQ(style.color, 0x332211u);

  CStreamMemory fillStream;
  // After the count 1 and the id 2, four bytes of 0xFF are the signed fill style -1.
  const uint8_t fillList[] = {1, 0, 2, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x44, 0, 0, 0};
  fillStream.Write(fillList, sizeof fillList);
  ListOfFillStyles fills;
  fills.LoadIndexList(nullptr, fillStream);
  const auto& fill = ResolveEntry(fills, fills.MapFileIndex(2));
  EXPECT_EQ(fill.index, 1);
  EXPECT_EQ(fill.fillStyle, -1);
  EXPECT_EQ(fill.color, 0x44u);
}

// A symbol definition that is equal to another of the same name.
class NamedSymbol : public CSymbolDefinition {
 public:
  explicit NamedSymbol(std::wstring symbolName) : name(std::move(symbolName)) {}
  std::unique_ptr<CSymbolDefinition> NewDefinition() const override {
    return std::make_unique<NamedSymbol>(L"");
  }
  std::wstring GetName() const override { return name; }
  // Equality is by name alone, so two symbols with empty names count as equal here. That they
  // still get separate entries is therefore the table's own doing.
  bool IsEqual(const CSymbolDefinition& other) const override {
    return name == other.GetName();
  }
  void WriteXml(CXMLWriter&, bool) const override {}
  void ReadXml(CKestrolinDoc*, CXMLReader&) override {}
  void ReadBinary(CKestrolinDoc*, CStream&) override {}

  std::wstring name;
};

TEST(ResourceTables, SymbolsWithoutANameNeverMerge) {
  ListOfSymbols symbols(std::make_unique<NamedSymbol>(L"No Symbol Defined"));
  // Without this the tagged head would take no merge, and the last addition could not answer 0.
  symbols.Untag();
  auto add = [&](const wchar_t* name) {
    // A file id of -1 leaves the entry untagged, as for one added by an edit, so a later equal
    // entry can merge into it.
    return symbols.FindOrAdd(std::make_unique<ListOfSymbols>(std::make_unique<NamedSymbol>(name)),
                             -1);
  };
  EXPECT_EQ(add(L""), 1);
  EXPECT_EQ(add(L""), 2);
  EXPECT_EQ(add(L"LCD1602"), 3);
  EXPECT_EQ(add(L"LCD1602"), 3);
  EXPECT_EQ(add(L"No Symbol Defined"), 0);
}

std::unique_ptr<CSheetImage> Picture(const wchar_t* type, std::vector<uint8_t> bytes) {
  std::unique_ptr<CSheetImage> picture = CSheetImage::CreateForType(type);
  picture->SetData(std::move(bytes));
  return picture;
}

// Pictures do not merge even when type and bytes are equal. The third addition repeats this with
// no tags left, so the tags are not the reason.
TEST(ResourceTables, EveryAddedPictureGetsItsOwnEntry) {
  ListOfMetaFiles pictures;
  pictures.fileIndex = 0;
  EXPECT_EQ(AddPicture(pictures, Picture(L"PNG", {1, 2, 3})), 1);
  EXPECT_EQ(AddPicture(pictures, Picture(L"PNG", {1, 2, 3})), 2);
  pictures.Untag();
  EXPECT_EQ(AddPicture(pictures, Picture(L"PNG", {1, 2, 3})), 3);
}

TEST(ResourceTables, PictureEntriesKeepTheirTypeAndBytesThroughXml) {
  struct Case {
    const wchar_t* writtenType;
    const wchar_t* readType;
  };
  const Case cases[] = {{L"PNG", L"PNG"}, {L"JPEG", L"JPEG"}, {L"METAFILE", L"METAFILE"}};
  // The zero and 0xFF bytes would not survive if the data were handled as text.
  const std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', 0, 0xFF, 0x7F};
  for (const Case& c : cases) {
    ListOfMetaFiles written;
    written.picture = Picture(c.writtenType, bytes);
    CStreamMemory stream;
    {
      CXMLWriter writer(stream);
      writer.OpenTag(L"IMAGE");
      writer.AddAttribute(L"id", L"4");
      // Just the id is added by the caller. The entry writes the picture's type itself, and so
      // must run before anything else is put into the element.
      written.WriteXml(nullptr, writer);
      writer.CloseTag();
    }
    ListOfMetaFiles table;
    CXMLReader reader(stream);
    std::wstring name;
    ASSERT_TRUE(reader.ReadTag(name));
    table.LoadXml(nullptr, reader);
    const auto& read = ResolveEntry(table, table.MapFileIndex(4));
    ASSERT_NE(read.picture, nullptr) << c.writtenType;
    EXPECT_EQ(read.picture->GetTypeName(), c.readType);
    EXPECT_EQ(read.picture->GetData(), bytes) << c.writtenType;
  }

  // Any other type, or none, is a metafile.
  ListOfMetaFiles table;
  // The type is not one that is known and the data is empty, yet the entry still gets a picture
  // object instead of null.
  Element image("<IMAGE id='2' type='BMP'><UUENCODE size='0'>\n</UUENCODE></IMAGE>");
  table.LoadXml(nullptr, image.reader);
  EXPECT_EQ(ResolveEntry(table, table.MapFileIndex(2)).picture->GetTypeName(), L"METAFILE");
}

TEST(ResourceTables, BinaryPicturesTakeOnlyTheBytesTheStreamHolds) {
  CStreamMemory stream;
  // An entry is an id, a size of four bytes and the data. The second size is far larger than the
  // stream, and the entry ends up with the three bytes that are there.
  const uint8_t list[] = {2, 0,  3, 0, 2, 0, 0, 0, 0xAA, 0xBB,  // a whole body
                          8, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3};  // announces 4 GB
  stream.Write(list, sizeof list);
  ListOfMetaFiles pictures;
  pictures.LoadIndexList(nullptr, stream);
  const auto& first = ResolveEntry(pictures, pictures.MapFileIndex(3));
  EXPECT_EQ(first.picture->GetData(), (std::vector<uint8_t>{0xAA, 0xBB}));
  // The binary form holds no type, so its pictures are metafiles.
  EXPECT_EQ(first.picture->GetTypeName(), L"METAFILE");
  const auto& second = ResolveEntry(pictures, pictures.MapFileIndex(8));
  EXPECT_EQ(second.picture->GetData(), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(ResourceTables, UsedMarksAreSetByIndex) {
  ListOfStyles styles;
  AddLineStyle(styles, PENDATA{3, 1, 0});
  styles.MarkUsed(1);
  // An index without an entry marks nothing. It does not fall back to the head as resolving does,
  // so the default's mark stays 0.
  styles.MarkUsed(8);  // no such entry
  EXPECT_EQ(styles.used, 0);
  EXPECT_EQ(styles.Next()->used, 1);
}

TEST(ResourceTables, TablesEndAtTheLastSixteenBitIndex) {
  auto styles = std::make_unique<ListOfStyles>();
  styles->fileIndex = 0;  // tagged, as a sheet's head
  // Entries claimed by a file take part in no merge, so adding one walks
  // the list without comparing.
  for (int i = 1; i <= INT16_MAX; ++i) {
    // Indices are 16 bits wide and signed, so the last one is 32767. Together with the head the
    // table then holds 32768 entries.
    ASSERT_EQ(styles->FindOrAdd(std::make_unique<ListOfStyles>(), 1), i);
  }
  // A full table refuses the entry and answers 0, so the caller goes on with the default instead
  // of an index that has wrapped round.
  EXPECT_EQ(styles->FindOrAdd(std::make_unique<ListOfStyles>(), 1), 0);  // no index left
  EXPECT_EQ(styles->Resolve(INT16_MAX).index, INT16_MAX);
  // Destroying the long list is part of the test: a destructor that called itself for the next
  // entry would go 32768 calls deep.
  styles.reset();
}

// The entry of `index` found by walking the table's list.
const CDocResource& WalkTo(const CDocResource& head, int16_t index) {
  // This plain walk is the reference that Resolve is compared with, and it gives the head for an
  // unknown index just as Resolve should.
  for (const CDocResource* entry = &head; entry != nullptr; entry = entry->Next())
    if (entry->index == index) return *entry;
  return head;
}

std::vector<uint8_t> BinaryStyleList(int firstColour, int count, int firstId) {
  // Count, id and colour each go into one low byte here, so firstId + count and firstColour +
  // count must not exceed 256.
  std::vector<uint8_t> list = {static_cast<uint8_t>(count), 0};
  for (int i = 0; i < count; ++i) {
    const int id = firstId + i;
    // The 14 bytes are the id (2), the style 0 (4), the thickness 1 (4) and the colour (4).
    const uint8_t entry[14] = {static_cast<uint8_t>(id), 0, 0, 0, 0, 0, 1, 0, 0, 0,
                               static_cast<uint8_t>(firstColour + i), 0, 0, 0};
    list.insert(list.end(), entry, entry + sizeof entry);
  }
  return list;
}

TEST(ResourceTables, EveryIndexResolvesToTheEntryTheListHolds) {
  DesignOptions options;
  ListOfStyles& styles = options.styles;
  enum Action { kEdit, kUntag, kReadXml, kReadBinary, kRemoveEntries };
  struct Step {
    Action action;
    int firstColour;  // pens {0, 1, colour} of `count` colours from this one
    int count;
    int entries;  // entries in the table afterwards
  };
  // The entries add up as 1 + 40 = 41 after the first step. The XML step reads colours 20 to 59,
  // of which 20 to 39 exist, giving 61. The binary step reads 50 to 79, of which 50 to 59 exist,
  // giving 81.
  const Step steps[] = {
      {kEdit, 0, 40, 41},        // past the first 16 indices
      {kEdit, 0, 40, 41},        // the same pens again: the entries are reused
      {kUntag, 0, 0, 41},
      {kReadXml, 20, 40, 61},    // 20 merge into equal entries, 20 are added
      {kReadBinary, 50, 30, 81}, // untags, 10 merge, 20 are added
      {kRemoveEntries, 0, 0, 1},
      {kEdit, 100, 250, 251},    // the freed indices again, for new entries
  };
  int number = 0;
  for (const Step& step : steps) {
    switch (step.action) {
      case kEdit:
        for (int i = 0; i < step.count; ++i)
          AddLineStyle(styles, PENDATA{0, 1, static_cast<COLORREF>(step.firstColour + i)});
        break;
      case kUntag: styles.Untag(); break;
      case kReadXml:
        for (int i = 0; i < step.count; ++i) {
          const int colour = step.firstColour + i;
          char hex[8];
          std::snprintf(hex, sizeof hex, "%X", colour);
          // Each colour gets an id of its own, from 120 to 159 in the XML step.
          Element element(StyleXml(100 + colour, 0, hex, 1));
          styles.LoadXml(nullptr, element.reader);
        }
        break;
      case kReadBinary: {
        const std::vector<uint8_t> list = BinaryStyleList(step.firstColour, step.count, 200);
        CStreamMemory stream;
        stream.Write(list.data(), static_cast<int>(list.size()));
        styles.LoadIndexList(nullptr, stream);
        break;
      }
      case kRemoveEntries: styles.RemoveEntries(); break;
    }
    ASSERT_EQ(CountEntries(styles), step.entries) << "step " << number;
    // The probes go beyond both ends: negative indices, the largest one, and `entries` itself,
    // which is one past the last entry.
    std::vector<int> probes = {INT16_MIN, -1, INT16_MAX};
    for (int index = 0; index <= step.entries; ++index) probes.push_back(index);
    for (const int probe : probes) {
      const auto index = static_cast<int16_t>(probe);
      // Addresses are compared, not contents, so an equal entry at another index or one left from
      // before RemoveEntries would not pass.
      EXPECT_EQ(&styles.Resolve(index), &WalkTo(styles, index)) << "step " << number << " index " << probe;
    }
    ++number;
  }
  // The last step starts again at index 1 with colour 100, so index 250 holds 100 + 249 = 349.
  EXPECT_EQ(ResolveEntry(styles, 250).color, 349u);
}

}  // namespace
