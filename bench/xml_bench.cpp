// Writes a 20 MB design-like document of nested elements with CXMLWriter,
// reads it back from a file with CXMLReader, and times `xmllint --stream` on
// the same file. Goal: reading within 3x of xmllint's time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "document/archive.h"
#include "document/stream_file.h"
#include "document/stream_memory.h"
#include "document/xml_reader.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"
#include "platform/format.h"

namespace {

constexpr size_t kTargetBytes = 20u << 20;
// Objects per sheet; a sheet's objects make about 100 kB.
constexpr int kObjectsPerSheet = 400;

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
      writer.AddAttribute(L"name", CXMLWriter::Escape(L"R<1> & 'load'"));
      for (int f = 0; f < 3; ++f) {
        writer.OpenTag(L"FIELD");
        WriteXmlTypeAttribute(writer, f);
        writer.AddText(CXMLWriter::Escape(platform::FormatW(L"value %d of %d", f, i)));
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
      for (size_t b = 0; b < sizeof payload; ++b) payload[b] = static_cast<unsigned char>(b * i);
      writer.OpenTag(L"IMAGE");
      writer.WriteBinary(payload, sizeof payload);
      writer.CloseTag();
    }
  }
}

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
  size_t seen = 1;
  reader.EnterElement();
  std::wstring name;
  for (;;) {
    reader.SkipElement();
    reader.text.clear();
    if (!reader.ReadTag(name)) break;
    double x = 0, y = 0;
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
  Document() {
    CStreamMemory probe;
    WriteDocument(probe, 1);
    sheets = static_cast<int>(kTargetBytes / probe.GetBuffer().size()) + 1;
    CStreamMemory stream;
    WriteDocument(stream, sheets);
    size = stream.GetBuffer().size();
    path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
           "/kestrolin-xml-bench-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0 || write(fd, stream.GetBuffer().data(), size) != static_cast<ssize_t>(size)) {
      std::perror("xml_bench: temporary file");
      std::exit(1);
    }
    close(fd);
  }
  ~Document() { unlink(path.c_str()); }

  int sheets = 0;
  size_t size = 0;
  std::string path;
};

const Document& TheDocument() {
  static const Document document;
  return document;
}

void BM_XmlWrite(benchmark::State& state) {
  const Document& document = TheDocument();
  for (auto _ : state) {
    CStreamMemory stream;
    WriteDocument(stream, document.sheets);
    benchmark::DoNotOptimize(stream.GetBuffer().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size));
}

void BM_XmlRead(benchmark::State& state) {
  const Document& document = TheDocument();
  for (auto _ : state) {
    const int fd = open(document.path.c_str(), O_RDONLY);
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

// xmllint --stream --noout on the same file, output discarded.
void BM_XmllintStream(benchmark::State& state) {
  const Document& document = TheDocument();
  std::vector<std::string> args = {"xmllint", "--stream", "--noout", document.path};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    int status = 0;
    if (posix_spawnp(&pid, "xmllint", &actions, nullptr, argv.data(), environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("xmllint failed (libxml2-utils)");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  posix_spawn_file_actions_destroy(&actions);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size));
}

BENCHMARK(BM_XmlWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmllintStream)->Unit(benchmark::kMillisecond)->UseManualTime();

// The console report, plus the read time against xmllint's.
class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const double seconds = run.GetAdjustedRealTime();
      if (run.benchmark_name() == "BM_XmlRead") read_ = seconds;
      if (run.benchmark_name().rfind("BM_XmllintStream", 0) == 0) xmllint_ = seconds;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (read_ > 0 && xmllint_ > 0)
      std::printf("XML read of %.1f MB: %.2fx the time of xmllint --stream (goal: at most 3x)\n",
                  static_cast<double>(TheDocument().size) / (1 << 20), read_ / xmllint_);
  }

 private:
  double read_ = 0;
  double xmllint_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
