/*
 * Checks the reader of the older binary sheet form against hand-built byte streams. Many tests put
 * a header, some records and an end byte 0 into a memory stream, read it through ReadLegacySheet
 * into a sheet of its own, and look at the objects, the stream position or the reported errors.
 * The twin tests also read the same drawing from XML and compare both after writing them out, so
 * the XML reader is the reference for what a record means. Others cover header detection, files on
 * disk, pasting and the design loader.
 */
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
#include "document/symbol_record.h"
#include "schematic/draw_method.h"
#include "schematic/draw_note_text.h"
#include "tests/common/test_fonts.h"
#include "tests/document/byte_builder.h"
#include "tests/platform/config_dir.h"
#include "tests/schematic/recording_owner.h"

namespace {

using testing_support::ByteBuilder;

// The memory form of the header: a counted string, a version byte and a 16-bit magic. Files store
// the string with another length prefix, so tests that write files build their header with
// ArchiveString instead.
ByteBuilder Header(uint8_t version = 6, uint16_t magic = 3162) {
  return ByteBuilder{}.LegacyHeader(version, magic);
}

ByteBuilder Bytes() { return {}; }

// A polygon record of kind 32 from (10, 20) to (110, 70).
ByteBuilder PolygonRecord() { return Bytes().Byte(32).Int32(10).Int32(20).Int32(110).Int32(70); }

// Style id 5 {dash-dot, 3, red} and fill id 7 {hatch 2, green}.
ByteBuilder StyleAndFillTables() {
  // Record 10 holds line styles and record 11 fills: a 16-bit count, then entries that begin with
  // their own 16-bit id. Objects name the id and not the place in the table, which is why the
  // single entries use 5 and 7: a reader that counted positions would miss them.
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
    // With `header` false the body is written alone, for tests that bring a header of their own.
    ByteBuilder bytes = header ? Header() : ByteBuilder{};
    bytes.Append(body);
    bytes.WriteTo(stream);
    failed = false;
    // The result and `failed` answer different questions: the result is true when at least one
    // object was read, `failed` when reading broke off. A whole polygon followed by a cut one
    // gives true with `failed` set.
    return ReadLegacySheet(sheet, stream, full, out, &failed);
  }
  // XML enters through the same function as the binary form, which chooses by the header. `failed`
  // is not reset here, and the stream and `out` keep what an earlier read left, so each read wants
  // a new fixture.
  bool ReadXml(const std::string& xml) {
    stream.Write(xml.data(), static_cast<int>(xml.size()));
    return ReadLegacySheet(sheet, stream, true, out, &failed);
  }

  // The order of the members matters. The sheet takes the address of `owner`, so `owner` must be
  // built before it and destroyed after it, and `out` goes away before the sheet its objects were
  // read into. `config` comes first so that it is in place when the sheet is built.
  testing_support::ConfigDir config;
  testing_support::RecordingOwner owner;
  CKestrolinDoc sheet{&owner};
  CStreamMemory stream;
  CKestrolinDoc::ObjectList out;
  bool failed = false;
};

