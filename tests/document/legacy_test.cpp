#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/archive.h"
#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "document/legacy_file_header.h"
#include "document/legacy_object_records.h"
#include "document/legacy_sheet.h"
#include "document/sheet_element.h"
#include "document/stream_file.h"
#include "document/stream_memory.h"
#include "document/xml_reader.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"
#include "platform/format.h"
#include "platform/text_convert.h"
#include "schematic/draw_note_text.h"
#include "tests/common/test_fonts.h"
#include "tests/document/byte_builder.h"
#include "tests/platform/config_dir.h"
#include "tests/schematic/recording_owner.h"

namespace {

using testing_support::ByteBuilder;

ByteBuilder Header(uint8_t version = 6, uint16_t magic = 3162) {
  ByteBuilder header;
  header.MemoryString("Quorvelix").Byte(version).UInt16(magic);
  return header;
}

ByteBuilder Bytes() { return {}; }

// A polygon record of kind 32 from (10, 20) to (110, 70).
ByteBuilder PolygonRecord() { return Bytes().Byte(32).Int32(10).Int32(20).Int32(110).Int32(70); }

// Style id 5 {dash-dot, 3, red} and fill id 7 {hatch 2, green}.
ByteBuilder StyleAndFillTables() {
  return Bytes()
      .Byte(10)
      .UInt16(1)
      .UInt16(5)
      .Int32(2)
      .Int32(3)
      .Int32(0x0000FF)
      .Byte(11)
      .UInt16(1)
      .UInt16(7)
      .Int32(2)
      .Int32(0x00FF00);
}

std::string Text(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// A sheet of its own and what reading a stream into it gave.
class LegacySheet {
 public:
  // Notes measure their text.
  LegacySheet() { testing_support::PinTestFonts(); }

  // Reads the header (unless `header` is false), then `body`.
  bool Read(const ByteBuilder& body, bool full = true, bool header = true) {
    ByteBuilder bytes = header ? Header() : ByteBuilder{};
    bytes.Append(body);
    bytes.WriteTo(stream);
    failed = false;
    return ReadLegacySheet(sheet, stream, full, out, &failed);
  }
  bool ReadXml(const std::string& xml) {
    stream.Write(xml.data(), static_cast<int>(xml.size()));
    return ReadLegacySheet(sheet, stream, true, out, &failed);
  }

  testing_support::ConfigDir config;
  testing_support::RecordingOwner owner;
  CKestrolinDoc sheet{&owner};
  CStreamMemory stream;
  CKestrolinDoc::ObjectList out;
  bool failed = false;
};

std::string SheetXml(CKestrolinDoc& sheet, const CKestrolinDoc::ObjectList& objects) {
  CKestrolinDoc::ObjectRefs refs;
  for (const auto& object : objects) refs.push_back(object.get());
  CStreamMemory stream;
  {
    CXMLWriter writer(stream);
    sheet.WriteSheetXml(writer, refs, false, false, true, true);
  }
  return Text(stream.GetBuffer());
}

// The objects as a sheet element with the resources they use, read into a
// fresh sheet and written again: objects that are the same give the same
// text however the tables of their sheets grew.
std::string CanonicalXml(CKestrolinDoc& sheet, const CKestrolinDoc::ObjectList& objects) {
  const std::string written = SheetXml(sheet, objects);
  CStreamMemory stream;
  stream.Write(written.data(), static_cast<int>(written.size()));
  CXMLReader reader(stream);
  CKestrolinDoc fresh(nullptr);
  CKestrolinDoc::ObjectList read;
  ReadSheetXml(fresh, reader, false, read, false);
  return SheetXml(fresh, read);
}

TEST(LegacyHeader, OnlyTheExactHeaderIsTheOlderForm) {
  struct Case {
    const char* name;
    ByteBuilder bytes;
    bool legacy;
  };
  const Case cases[] = {
      {"version 6", Header(6), true},
      {"version 0", Header(0), true},
      {"version 7", Header(7), false},
      {"magic 3161", Header(6, 3161), false},
      {"another word", Bytes().MemoryString("Quorvelox").Byte(6).UInt16(3162), false},
      {"the word with a NUL after it",
       Bytes().MemoryString(std::string("Quorvelix\0", 10)).Byte(6).UInt16(3162), true},
      {"XML", Bytes().Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Kestrolin/>"), false},
      {"shorter than a header", Bytes().Raw("<?x"), false},
      {"header without its magic", Bytes().MemoryString("Quorvelix").Byte(6), false},
      {"empty", Bytes(), false},
  };
  for (const Case& c : cases) {
    CStreamMemory stream;
    stream.Write("ab", 2);
    c.bytes.WriteTo(stream);
    stream.Seek(2);
    EXPECT_EQ(HasLegacyHeader(stream), c.legacy) << c.name;
    EXPECT_EQ(stream.GetPosition(), 2) << c.name;
  }
  const LegacyFileHeader header;
  EXPECT_EQ(header.signature, L"Quorvelix");
  EXPECT_EQ(header.version, 6);
  EXPECT_EQ(header.magic, 3162);
}

class LegacyFile : public ::testing::Test {
 protected:
  // Probes the file holding `bytes` through the files' archive form.
  bool Probe(const ByteBuilder& bytes) {
    const std::filesystem::path path = config.path() / "probe.dsn";
    {
      std::ofstream file(path, std::ios::binary);
      file.write(reinterpret_cast<const char*>(bytes.bytes.data()),
                 static_cast<std::streamsize>(bytes.bytes.size()));
    }
    const int fd = ::open(path.c_str(), O_RDONLY);
    CArchive archive(fd, CArchive::load);
    CStreamFile stream(archive);
    const bool legacy = HasLegacyHeader(stream);
    EXPECT_EQ(stream.GetPosition(), 0);
    ::close(fd);
    return legacy;
  }

  testing_support::ConfigDir config;
};

TEST_F(LegacyFile, FilesUseTheArchiveStringFormAndShortFilesAreNotOlderSheets) {
  EXPECT_TRUE(Probe(Bytes().ArchiveString("Quorvelix").Byte(6).UInt16(3162)));
  // "<" is read as a length of 60 characters, which this file does not hold.
  EXPECT_FALSE(Probe(Bytes().Raw("<?xml version='1.0'?><Kestrolin/>")));
  EXPECT_FALSE(Probe(Bytes().Raw(std::string(100, '<'))));
  EXPECT_FALSE(Probe(Bytes().ArchiveString("Quorvelix").Byte(6)));
  EXPECT_FALSE(Probe(Bytes()));
}

TEST(LegacySheetRecords, EachRecordConsumesExactlyItsBody) {
  const std::string noText(4, '\0');  // an empty string: a count of 0
  struct Case {
    const char* name;
    ByteBuilder record;
    size_t objects;
  };
  const Case cases[] = {
      {"5: no record, only its kind byte", Bytes().Byte(5), 0},
      {"13 with count 0: two bytes", Bytes().Byte(13).UInt16(0), 0},
      {"13 with two entries",
       Bytes().Byte(13).UInt16(2).UInt16(1).MemoryString("a").UInt16(2).MemoryString("bc"), 0},
      {"35: 16 bytes", Bytes().Byte(35).Int32(0).Int32(0).Int32(10).Int32(10), 1},
      {"36: 16 bytes", Bytes().Byte(36).Int32(0).Int32(0).Int32(10).Int32(10), 1},
      {"40: 16 bytes", Bytes().Byte(40).Int32(0).Int32(0).Int32(10).Int32(10), 1},
      {"41: 17 bytes", Bytes().Byte(41).Int32(0).Int32(0).Int32(10).Int32(10).Byte(2), 1},
      {"44: 18 bytes", Bytes().Byte(44).Int32(0).Int32(0).Int32(10).Int32(10).UInt16(0), 1},
      {"45: 18 bytes", Bytes().Byte(45).Int32(0).Int32(0).Int32(10).Int32(10).UInt16(0), 1},
      {"135: 22 bytes",
       Bytes().Byte(135).UInt16(0).Int32(0).Int32(0).Int32(10).Int32(10).UInt16(0).UInt16(0), 1},
      {"136: 22 bytes",
       Bytes().Byte(136).UInt16(0).Int32(0).Int32(0).Int32(10).Int32(10).UInt16(0).UInt16(0), 1},
      {"32: 16 bytes", PolygonRecord(), 1},
      {"38: 17 bytes", Bytes().Byte(38).Int32(0).Int32(0).Int32(10).Int32(10).Byte(2), 1},
      {"43: 18 bytes", Bytes().Byte(43).Int32(0).Int32(0).Int32(10).Int32(10).UInt16(0), 1},
      {"51: 16 bytes, 12 per vertex with arcs, 4",
       Bytes()
           .Byte(51)
           .Int32(1)
           .Int32(2)
           .Int32(0)
           .Int32(0)
           .Int32(0)
           .Int32(0)
           .Int32(0)
           .Int32(9)
           .Int32(9)
           .Int32(2)
           .UInt16(0)
           .UInt16(0),
       1},
      {"51 without arcs: 8 per vertex",
       Bytes()
           .Byte(51)
           .Int32(0)
           .Int32(2)
           .Int32(0)
           .Int32(0)
           .Int32(0)
           .Int32(0)
           .Int32(9)
           .Int32(9)
           .UInt16(0)
           .UInt16(0),
       1},
      {"64: 33 bytes",
       Bytes()
           .Byte(64)
           .UInt16(0)
           .Int32(0)
           .Int32(0)
           .Int32(10)
           .Int32(10)
           .Byte(3)
           .UInt16(0)
           .UInt16(0)
           .UInt16(0)
           .Int32(0)
           .Int32(1),
       1},
      {"47: 18 bytes", Bytes().Byte(47).Int32(0).Int32(0).Int32(10).Int32(10).UInt16(0), 1},
      {"48: a point and a string", Bytes().Byte(48).Int32(5).Int32(6).MemoryString("tag"), 1},
      {"3: page, six texts, a flag and a time",
       Bytes()
           .Byte(3)
           .Int32(100)
           .Int32(50)
           .Raw(noText + noText + noText + noText + noText + noText)
           .Byte(1)
           .Int32(0),
       0},
      {"129: page, six texts, flags, date, grid spacing and snap",
       Bytes()
           .Byte(129)
           .Int32(100)
           .Int32(50)
           .Raw(noText + noText + noText + noText + noText + noText)
           .Byte(1)
           .Raw(noText)
           .Int32(100)
           .Int32(1),
       0},
      {"131: two words and three values",
       Bytes().Byte(131).UInt16(0).UInt16(0).Int32(1).Int32(0).Int32(0), 0},
      {"10 with one entry: count, index and 12 bytes",
       Bytes().Byte(10).UInt16(1).UInt16(4).Int32(0).Int32(2).Int32(0), 0},
      {"11 with one entry: count, index and 8 bytes",
       Bytes().Byte(11).UInt16(1).UInt16(4).Int32(0).Int32(0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LegacySheet fixture;
    ByteBuilder body = c.record;
    body.Byte(0).Raw("trailing bytes are never read");
    fixture.Read(body);
    EXPECT_FALSE(fixture.failed);
    EXPECT_EQ(fixture.out.size(), c.objects);
    EXPECT_EQ(fixture.stream.GetPosition(),
              static_cast<int>(Header().bytes.size() + c.record.bytes.size() + 1));
  }
}

TEST(LegacySheetRecords, EveryObjectKindOfTheFormatIsAnObjectRecord) {
  const std::vector<int> objectKinds = {15, 16, 17, 18, 19, 20, 21, 22, 23,  24,  25,  26,  27,
                                        28, 32, 33, 34, 35, 36, 37, 38, 39,  40,  41,  42,  43,
                                        44, 45, 46, 47, 48, 50, 51, 64, 135, 136, 137, 138, 139};
  for (int kind = 0; kind < 256; ++kind) {
    LegacyObjectReader reader = nullptr;
    const bool isObject =
        std::find(objectKinds.begin(), objectKinds.end(), kind) != objectKinds.end();
    EXPECT_EQ(FindLegacyObjectRecord(static_cast<uint8_t>(kind), reader) != LegacyRecordKind::kNone,
              isObject)
        << kind;
  }
}

TEST(LegacySheetRecords, ObjectsReadAsTheirXmlTwins) {
  struct Case {
    const char* name;
    ByteBuilder record;
    std::string twin;
  };
  const std::string plainPen =
      "style='0' fill='0' lstyle='0' lthickness='1' lcolor='000000' fstyle='-1' fcolor='000000'";
  const std::string tablePen =
      "style='0' fill='0' lstyle='2' lthickness='3' lcolor='0000FF' fstyle='2' fcolor='00FF00'";
  const std::string points = "<POINT pos='0,0' arc='0'/><POINT pos='20,10' arc='0'/>";
  const std::string arc = "<POINT pos='0,0' arc='0'/><POINT pos='20,10' arc='2'/>";
  const auto polygon = [](const std::string& attributes, const std::string& children) {
    return "<POLYGON pos='2,4' polygon='0' " + attributes + ">" + children + "</POLYGON>";
  };
  const auto corners = [](uint8_t kind) {
    return Bytes().Byte(kind).Int32(10).Int32(20).Int32(110).Int32(70);
  };
  const Case cases[] = {
      {"32", corners(32), polygon(plainPen, points)},
      {"33: dashed", corners(33),
       polygon("style='0' fill='0' lstyle='1' lthickness='1' lcolor='000000' fstyle='-1'", points)},
      {"37", corners(37), polygon(plainPen, points)},
      {"38: a pen width", corners(38).Byte(4),
       polygon("style='0' fill='0' lstyle='0' lthickness='4' lcolor='000000'", points)},
      {"42: an outer arc with a pen width", corners(42).Byte(3),
       polygon("style='0' fill='0' lstyle='0' lthickness='3' lcolor='000000'", arc)},
      {"43: a style id", StyleAndFillTables().Append(corners(43).UInt16(5)),
       polygon("style='0' fill='0' lstyle='2' lthickness='3' lcolor='0000FF'", points)},
      {"46: an outer arc with a style id", StyleAndFillTables().Append(corners(46).UInt16(5)),
       polygon("style='0' fill='0' lstyle='2' lthickness='3' lcolor='0000FF'", arc)},
      {"51: vertices with arcs, style and fill ids",
       StyleAndFillTables().Append(Bytes()
                                       .Byte(51)
                                       .Int32(1)
                                       .Int32(3)
                                       .Int32(10)
                                       .Int32(20)
                                       .Int32(0)
                                       .Int32(0)
                                       .Int32(0)
                                       .Int32(40)
                                       .Int32(0)
                                       .Int32(1)
                                       .Int32(40)
                                       .Int32(30)
                                       .Int32(0)
                                       .UInt16(5)
                                       .UInt16(7)),
       polygon(tablePen,
               "<POINT pos='0,0' arc='0'/><POINT pos='8,0' arc='1'/>"
               "<POINT pos='8,6' arc='0'/>")},
      {"35: ellipse", corners(35), "<ELLIPSE a='2,4' b='22,14' " + plainPen + "/>"},
      {"36: rectangle", corners(36), "<RECTANGLE a='2,4' b='22,14' " + plainPen + "/>"},
      {"40: ellipse", corners(40), "<ELLIPSE a='2,4' b='22,14' " + plainPen + "/>"},
      {"41: rectangle with a pen width", corners(41).Byte(3),
       "<RECTANGLE a='2,4' b='22,14' style='0' fill='0' lstyle='0' lthickness='3'/>"},
      {"44: ellipse with a style id", StyleAndFillTables().Append(corners(44).UInt16(5)),
       "<ELLIPSE a='2,4' b='22,14' style='0' fill='0' lstyle='2' lthickness='3' lcolor='0000FF'/>"},
      {"45: rectangle with a style id", StyleAndFillTables().Append(corners(45).UInt16(5)),
       "<RECTANGLE a='2,4' b='22,14' style='0' fill='0' lstyle='2' lthickness='3' "
       "lcolor='0000FF'/>"},
      {"135: ellipse with style and fill ids",
       StyleAndFillTables().Append(
           Bytes().Byte(135).UInt16(0).Int32(10).Int32(20).Int32(110).Int32(70).UInt16(5).UInt16(
               7)),
       "<ELLIPSE a='2,4' b='22,14' " + tablePen + "/>"},
      {"136: rectangle with style and fill ids",
       StyleAndFillTables().Append(
           Bytes().Byte(136).UInt16(0).Int32(10).Int32(20).Int32(110).Int32(70).UInt16(5).UInt16(
               7)),
       "<RECTANGLE a='2,4' b='22,14' " + tablePen + "/>"},
      {"47: a picture", corners(47).UInt16(0), "<METAFILE a='2,4' b='22,14' id='0'/>"},
      {"48: a tag", Bytes().Byte(48).Int32(10).Int32(20).MemoryString("a tag"),
       "<TAG pos='2,4'>a tag</TAG>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LegacySheet binary;
    ASSERT_TRUE(binary.Read(Bytes().Append(c.record).Byte(0)));
    LegacySheet xml;
    ASSERT_TRUE(xml.ReadXml("<Kestrolin>" + c.twin + "</Kestrolin>"));
    ASSERT_EQ(binary.out.size(), 1u);
    ASSERT_EQ(xml.out.size(), 1u);
    EXPECT_EQ(CanonicalXml(binary.sheet, binary.out), CanonicalXml(xml.sheet, xml.out));
  }
}

TEST(LegacySheetRecords, NoteReadsAsItsXmlTwinWithTheDefaultText) {
  LegacySheet binary;
  ASSERT_TRUE(binary.Read(StyleAndFillTables().Append(Bytes()
                                                          .Byte(64)
                                                          .UInt16(0)
                                                          .Int32(10)
                                                          .Int32(20)
                                                          .Int32(110)
                                                          .Int32(70)
                                                          .Byte(3)
                                                          .UInt16(5)
                                                          .UInt16(7)
                                                          .UInt16(0)
                                                          .Int32(0x123456)
                                                          .Int32(1)
                                                          .Byte(0))));
  LegacySheet xml;
  // The older note holds no text: it gets the default one, and its second
  // corner follows from that text's extent.
  const WorldSize extent = xml.sheet.GetTextExtent(0, CDrawNoteText::kDefaultText);
  const std::wstring b = XmlPointText(10 + extent.cx, 20 - extent.cy);
  ASSERT_TRUE(xml.ReadXml(
      "<Kestrolin><NOTE_TEXT a='2,4' b='" + platform::WideToUtf8(b) +
      "' direction='3' style='0' fill='0' font='0' color='123456' border_style='1' lstyle='2' "
      "lthickness='3' lcolor='0000FF' fstyle='2' fcolor='00FF00'>" +
      platform::WideToUtf8(CDrawNoteText::kDefaultText) + "</NOTE_TEXT></Kestrolin>"));
  ASSERT_EQ(binary.out.size(), 1u);
  ASSERT_EQ(xml.out.size(), 1u);
  EXPECT_EQ(CanonicalXml(binary.sheet, binary.out), CanonicalXml(xml.sheet, xml.out));
}

TEST(LegacySheetRecords, TruncatedAndGarbageInputsStopCleanly) {
  const std::wstring endOfFile = L"Cannot load file.\r\nunexpected end of file";
  struct Case {
    const char* name;
    ByteBuilder body;
    bool result;
    size_t objects;
    bool failed;
  };
  const Case cases[] = {
      {"no end record", Bytes(), false, 0, true},
      {"a polygon cut inside its corners", Bytes().Byte(32).Int32(10).Int32(20), false, 0, true},
      {"a whole polygon, then a cut one", PolygonRecord().Byte(32).Int32(1), true, 1, true},
      {"a table count beyond the stream", Bytes().Byte(13).UInt16(1000).UInt16(1), false, 0, true},
      {"a vertex count beyond the stream",
       Bytes().Byte(51).Int32(0).Int32(-1).Int32(0).Int32(0).Int32(1).Int32(1), false, 0, true},
      {"a style table cut in an entry", Bytes().Byte(10).UInt16(3).UInt16(1).Int32(0), false, 0,
       true},
      {"a string count beyond the stream", Bytes().Byte(13).UInt16(1).UInt16(0).Int32(60000), false,
       0, true},
      {"unknown kinds and a polygon missing its end",
       Bytes().Byte(5).Byte(200).Byte(1).Append(PolygonRecord()), true, 1, true},
      {"unknown kinds and an end", Bytes().Byte(5).Byte(200).Byte(0), false, 0, false},
      {"a polygon of one vertex is dropped",
       Bytes()
           .Byte(51)
           .Int32(0)
           .Int32(1)
           .Int32(0)
           .Int32(0)
           .Int32(5)
           .Int32(5)
           .UInt16(0)
           .UInt16(0)
           .Byte(0),
       false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LegacySheet fixture;
    EXPECT_EQ(fixture.Read(c.body), c.result);
    EXPECT_EQ(fixture.out.size(), c.objects);
    EXPECT_EQ(fixture.failed, c.failed);
    if (c.failed) {
      EXPECT_EQ(fixture.owner.errors, std::vector<std::wstring>{endOfFile});
    } else {
      EXPECT_TRUE(fixture.owner.errors.empty());
    }
  }
}

TEST(LegacySheetRecords, AnErrorTextIsCutTo255Characters) {
  LegacySheet fixture;
  // The archive's own message is short; the report's frame is fixed.
  fixture.Read(Bytes());
  ASSERT_EQ(fixture.owner.errors.size(), 1u);
  EXPECT_EQ(fixture.owner.errors[0].rfind(L"Cannot load file.\r\n", 0), 0u);
  EXPECT_LE(fixture.owner.errors[0].size(), 19u + 255u);
}

TEST(LegacySheetRecords, FullDecidesWhetherGridAndUnitsAreTaken) {
  const std::string noText(4, '\0');
  const ByteBuilder body = Bytes()
                               .Byte(129)
                               .Int32(100)
                               .Int32(50)
                               .Raw(noText + noText + noText + noText + noText + noText)
                               .Byte(1)
                               .Raw(noText)
                               .Int32(200)
                               .Int32(0)
                               .Byte(131)
                               .UInt16(1)
                               .UInt16(2)
                               .Int32(0)
                               .Int32(1)
                               .Int32(3)
                               .Byte(0);
  for (bool full : {true, false}) {
    SCOPED_TRACE(full);
    LegacySheet fixture;
    fixture.Read(body, full);
    EXPECT_FALSE(fixture.failed);
    // The title block is taken either way.
    EXPECT_EQ(fixture.sheet.settings.width, 100);
    EXPECT_EQ(fixture.sheet.grid.spacing, full ? 20 : 10);
    EXPECT_EQ(fixture.sheet.grid.snap, full ? 0 : 1);
    EXPECT_EQ(fixture.sheet.options.ShowGrid, full ? 0 : 1);
    EXPECT_EQ(fixture.sheet.options.Units, full ? 1 : 0);
  }
}

TEST(LegacySheetRecords, StreamsWithoutTheHeaderAreReadAsSheetElementsFromTheStart) {
  LegacySheet xml;
  EXPECT_TRUE(
      xml.ReadXml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Kestrolin>"
                  "<POLYGON pos='2,4'><POINT pos='0,0'/><POINT pos='1,1'/></POLYGON>"
                  "</Kestrolin>"));
  EXPECT_EQ(xml.out.size(), 1u);

  // The right word with a later version or another magic is no older sheet,
  // and it is no XML either.
  for (const ByteBuilder& header : {Header(7), Header(6, 3161)}) {
    LegacySheet fixture;
    EXPECT_FALSE(fixture.Read(Bytes().Append(header).Append(PolygonRecord()).Byte(0), true, false));
    EXPECT_TRUE(fixture.out.empty());
  }
}

TEST(LegacyDesign, TheDesignLoaderOpensAnOlderSheetFromAFile) {
  testing_support::ConfigDir config;
  const std::filesystem::path path = config.path() / "old.dsn";
  {
    const ByteBuilder bytes =
        Bytes().ArchiveString("Quorvelix").Byte(6).UInt16(3162).Append(PolygonRecord()).Byte(0);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.bytes.data()),
               static_cast<std::streamsize>(bytes.bytes.size()));
  }
  CKestrolinMultiDoc design;
  ASSERT_TRUE(design.OnOpenDocument(path.wstring()));
  ASSERT_EQ(design.GetSheetCount(), 1);
  EXPECT_EQ(design.GetSheet(0)->objects.size(), 1u);
  EXPECT_FALSE(design.IsModified());
}

TEST(LegacyDesign, AnOlderSheetCutShortOpensAsACopyOfWhatWasRead) {
  testing_support::ConfigDir config;
  CKestrolinMultiDoc design;
  CStreamMemory stream;
  Header().Append(PolygonRecord()).Append(PolygonRecord()).WriteTo(stream);
  EXPECT_FALSE(design.LoadDesign(stream));
  EXPECT_TRUE(design.LoadedWithErrors());
  ASSERT_EQ(design.GetSheetCount(), 1);
  EXPECT_EQ(design.GetSheet(0)->objects.size(), 2u);
}

}  // namespace
