#include "document/legacy_sheet.h"

#include <algorithm>
#include <new>
#include <string>

#include "document/archive_exception.h"
#include "document/legacy_file_header.h"
#include "document/legacy_object_records.h"
#include "document/sheet_element.h"
#include "document/sheet_owner.h"
#include "document/stream.h"
#include "document/stream_values.h"
#include "document/xml_reader.h"
#include "platform/format.h"
#include "platform/text_convert.h"
#include "schematic/drawing_object.h"

namespace {

// The longest part of an error's own text that the report shows.
constexpr size_t kReportedMessageLength = 255;

// The stream under the records: a read that meets the end of the stream
// raises the end-of-file error, as the framework's archive does, so that no
// record is taken from zeros and a count larger than the stream ends with
// it.
class EndCheckedStream : public CStream {
 public:
  explicit EndCheckedStream(CStream& source) : source(source) {}

  void Flush() override { source.Flush(); }
  void Close() override { source.Close(); }
  void Write(const void* data, int count) override { source.Write(data, count); }
  int Read(void* out, int count) override {
    const int got = source.Read(out, count);
    if (got < count)
      throw CArchiveException(CArchiveException::endOfFile, "unexpected end of file");
    return got;
  }
  void Seek(int position) override { source.Seek(position); }
  int GetPosition() override { return source.GetPosition(); }
  void WriteString(const std::wstring& text) override { source.WriteString(text); }
  void ReadString(std::wstring& text) override { source.ReadString(text); }

 private:
  CStream& source;
};

// A record whose body this program cannot read cannot be skipped either.
[[noreturn]] void RaiseUnreadable(uint8_t kind) {
  throw CArchiveException(CArchiveException::ioError,
                          platform::FormatC("records of kind %d cannot be read", kind));
}

class RecordReader {
 public:
  RecordReader(CKestrolinDoc& sheet, bool full, CKestrolinDoc::ObjectList& out)
      : sheet(sheet), full(full), out(out) {}

  // Reads records up to the end record.
  void ReadRecords(CStream& stream) {
    for (;;) {
      uint8_t kind = 0;
      stream.Read(&kind, 1);
      if (kind == 0) return;
      ReadRecord(kind, stream);
    }
  }

 private:
  void ReadRecord(uint8_t kind, CStream& stream) {
    DesignOptions& options = sheet.options;
    switch (kind) {
      case 3:
        sheet.settings.ReadBinaryOld(stream);
        return;
      case 7:
        options.fonts.LoadIndexList(&sheet, stream);
        return;
      case 10:
        options.styles.LoadIndexList(&sheet, stream);
        return;
      case 11:
        options.fills.LoadIndexList(&sheet, stream);
        return;
      case 130:
        options.pictures.LoadIndexList(&sheet, stream);
        return;
      case 132:
        // Without a symbol table there is nothing to read the definitions.
        if (!options.symbols) RaiseUnreadable(kind);
        options.symbols->LoadIndexList(&sheet, stream);
        return;
      case 13:
        SkipWordStringTable(stream);
        return;
      case 129:
        ReadTitleBlockAndGrid(stream);
        return;
      case 131:
        ReadGridOptions(stream);
        return;
      default:
        break;
    }
    const LegacyObjectReader reader = FindLegacyObjectRecord(kind);
    if (reader == nullptr) return;  // no body: the next byte is the next kind
    std::unique_ptr<CDrawingObject> object = reader(sheet, kind, stream);
    if (!object->IsEmpty()) out.push_back(std::move(object));
  }

  // A table the program no longer uses: a count, then count pairs of a word
  // and a string.
  static void SkipWordStringTable(CStream& stream) {
    uint16_t count = 0;
    ReadStreamUInt16(stream, count);
    std::wstring text;
    for (uint16_t i = 0; i < count; ++i) {
      uint16_t word = 0;
      ReadStreamUInt16(stream, word);
      stream.ReadString(text);
    }
  }

  void ReadTitleBlockAndGrid(CStream& stream) {
    sheet.settings.ReadBinary(stream);
    int32_t spacing = 0;
    int32_t snap = 0;
    ReadStreamInt32(stream, spacing);
    ReadStreamInt32(stream, snap);
    if (!full) return;
    sheet.grid.spacing = spacing / 10.0;
    sheet.grid.snap = snap;
  }

  // Two words and a last value that nothing uses, around the GRID and UNITS
  // options.
  void ReadGridOptions(CStream& stream) {
    uint16_t unused = 0;
    ReadStreamUInt16(stream, unused);
    ReadStreamUInt16(stream, unused);
    int32_t showGrid = 0;
    int32_t units = 0;
    int32_t last = 0;
    ReadStreamInt32(stream, showGrid);
    ReadStreamInt32(stream, units);
    ReadStreamInt32(stream, last);
    if (!full) return;
    sheet.options.ShowGrid = showGrid;
    sheet.options.Units = units;
  }

  CKestrolinDoc& sheet;
  bool full;
  CKestrolinDoc::ObjectList& out;
};

void ReportLoadError(CKestrolinDoc& sheet, std::wstring message) {
  if (sheet.owner == nullptr) return;
  message.resize(std::min(message.size(), kReportedMessageLength));
  sheet.owner->ReportError(platform::FormatW(L"Cannot load file.\r\n%s", message.c_str()));
}

}  // namespace

bool ReadLegacySheet(CKestrolinDoc& sheet, CStream& stream, bool full,
                     CKestrolinDoc::ObjectList& out, bool* failed) {
  const int start = stream.GetPosition();
  LegacyFileHeader header;
  if (!header.Read(stream) || !header.IsReadable()) {
    stream.Seek(start);
    CXMLReader reader(stream);
    return ReadSheetXml(sheet, reader, full, out, false, failed);
  }
  EndCheckedStream records(stream);
  std::wstring error;
  try {
    RecordReader(sheet, full, out).ReadRecords(records);
  } catch (const CArchiveException& raised) {
    error = platform::Utf8ToWideLenient(raised.what());
  } catch (const std::bad_alloc&) {
    error = L"out of memory";
  }
  if (!error.empty()) {
    ReportLoadError(sheet, error);
    if (failed != nullptr) *failed = true;
  }
  return !out.empty();
}

bool CKestrolinDoc::ReadBinaryFile(CStream& stream, bool* failed) {
  ObjectList read;
  bool error = false;
  const bool gotObjects = ReadLegacySheet(*this, stream, true, read, &error);
  return TakeLoadedObjects(read, gotObjects, error, failed);
}