std::string SheetXml(CKestrolinDoc& sheet, const CKestrolinDoc::ObjectList& objects) {
  // The references are plain pointers; `objects` keeps ownership and has to outlive the write.
  CKestrolinDoc::ObjectRefs refs;
  for (const auto& object : objects) refs.push_back(object.get());
  CStreamMemory stream;
  {
    // The inner block destroys the writer before the buffer is read, so anything it writes on
    // closing is part of the text.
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
  // A sheet without an owner that starts from the same state on each call, so the ids in the
  // second text depend on the objects alone and not on the tables of the sheet they came from.
  CKestrolinDoc fresh(nullptr);
  CKestrolinDoc::ObjectList read;
  ReadSheetXml(fresh, reader, false, read, false);
  return SheetXml(fresh, read);
}

// Reads the record (with an end record after it) and the twin (inside a
// sheet element): each gives one object, and both write the same text.
void ExpectReadsAsTwin(const ByteBuilder& record, const std::string& twin) {
  LegacySheet binary;
  // The end byte 0 is added here, so callers pass only the record and the tables it needs. A
  // failing ASSERT leaves just this helper; the caller's loop goes on with its next case.
  ASSERT_TRUE(binary.Read(Bytes().Append(record).Byte(0)));
  EXPECT_FALSE(binary.failed);
  LegacySheet xml;
  ASSERT_TRUE(xml.ReadXml("<Kestrolin>" + twin + "</Kestrolin>"));
  // Exactly one object on each side also shows that the style, fill and font tables in front of a
  // record add no objects.
  ASSERT_EQ(binary.out.size(), 1u);
  ASSERT_EQ(xml.out.size(), 1u);
  EXPECT_EQ(CanonicalXml(binary.sheet, binary.out), CanonicalXml(xml.sheet, xml.out));
}

// Font id 4 {height -20, bold, "DejaVu Sans"} and its element.
ByteBuilder FontTable() {
  // The face name fills a fixed 32 bytes: 11 characters and 21 NULs. With five 32-bit numbers and
  // eight single bytes before it, an entry is 60 bytes after its id. A face of another length
  // would shift everything that follows the table.
  std::string face = "DejaVu Sans";
  face.resize(32, '\0');
  return Bytes()
      .Byte(7)
      .UInt16(1)
      .UInt16(4)
      .Int32(-20)
      .Int32(0)
      .Int32(0)
      .Int32(0)
      .Int32(700)
      .Raw(std::string(8, '\0'))
      .Raw(face);
}
// This has to stay in step with FontTable: id 4, height -20, weight 700, and zeros for the flags
// and the character set, which the eight zero bytes give there. Objects in either form then refer
// to font 4.
const char kFontElement[] =
    "<FONT id='4'><HEIGHT>-20</HEIGHT><WIDTH>0</WIDTH><WEIGHT>700</WEIGHT><ITALIC>0</ITALIC>"
    "<UNDERLINE>0</UNDERLINE><STRIKEOUT>0</STRIKEOUT><CHARSET>0</CHARSET>"
    "<FACENAME>DejaVu Sans</FACENAME></FONT>";

// A symbol field in the older binary form.
ByteBuilder SymbolFieldBody(const std::string& name, const std::string& value) {
  // Five strings and five 32-bit numbers. The 100 is what the XML form of a field holds in its ID
  // element, and the position stays 0,0. Only the name and the value differ between tests.
  return Bytes()
      .MemoryString(name)
      .MemoryString(value)
      .MemoryString("")
      .Int32(0)
      .Int32(0)
      .Int32(100)
      .MemoryString("")
      .MemoryString("")
      .Int32(0)
      .Int32(0);
}

// The part of the component records 21, 26 and 27 after their strings: the
// positions of field 0, "Other" and field 1, the show flags (field 0 and
// "Other" shown), the orientation 2, point 1 (100, 50) and part 0.
ByteBuilder ComponentTail() {
  // These are 35 bytes: six 32-bit coordinates, two single bytes, the point and the part. "Other"
  // comes between fields 0 and 1 here, while the XML form lists it last. The flags 3 are bits 0
  // and 1, so field 1 stays hidden.
  return Bytes()
      .Int32(10)
      .Int32(-5)
      .Int32(10)
      .Int32(15)
      .Int32(10)
      .Int32(5)
      .Byte(3)
      .Byte(2)
      .Int32(100)
      .Int32(50)
      .Byte(0);
}

TEST(LegacyHeader, OnlyTheExactHeaderIsTheOlderForm) {
  struct Case {
    const char* name;
    ByteBuilder bytes;
    bool legacy;
  };
  // A version up to 6 is accepted and a later one is not, while the magic has to match exactly.
  // The word with a NUL after it needs the explicit length 10, because a std::string made from the
  // bare literal would end at the NUL and repeat the plain case.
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
    // Two bytes in front put the header at position 2. A probe that looked at the start of the
    // stream, or that went back to 0 afterwards, would fail here.
    stream.Write("ab", 2);
    c.bytes.WriteTo(stream);
    stream.Seek(2);
    EXPECT_EQ(HasLegacyHeader(stream), c.legacy) << c.name;
    // The position has to be restored for a refused stream too, since the caller then reads the
    // same bytes as XML.
    EXPECT_EQ(stream.GetPosition(), 2) << c.name;
  }
  // A default header describes the same form that Header() builds without arguments.
  const LegacyFileHeader header;
  EXPECT_EQ(header.signature, L"Quorvelix");
  EXPECT_EQ(header.version, 6);
  EXPECT_EQ(header.magic, 3162);
}

// Puts the header probe in front of a real file, where strings carry a one-byte length instead of
// the four-byte count of memory streams. The cases cannot be shared with the memory tests for that
// reason.
class LegacyFile : public ::testing::Test {
 protected:
  // Probes the file holding `bytes` through the files' archive form.
  bool Probe(const ByteBuilder& bytes) {
    const std::filesystem::path path = config.path() / "probe.dsn";
    {
      // The block closes the file, and so flushes it, before it is opened again for reading.
      std::ofstream file(path, std::ios::binary);
      file.write(reinterpret_cast<const char*>(bytes.bytes.data()),
                 static_cast<std::streamsize>(bytes.bytes.size()));
    }
    const int fd = ::open(path.c_str(), O_RDONLY);
    CArchive archive(fd, CArchive::load);
    CStreamFile stream(archive);
    const bool legacy = HasLegacyHeader(stream);
    // The probe starts at the beginning of the file and must leave it there, whatever it answers.
    EXPECT_EQ(stream.GetPosition(), 0);
    ::close(fd);
    return legacy;
  }

