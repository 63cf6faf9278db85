// Writes a 20 MB design-like document of nested elements with CXMLWriter,
// reads it back from a file with CXMLReader, and times `xmllint --stream` on
// the same file. Goals: reading and writing each within 3x of xmllint's
// time.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_checks.h"
#include "bench/external_program.h"
#include "bench/temporary_file.h"
#include "document/archive.h"
#include "document/stream_file.h"
#include "document/stream_memory.h"
#include "document/xml_reader.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"
#include "platform/format.h"

namespace {

// 20u << 20 is 20 * 1,048,576 = 20,971,520 bytes. The Document constructor divides it by the size
// of a one-sheet document, so this is an aim and not an exact file size.
constexpr size_t kTargetBytes = 20u << 20;
// Objects per sheet; a sheet's objects make about 100 kB.
constexpr int kObjectsPerSheet = 400;

// The index i alone fixes an object's kind, place and content, so equal indices give equal output.
// The kind cycles with i % 4, and i / 1000 is an integer division that gives the row: i = 1001 has
// x = 1, y = 1 and becomes a SYMBOL at "0.20000,0.20000".
void WriteObject(CXMLWriter& writer, int i) {
  const double x = i % 1000, y = i / 1000;
  switch (i % 4) {
    case 0:
      writer.OpenTag(L"WIRE");
      writer.AddAttribute(L"a", platform::FormatW(L"%.5f,%.5f", x / 5, y / 5));
      writer.AddAttribute(L"b", platform::FormatW(L"%.5f,%.5f", (x + 40) / 5, y / 5));
      WriteXmlShortAttribute(writer, L"style", 1);
      writer.CloseTag();
      break;
    case 1:
      writer.OpenTag(L"SYMBOL");
      writer.AddAttribute(L"pos", platform::FormatW(L"%.5f,%.5f", x / 5, y / 5));
      // The name holds markup characters, so it passes through Escape and the cost of escaping is
      // part of the measured write.
      writer.AddAttribute(L"name", CXMLWriter::Escape(L"R<1> & 'load'"));
      for (int f = 0; f < 3; ++f) {
        writer.OpenTag(L"FIELD");
        WriteXmlTypeAttribute(writer, f);
        writer.AddEscapedText(platform::FormatW(L"value %d of %d", f, i));
        writer.CloseTag();
      }
      writer.OpenTag(L"PINDATA");
      for (int p = 1; p <= 2; ++p) WriteXmlIntElement(writer, L"PIN", p);
      writer.CloseTag();
      writer.CloseTag();
      break;
    case 2:
      writer.OpenTag(L"TEXT");
      WriteXmlColorAttribute(writer, L"color", 0x00FF8000);
      writer.AddText(L"仿真 text on a sheet");
      writer.CloseTag();
      break;
    default: {
      unsigned char payload[90];
      // The cast keeps the low 8 bits: for i = 3 and b = 89 the product 267 becomes 11. This
      // branch sees only odd i, so the 90 bytes of a payload all differ.
      for (size_t b = 0; b < sizeof payload; ++b) payload[b] = static_cast<unsigned char>(b * i);
      writer.OpenTag(L"IMAGE");
      writer.WriteBinary(payload, sizeof payload);
      writer.CloseTag();
    }
  }
}

// Object numbers run on across sheets: with 400 objects per sheet, s = 2 writes objects 800 to
// 1199. The output depends only on `sheets`, which lets BM_XmlWrite report the stored document's
// size for the documents it writes itself.
void WriteDocument(CStream& stream, int sheets) {
  CXMLWriter writer(stream);
  writer.WriteRaw(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
  writer.OpenTag(L"Kestrolin");
  for (int s = 0; s < sheets; ++s) {
    writer.OpenTag(L"SHEET");
    writer.AddAttribute(L"name", platform::FormatW(L"Sheet %d", s + 1));
    for (int i = 0; i < kObjectsPerSheet; ++i) WriteObject(writer, s * kObjectsPerSheet + i);
    writer.CloseTag();
  }
  writer.CloseTag();
}

// Reads every element below the one just read: attributes, texts, payloads.
size_t Walk(CXMLReader& reader) {
  // The count starts with the element the caller has just read, then adds each child's own count.
  // A SYMBOL from WriteObject gives 1 + 3 FIELD + 1 PINDATA + 2 PIN = 7. UUENCODE payloads are
  // decoded but not counted.
  size_t seen = 1;
  reader.EnterElement();
  std::wstring name;
  for (;;) {
    reader.SkipElement();
    // Emptied before each tag, so that text gathered so far is not carried over to the next child.
    reader.text.clear();
    if (!reader.ReadTag(name)) break;
    double x = 0, y = 0;
    // Tried on every element although WriteObject puts "pos" only on symbols, so the read time
    // includes the lookups that find nothing. The point itself is dropped.
    ReadPointAttribute(reader, L"pos", x, y);
    if (name == L"UUENCODE")
      benchmark::DoNotOptimize(reader.ReadBinary(0));
    else
      seen += Walk(reader);
  }
  reader.LeaveElement();
  return seen;
}

// The document and its file, made once.
struct Document {
  // A one-sheet probe gives the bytes per sheet, from which the sheet count follows: at 100,000
  // bytes the division gives 209, and the added 1 makes 210 sheets. `size` becomes non-zero only
  // after a complete write, so the benchmarks can use it as their success test.
  Document() : file(".xml") {
    CStreamMemory probe;
    WriteDocument(probe, 1);
    sheets = static_cast<int>(kTargetBytes / probe.GetBuffer().size()) + 1;
    CStreamMemory stream;
    WriteDocument(stream, sheets);
    std::FILE* out = file.path().empty() ? nullptr : std::fopen(file.path().c_str(), "wb");
    if (out == nullptr) return;
    const std::vector<uint8_t>& bytes = stream.GetBuffer();
    if (std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size()) size = bytes.size();
    // fclose writes out what stdio still buffers, so a full disk may show only here; the size is
    // then taken back to 0.
    if (std::fclose(out) != 0) size = 0;
  }

  bench::TemporaryFile file;
  int sheets = 0;
  // 0 when the file could not be written.
  size_t size = 0;
};

// Built on the first call and then shared. The benchmarks call this before their timing loop, so
// generating the document is not part of a measured time.
const Document& TheDocument() {
  static const Document document;
  return document;
}

void BM_XmlWrite(benchmark::State& state) {
  const Document& document = TheDocument();
  if (document.size == 0) return state.SkipWithError("the temporary file was not written");
  for (auto _ : state) {
    // A new stream in each iteration keeps the documents from piling up and puts the growth of the
    // buffer into the measured time.
    CStreamMemory stream;
    WriteDocument(stream, document.sheets);
    benchmark::DoNotOptimize(stream.GetBuffer().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size));
}

void BM_XmlRead(benchmark::State& state) {
  const Document& document = TheDocument();
  if (document.size == 0) return state.SkipWithError("the temporary file was not written");
  for (auto _ : state) {
    // Opened anew in each iteration so that reading starts at offset 0. CArchive only borrows the
    // descriptor, so the loop has to close it.
    const int fd = open(document.file.path().c_str(), O_RDONLY);
    CStreamFile stream(std::make_unique<CArchive>(fd, CArchive::load));
    CXMLReader reader(stream);
    std::wstring name;
    size_t elements = 0;
    while (reader.ReadTag(name)) elements += Walk(reader);
    benchmark::DoNotOptimize(elements);
    close(fd);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size));
}

void BM_XmllintStream(benchmark::State& state) {
  const Document& document = TheDocument();
  bench::TimeXmllintStream(state, document.file.path(), document.size);
}

BENCHMARK(BM_XmlWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlRead)->Unit(benchmark::kMillisecond);
// Manual timing makes the library append "/manual_time" to the run's name; the checks below look
// the result up under that full name.
BENCHMARK(BM_XmllintStream)->Unit(benchmark::kMillisecond)->UseManualTime();

double AgainstXmllint(const bench::Results& results, const char* run) {
  return results.Seconds(run) / results.Seconds("BM_XmllintStream/manual_time");
}

// When a filter leaves out either run there is no ratio to form, and the check reports NotRun
// instead of a failure.
const bench::Check kReadRatio("XML read against xmllint --stream", [](const bench::Results& r) {
  if (!r.Has("BM_XmlRead") || !r.Has("BM_XmllintStream/manual_time")) return bench::NotRun();
  return bench::AtMost(AgainstXmllint(r, "BM_XmlRead"), 3, "x");
});

const bench::Check kWriteRatio("XML write against xmllint --stream", [](const bench::Results& r) {
  if (!r.Has("BM_XmlWrite") || !r.Has("BM_XmllintStream/manual_time")) return bench::NotRun();
  return bench::AtMost(AgainstXmllint(r, "BM_XmlWrite"), 3, "x");
});

}  // namespace

KESTROLIN_BENCH_MAIN()