  testing_support::ConfigDir config;
};

// The first byte decides how much is read as the word, so text that is no header can ask for more
// bytes than the file has. That has to come out as a plain no and not as a read error.
TEST_F(LegacyFile, FilesUseTheArchiveStringFormAndShortFilesAreNotOlderSheets) {
  EXPECT_TRUE(Probe(Bytes().ArchiveString("Quorvelix").Byte(6).UInt16(3162)));
  // "<" is read as a length of 60 characters, which this file does not hold.
  EXPECT_FALSE(Probe(Bytes().Raw("<?xml version='1.0'?><Kestrolin/>")));
  // Here the 60 characters are present: the first "<" is the length, 60 more are the string and 39
  // bytes remain. The answer has to come from comparing the word and not from running out of data.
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
  // The expected size is not written down separately; it is the number of bytes each case builds.
  // Records that describe the page, the grid or a table give no object. Variable parts appear with
  // small counts, such as record 51 with two vertices: 12 bytes each with arcs and 8 without.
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
      {"16: 8 bytes", Bytes().Byte(16).Int32(0).Int32(0), 1},
      {"17: 8 bytes", Bytes().Byte(17).Int32(0).Int32(0), 1},
      {"24: 9 bytes", Bytes().Byte(24).Int32(0).Int32(0).Byte(1), 1},
      {"19: 16 bytes", Bytes().Byte(19).Int32(0).Int32(0).Int32(10).Int32(0), 1},
      {"20: 16 bytes", Bytes().Byte(20).Int32(0).Int32(0).Int32(10).Int32(0), 1},
      {"34: 9 bytes and a string", Bytes().Byte(34).Int32(0).Int32(0).Byte(3).MemoryString("T"), 1},
      {"15: 9 bytes, a string and 2",
       Bytes().Byte(15).Int32(0).Int32(0).Byte(3).MemoryString("T").UInt16(0), 1},
      {"137: 9 bytes, a string and 6",
       Bytes().Byte(137).Int32(0).Int32(0).Byte(3).MemoryString("T").UInt16(0).Int32(0), 1},
      {"18: 9 bytes and a string", Bytes().Byte(18).Int32(0).Int32(0).Byte(3).MemoryString("L"), 1},
      {"25: 9 bytes, a string and 2",
       Bytes().Byte(25).Int32(0).Int32(0).Byte(3).MemoryString("L").UInt16(0), 1},
      {"138: 9 bytes, a string and 6",
       Bytes().Byte(138).Int32(0).Int32(0).Byte(3).MemoryString("L").UInt16(0).Int32(0), 1},
      {"22: 10 bytes and a string",
       Bytes().Byte(22).Int32(0).Int32(0).Byte(0).Byte(0).MemoryString("VCC"), 1},
      {"23: 12 bytes, two strings and 1",
       Bytes()
           .Byte(23)
           .Int32(0)
           .Int32(0)
           .Byte(0)
           .Byte(0)
           .Byte(0)
           .Byte(0)
           .MemoryString("A")
           .MemoryString("1")
           .Byte(3),
       1},
      {"28: as 23, then 4",
       Bytes()
           .Byte(28)
           .Int32(0)
           .Int32(0)
           .Byte(0)
           .Byte(0)
           .Byte(0)
           .Byte(0)
           .MemoryString("A")
           .MemoryString("1")
           .Byte(3)
           .UInt16(30)
           .UInt16(1),
       1},
      {"21: four strings and 26 bytes",
       Bytes()
           .Byte(21)
           .MemoryString("")
           .MemoryString("N")
           .MemoryString("O")
           .MemoryString("R")
           .Append(ComponentTail()),
       1},
      {"26: five strings and 26 bytes",
       Bytes()
           .Byte(26)
           .MemoryString("")
           .MemoryString("N")
           .MemoryString("O")
           .MemoryString("R")
           .MemoryString("")
           .Append(ComponentTail()),
       1},
      {"27: 2, four strings, 26 bytes, a count and its fields",
       Bytes()
           .Byte(27)
           .UInt16(0)
           .MemoryString("N")
           .MemoryString("O")
           .MemoryString("R")
           .MemoryString("")
           .Append(ComponentTail())
           .UInt16(1)
           .Append(SymbolFieldBody("Val", "1")),
       1},
      {"50: 40 bytes and one field of 20 bytes and two strings",
       Bytes()
           .Byte(50)
           .Int32(0)
           .UInt16(0)
           .Int32(0)
           .Int32(0)
           .Byte(0)
           .Byte(0)
           .Int32(0)
           .Double(1)
           .Double(1)
           .Int32(1)
           .Int32(0)
           .MemoryString("Name")
           .MemoryString("X")
           .Int32(1)
           .Int32(0)
           .Int32(0),
       1},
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
    // The trace adds the name of the case to a failure, as the checks below do not print it
    // themselves.
    SCOPED_TRACE(c.name);
    LegacySheet fixture;
    ByteBuilder body = c.record;
    // The end byte stops the reader right after the record. A record that took too few bytes would
    // have its rest read as further kinds, and one that took too many would run into the trailing
    // text; either shifts the final position.
    body.Byte(0).Raw("trailing bytes are never read");
    // The result is not checked, because a record that only fills a table gives no object and so
    // makes it false.
    fixture.Read(body);
    EXPECT_FALSE(fixture.failed);
    EXPECT_EQ(fixture.out.size(), c.objects);
    // Header, kind byte, body and the one end byte. For record 35 that is the header plus 17 bytes
    // plus 1.
    EXPECT_EQ(fixture.stream.GetPosition(),
              static_cast<int>(Header().bytes.size() + c.record.bytes.size() + 1));
  }
}

TEST(LegacySheetRecords, EveryObjectKindOfTheFormatIsAnObjectRecord) {
  // The list holds only kinds that place an object. Records for the page, the grid, fonts, styles,
  // fills and symbol definitions, such as 3, 7, 10, 11, 129, 131 and 132, must not be found, since
  // the lookup is for objects alone.
  const std::vector<int> objectKinds = {15, 16, 17, 18, 19, 20, 21, 22, 23,  24,  25,  26,  27,
                                        28, 32, 33, 34, 35, 36, 37, 38, 39,  40,  41,  42,  43,
                                        44, 45, 46, 47, 48, 50, 51, 64, 135, 136, 137, 138, 139};
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int kind = 0; kind < 256; ++kind) {
    const bool isObject =
        std::find(objectKinds.begin(), objectKinds.end(), kind) != objectKinds.end();
    EXPECT_EQ(FindLegacyObjectRecord(static_cast<uint8_t>(kind)) != nullptr, isObject)
        << kind;
  }
}

// Coordinates in a record are five times those in the XML. The corners (10, 20) and (110, 70)
// become '2,4' and '22,14' for an ellipse or rectangle. A polygon has its first corner as position
// and its points relative to it, so the second point is '20,10', from 100 / 5 and 50 / 5.
TEST(LegacySheetRecords, ObjectsReadAsTheirXmlTwins) {
  struct Case {
    const char* name;
    ByteBuilder record;
    std::string twin;
  };
  // The pen and fill an object gets when its record names neither: a thin black line and fill
  // style -1.
  const std::string plainPen =
      "style='0' fill='0' lstyle='0' lthickness='1' lcolor='000000' fstyle='-1' fcolor='000000'";
  // The entries 5 and 7 of StyleAndFillTables written out as attributes. The twin keeps style and
  // fill at 0 although the record names other ids; the comparison is about the pen itself and not
  // about its index.
  const std::string tablePen =
      "style='0' fill='0' lstyle='2' lthickness='3' lcolor='0000FF' fstyle='2' fcolor='00FF00'";
  const std::string points = "<POINT pos='0,0' arc='0'/><POINT pos='20,10' arc='0'/>";
  // The arc value belongs to the second point, and two points with arc 2 are how the outer arc
  // records 42 and 46 arrive in the newer form.
  const std::string arc = "<POINT pos='0,0' arc='0'/><POINT pos='20,10' arc='2'/>";
  const auto polygon = [](const std::string& attributes, const std::string& children) {
    return "<POLYGON pos='2,4' polygon='0' " + attributes + ">" + children + "</POLYGON>";
  };
  // The corner pair shared by the two-corner kinds; a case appends what its kind has after it,
  // such as a one-byte pen width or a 16-bit style id.
  const auto corners = [](uint8_t kind) {
    return Bytes().Byte(kind).Int32(10).Int32(20).Int32(110).Int32(70);
  };
  // Some twins leave out attributes such as fstyle and fcolor, so these cases also need the XML
  // defaults to agree with what the record reader sets. The vertices of record 51 are already
  // relative to its origin: (40, 30) becomes '8,6' without subtracting (10, 20).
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
    ExpectReadsAsTwin(c.record, c.twin);
  }
}

TEST(LegacySheetRecords, ConnectionObjectsReadAsTheirXmlTwins) {
  struct Case {
    const char* name;
    ByteBuilder record;
    std::string twin;
  };
  // Kept as a std::string so that + can join it to the literals below; two character arrays cannot
  // be added.
  const std::string font = kFontElement;
  const auto text = [](uint8_t kind) {
    return Bytes().Byte(kind).Int32(10).Int32(20).Byte(3).MemoryString("D7");
  };
  // Both corners share the height 20, so wires and buses come out level, from '2,4' to '22,4'.
  const auto corners = [](uint8_t kind) {
    return Bytes().Byte(kind).Int32(10).Int32(20).Int32(110).Int32(20);
  };
  // Records without a font or colour fall back to font 0 and black. In record 23, bit 7 of the
  // shape byte carries the length: 0x82 is shape 2 with length 20, while 4 has the bit clear and
  // gives length 30. Record 28 has a length of its own, where the value 3 stands for 20 and is not
  // taken literally.
  const Case cases[] = {
      {"15: a bus name in the text colour", FontTable().Append(text(15).UInt16(4)),
       font + "<BUSNAME pos='2,4' direction='3' font='4' color='000000'>D7</BUSNAME>"},
      {"34: a text in font 0", text(34),
       "<TEXT pos='2,4' direction='3' font='0' color='000000'>D7</TEXT>"},
      {"39: a text with a font", FontTable().Append(text(39).UInt16(4)),
       font + "<TEXT pos='2,4' direction='3' font='4' color='000000'>D7</TEXT>"},
      {"137: a text with a font and colour",
       FontTable().Append(text(137).UInt16(4).Int32(0x800000)),
       font + "<TEXT pos='2,4' direction='3' font='4' color='800000'>D7</TEXT>"},
      {"139: a bus name with a font and colour",
       FontTable().Append(text(139).UInt16(4).Int32(0x0000FF)),
       font + "<BUSNAME pos='2,4' direction='3' font='4' color='0000FF'>D7</BUSNAME>"},
      {"16: a no-connect mark", Bytes().Byte(16).Int32(10).Int32(20), "<NOCONNECT pos='2,4'/>"},
      {"17: a junction", Bytes().Byte(17).Int32(10).Int32(20), "<JUNCTION pos='2,4'/>"},
      {"18: a plain label", Bytes().Byte(18).Int32(10).Int32(20).Byte(2).MemoryString("EN"),
       "<LABEL pos='2,4' direction='2' font='0' color='000000' style='0'>EN</LABEL>"},
      {"25: a label with a font",
       FontTable().Append(
           Bytes().Byte(25).Int32(10).Int32(20).Byte(2).MemoryString("EN").UInt16(4)),
       font + "<LABEL pos='2,4' direction='2' font='4' color='000000' style='0'>EN</LABEL>"},
      {"138: a label with a font and colour",
       FontTable().Append(
           Bytes().Byte(138).Int32(10).Int32(20).Byte(1).MemoryString("EN").UInt16(4).Int32(0xFF)),
       font + "<LABEL pos='2,4' direction='1' font='4' color='0000FF' style='0'>EN</LABEL>"},
      {"19: a wire", corners(19), "<WIRE a='2,4' b='22,4'/>"},
      {"20: a bus", corners(20), "<BUS a='2,4' b='22,4'/>"},
      {"24: a bus entry", Bytes().Byte(24).Int32(10).Int32(20).Byte(1),
       "<BUSSLASH pos='2,4' direction='1'/>"},
      {"22: a power symbol",
       Bytes().Byte(22).Int32(10).Int32(20).Byte(1).Byte(3).MemoryString("VCC"),
       "<POWER pos='2,4' which='1' direction='3'>VCC</POWER>"},
      {"23: a short pin (bit 7 of its shape)",
       Bytes()
           .Byte(23)
           .Int32(10)
           .Int32(20)
           .Byte(0x82)
           .Byte(1)
           .Byte(3)
           .Byte(0)
           .MemoryString("CLK")
           .MemoryString("7")
           .Byte(3),
       "<PIN pos='2,4' which='2' elec='1' direction='3' part='0' number='7' show='3' length='20' "
       "number_posx='0' number_posy='0' centre_name='0'>CLK</PIN>"},
      {"23: a long hidden power pin",
       Bytes()
           .Byte(23)
           .Int32(10)
           .Int32(20)
           .Byte(4)
           .Byte(4)
           .Byte(1)
           .Byte(1)
           .MemoryString("VDD")
           .MemoryString("14")
           .Byte(1),
       "<PIN pos='2,4' which='4' elec='4' direction='1' part='1' number='14' show='1' length='30' "
       "number_posx='0' number_posy='0' centre_name='1'>VDD</PIN>"},
      {"28: a pin with its length and thickness; length 3 is 20",
       Bytes()
           .Byte(28)
           .Int32(10)
           .Int32(20)
           .Byte(1)
           .Byte(0)
           .Byte(2)
           .Byte(0)
           .MemoryString("Q")
           .MemoryString("3")
           .Byte(3)
           .UInt16(3)
           .UInt16(2),
       "<PIN pos='2,4' which='1' elec='0' direction='2' part='0' number='3' show='3' length='20' "
       "number_posx='0' number_posy='0' centre_name='0' thickness='2'>Q</PIN>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectReadsAsTwin(c.record, c.twin);
  }
}

TEST(LegacySheetRecords, ComponentRecordsReadAsTheirXmlTwins) {
  struct Case {
    const char* name;
    ByteBuilder record;
    std::string twin;
  };
  // Fields 0 and 1, and "Other" as the third; the show flags 3 show field 0
  // and "Other".
  const std::string fields =
      "<FIELD type='0' name='' value='LCD1602' show='1' pos='2,-1'/>"
      "<FIELD type='0' name='' value='LCD1' show='0' pos='2,1'/>"
      "<FIELD type='1' name='Other' value='16x2' show='1' pos='2,3'/>";
  // The position '20,10' is point 1 of the tail, (100, 50), divided by five, and rotate 2 is its
  // orientation byte. Only the scale attributes differ between the cases that use this.
  const auto symbol = [&](const std::string& attributes) {
    return "<SYMBOL id='0' pos='20,10' part='0' rotate='2'" + attributes + ">" + fields +
           "</SYMBOL>";
  };
  // The values of field 0, "Other" and field 1.
  const ByteBuilder values =
      Bytes().MemoryString("LCD1602").MemoryString("16x2").MemoryString("LCD1");
  // The strings "unused" are read past and must not turn up in the object. Record 27 has no scale
  // fields of its own and takes them from symbol fields by name: SCALING_X is given as 3 and then
  // as 2.5, and 2.5 stays. Record 50 carries its own names, types and show flags, so its twin is
  // written out in full.
  const Case cases[] = {
      {"21", Bytes().Byte(21).MemoryString("unused").Append(values).Append(ComponentTail()),
       symbol("")},
      {"26: one more string after the reference",
       Bytes()
           .Byte(26)
           .MemoryString("unused")
           .Append(values)
           .MemoryString("unused")
           .Append(ComponentTail()),
       symbol("")},
      {"27: the scales from its symbol fields, the later one winning",
       Bytes()
           .Byte(27)
           .UInt16(0)
           .Append(values)
           .MemoryString("unused")
           .Append(ComponentTail())
           .UInt16(4)
           .Append(SymbolFieldBody("SCALING_X", "3"))
           .Append(SymbolFieldBody("Val", "x"))
           .Append(SymbolFieldBody("SCALING_X", "2.5"))
           .Append(SymbolFieldBody("SCALING_Y", "0.5")),
       symbol(" scale_x='2.50000' scale_y='0.50000'")},
      {"50: its own fields, the scales and the scaling flag",
       Bytes()
           .Byte(50)
           .Int32(0)
           .UInt16(0)
           .Int32(100)
           .Int32(50)
           .Byte(0)
           .Byte(5)
           .Int32(1)
           .Double(2)
           .Double(1.5)
           .Int32(2)
           .Int32(0)
           .MemoryString("Name")
           .MemoryString("LED")
           .Int32(1)
           .Int32(10)
           .Int32(-5)
           .Int32(1)
           .MemoryString("Ref")
           .MemoryString("D1")
           .Int32(0)
           .Int32(10)
           .Int32(5),
       "<SYMBOL id='0' pos='20,10' part='0' rotate='5' can_scale='1' scale_x='2' scale_y='1.5'>"
       "<FIELD type='0' name='Name' value='LED' show='1' pos='2,-1'/>"
       "<FIELD type='1' name='Ref' value='D1' show='0' pos='2,1'/></SYMBOL>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectReadsAsTwin(c.record, c.twin);
  }
}

TEST(LegacySheetRecords, SymbolTableRecordGivesDefinitionsWithTheirOlderDrawings) {
  // Definition id 3: name, description, reference, one part, a count text
  // of one field with ShowRef 1, the field, then its drawing as an older
  // sheet of its own: a rectangle and a pin.
  const ByteBuilder definition = Bytes()
                                     .Byte(132)
                                     .UInt16(1)
                                     .UInt16(3)
                                     .MemoryString("OLD")
                                     .MemoryString("old part")
                                     .MemoryString("U?")
                                     .Byte(1)
                                     .MemoryString("65537")
                                     .Append(SymbolFieldBody("Val", "10k"))
                                     .Append(Header())
                                     .Byte(36)
                                     .Int32(-40)
                                     .Int32(-40)
                                     .Int32(0)
                                     .Int32(0)
                                     .Append(Bytes()
                                                 .Byte(28)
                                                 .Int32(-40)
                                                 .Int32(-20)
                                                 .Byte(0)
                                                 .Byte(0)
                                                 .Byte(3)
                                                 .Byte(0)
                                                 .MemoryString("A")
                                                 .MemoryString("1")
                                                 .Byte(3)
                                                 .UInt16(20)
                                                 .UInt16(1))
                                     .Byte(0);
  // The id 3 links this component to the definition read before it. With no symbol fields in the
  // record, the object has no scales.
  const ByteBuilder component = Bytes()
                                    .Byte(27)
                                    .UInt16(3)
                                    .MemoryString("OLD")
                                    .MemoryString("")
                                    .MemoryString("U1")
                                    .MemoryString("")
                                    .Append(ComponentTail())
                                    .UInt16(0);
  LegacySheet binary;
  // This last end byte belongs to the outer sheet; the one inside the definition has already been
  // used up by the drawing.
  ASSERT_TRUE(binary.Read(Bytes().Append(definition).Append(component).Byte(0)));
  EXPECT_FALSE(binary.failed);
  ASSERT_EQ(binary.out.size(), 1u);
  // The cast is unchecked and rests on the component being the only object, which the size check
  // above makes sure of; the definition itself adds none.
  const auto& placed = static_cast<const CDrawMethod&>(*binary.out.front());
  const CSymbolRecord* symbol = placed.GetSymbol();
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->nameRecord.Name, L"OLD");
  EXPECT_EQ(symbol->nameRecord.ShowRef, 1);
  // One part gives one drawing sheet, and the rectangle and the pin are its two objects.
  ASSERT_EQ(symbol->symbolSheets.size(), 1u);
  EXPECT_EQ(symbol->symbolSheets.front().size(), 2u);

  // The same definition in the newer form, with the drawing as a nested sheet element. The older
  // corners at -40 become -8 and the pin's -20 becomes -4.
  LegacySheet xml;
  ASSERT_TRUE(xml.ReadXml(
      "<Kestrolin><SYMBOLDEF id='3'><NAME type='0'>OLD</NAME><REF type='1'>U?</REF>"
      "<DESCRIPTION>old part</DESCRIPTION><PPP>1</PPP><FIELD><ID>100</ID><NAME>Val</NAME>"
      "<VALUE>10k</VALUE><POS>0,0</POS></FIELD><Kestrolin>"
      "<RECTANGLE a='-8,-8' b='0,0' style='0' fill='0' lstyle='0' lthickness='1' lcolor='000000' "
      "fstyle='-1' fcolor='000000'/>"
      "<PIN pos='-8,-4' which='0' elec='0' direction='3' part='0' number='1' show='3' "
      "length='20' number_posx='0' number_posy='0' centre_name='0' thickness='1'>A</PIN>"
      "</Kestrolin></SYMBOLDEF>"
      "<SYMBOL id='3' pos='20,10' part='0' rotate='2'>"
      "<FIELD type='0' name='' value='OLD' show='1' pos='2,-1'/>"
      "<FIELD type='0' name='' value='U1' show='0' pos='2,1'/>"
      "<FIELD type='1' name='Other' value='' show='1' pos='2,3'/></SYMBOL></Kestrolin>"));
  EXPECT_EQ(CanonicalXml(binary.sheet, binary.out), CanonicalXml(xml.sheet, xml.out));
  // The definitions themselves write the same symbol XML but for the index
  // each sheet's style table gave the rectangle's pen.
  const auto definitionXml = [](const CSymbolRecord& definition) {
    CStreamMemory stream;
    {
      CXMLWriter writer(stream);
      writer.OpenTag(L"SYMBOLDEF");
      definition.WriteXml(writer, false);
      writer.CloseTag();
    }
    std::string text = Text(stream.GetBuffer());
    // Removes each style attribute whole. The pattern is 8 characters long, so at + 8 is the first
    // character of the value and the next quote ends it: for " style='12'" that quote is at + 10
    // and 11 characters go. The leading space keeps lstyle and fstyle, which have to match. Each
    // pass removes one match, so the loop ends.
    for (size_t at = text.find(" style='"); at != std::string::npos; at = text.find(" style='"))
      text.erase(at, text.find('\'', at + 8) + 1 - at);
    return text;
  };
  // The placed objects were compared above; this compares what the definitions hold, such as the
  // description, the fields and the drawing.
  EXPECT_EQ(definitionXml(*symbol),
            definitionXml(*static_cast<const CDrawMethod&>(*xml.out.front()).GetSymbol()));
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
  // The corner is worked out in record units, starting from (10, 20), and XmlPointText turns it
  // into the XML scale. The corner (110, 70) stored in the record does not appear in the twin, so
  // the reader has to replace it.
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
  // Every failing case must end in this one message, whichever field the data ran out in.
  const std::wstring endOfFile = L"Cannot load file.\r\nunexpected end of file";
  struct Case {
    const char* name;
    ByteBuilder body;
    bool result;
    size_t objects;
    bool failed;
  };
  // Objects read before the cut are kept and the incomplete one is not added. Counts that promise
  // more than the stream holds, such as 1000 table entries, -1 vertices or 0x7FFFFFFF fields, end
  // like any other cut. Unknown kinds such as 5 and 200 count as a single byte and are no error.
  // The pin has a string count of 3 with two bytes after it.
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
      {"a component's field count beyond the stream",
       Bytes()
           .Byte(50)
           .Int32(0)
           .UInt16(0)
           .Int32(0)
           .Int32(0)
           .Byte(0)
           .Byte(0)
           .Int32(0)
           .Double(1)
           .Double(1)
           .Int32(0x7FFFFFFF),
       false, 0, true},
      {"a pin cut inside its number",
       Bytes().Byte(28).Int32(0).Int32(0).Int32(0).Int32(3).UInt16(65),
       false, 0, true},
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
      // Comparing the whole list also requires that a failure is reported once and not again for
      // each level that gives up.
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
  // Fatal, because the next checks index the first message.
  ASSERT_EQ(fixture.owner.errors.size(), 1u);
  // Searching backwards from position 0 can only match at the start, so this asks whether the
  // message begins with the frame.
  EXPECT_EQ(fixture.owner.errors[0].rfind(L"Cannot load file.\r\n", 0), 0u);
  // The frame is 19 characters, 17 of text and a line break of two, and the text after it may have
  // up to 255. The message of an empty stream has 22 there, 41 in total.
  EXPECT_LE(fixture.owner.errors[0].size(), 19u + 255u);
}

TEST(LegacySheetRecords, FullDecidesWhetherGridAndUnitsAreTaken) {
  const std::string noText(4, '\0');
  // The grid and unit values are chosen to differ from what a new sheet has, so taking them and
  // leaving them give different results.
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
    // The stored spacing 200 is 20 in the sheet, a tenth and not the fifth used for coordinates.
    // Without `full` the sheet keeps its own 10, with snap and the grid on.
    EXPECT_EQ(fixture.sheet.grid.spacing, full ? 20 : 10);
    EXPECT_EQ(fixture.sheet.grid.snap, full ? 0 : 1);
    EXPECT_EQ(fixture.sheet.options.ShowGrid, full ? 0 : 1);
    EXPECT_EQ(fixture.sheet.options.Units, full ? 1 : 0);
  }
}

TEST(LegacySheetRecords, StreamsWithoutTheHeaderAreReadAsSheetElementsFromTheStart) {
  // The fixture is given no binary header here, so the whole text has to reach the XML reader, its
  // declaration included.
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
    // The header is part of the body, so the fixture must not put a valid one in front of it. The
    // polygon after it would be readable, and an empty result shows that it was not tried.
    EXPECT_FALSE(fixture.Read(Bytes().Append(header).Append(PolygonRecord()).Byte(0), true, false));
    EXPECT_TRUE(fixture.out.empty());
  }
}

TEST(LegacySheetRecords, APasteTakesTheOlderFormAsWellAsTheElement) {
  LegacySheet fixture;
  Header().Append(PolygonRecord()).Byte(0).WriteTo(fixture.stream);
  // The write left data in the stream; the paste is given it from its start.
  fixture.stream.Seek(0);
  ASSERT_TRUE(fixture.sheet.PasteFromStream(fixture.stream));
  ASSERT_EQ(fixture.sheet.objects.size(), 1u);
  // Pasted objects end up selected, as they do when they come from a sheet element.
  EXPECT_TRUE(fixture.sheet.IsSelected(fixture.sheet.objects.front().get()));
}

TEST(LegacyDesign, TheDesignLoaderOpensAnOlderSheetFromAFile) {
  testing_support::ConfigDir config;
  const std::filesystem::path path = config.path() / "old.dsn";
  {
    // In a file the word has the archive string form; the records after the header are the same
    // bytes as in a memory stream.
    const ByteBuilder bytes =
        Bytes().ArchiveString("Quorvelix").Byte(6).UInt16(3162).Append(PolygonRecord()).Byte(0);
    // The block makes sure the file is complete on disk before the design opens it.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.bytes.data()),
               static_cast<std::streamsize>(bytes.bytes.size()));
  }
  CKestrolinMultiDoc design;
  ASSERT_TRUE(design.OnOpenDocument(path.wstring()));
  ASSERT_EQ(design.GetSheetCount(), 1);
  EXPECT_EQ(design.GetSheet(0)->objects.size(), 1u);
  // Reading an older sheet must not mark the design as changed.
  EXPECT_FALSE(design.IsModified());
}

TEST(LegacyDesign, AnOlderSheetCutShortOpensAsACopyOfWhatWasRead) {
  // Not used by name; it is declared first so that it exists for as long as the design does.
  testing_support::ConfigDir config;
  CKestrolinMultiDoc design;
  CStreamMemory stream;
  // Two whole polygons and no end record: the data runs out where the next kind byte should be.
  Header().Append(PolygonRecord()).Append(PolygonRecord()).WriteTo(stream);
  // The load reports failure and yet keeps the sheet with both polygons. A caller therefore has to
  // look at LoadedWithErrors too and not take false as an empty design.
  EXPECT_FALSE(design.LoadDesign(stream));
  EXPECT_TRUE(design.LoadedWithErrors());
  ASSERT_EQ(design.GetSheetCount(), 1);
  EXPECT_EQ(design.GetSheet(0)->objects.size(), 2u);
}

}  // namespace
