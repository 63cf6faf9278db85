// A 20 MB design of repeated cells (placed LCDs with their fields, wires,
// junctions, labels, rectangles, notes and texts) saved the way the editor
// saves it and opened again the way the editor opens it, with
// `xmllint --stream` timed on the same file in the same run.
// Goals: opening within 2x xmllint's time, the peak memory of opening it
// (measured in a fresh process) within 4x the file's size.
// A design whose sheet name is 64 MB long, a line as long as the file, is
// opened and saved again in a fresh process. Goal: a peak within 5x the
// file's size, which is the name held once as program text (4 bytes a
// character) and room for the file's bytes.
// A design holding a text of 64 MB on its sheet, running right from the
// page's left, left from its right or down from its top, is opened and its
// sheet painted onto an A4 page in a fresh process. Goal: a peak within 8x
// the file's size: the text read, and the little of it the page shows laid
// out. The same for a note of 64 MB in a box on the page.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_checks.h"
#include "bench/external_program.h"
#include "bench/generated_design.h"
#include "bench/temporary_file.h"
#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "platform/text_convert.h"
#include "schematic/cairo_canvas.h"
#include "schematic/context.h"
#include "schematic/draw_note_text.h"
#include "schematic/draw_text.h"
#include "schematic/drawing_object.h"

namespace {

constexpr size_t kTargetBytes = 20u << 20;
// The option with which the program, started again, opens a design and
// prints the peak memory that took.
constexpr const char* kPeakOption = "--peak-of-opening";
// The same for opening a design and saving it to a second file.
constexpr const char* kRoundTripPeakOption = "--peak-of-round-trip";
constexpr size_t kLongNameChars = 64u << 20;
// The same for opening a design and painting its sheet.
constexpr const char* kPaintPeakOption = "--peak-of-painting";
// An A4 page in landscape at one device pixel a unit.
constexpr int32_t kPageWidth = 1485;
constexpr int32_t kPageHeight = 1050;

// The design and its file, made once.
struct DesignFile {
  DesignFile() : file(".dsn") {
    const int probeCells = 200;
    {
      const bench::TemporaryFile probe(".dsn");
      const auto small = bench::GenerateDesign(probeCells);
      if (!small || !bench::SaveDesign(*small, probe.path())) return;
      cells = static_cast<int>(kTargetBytes / (bench::FileSize(probe.path()) / probeCells)) + 1;
    }
    design = bench::GenerateDesign(cells);
    if (design && bench::SaveDesign(*design, file.path())) size = bench::FileSize(file.path());
  }

  bench::TemporaryFile file;
  int cells = 0;
  size_t size = 0;
  std::unique_ptr<CKestrolinMultiDoc> design;
};

const DesignFile& TheDesignFile() {
  static const DesignFile file;
  return file;
}

// A design of one cell whose sheet name is kLongNameChars long.
struct LongNameFile {
  LongNameFile() : file(".dsn") {
    const auto design = bench::GenerateDesign(1);
    if (!design) return;
    design->sheets.front()->name.assign(kLongNameChars, L'N');
    if (bench::SaveDesign(*design, file.path())) size = bench::FileSize(file.path());
  }

  bench::TemporaryFile file;
  size_t size = 0;
};

// A design of one cell whose sheet also holds a text of kLongNameChars
// characters, starting on the page and running far past it in `direction`.
struct LongTextFile {
  LongTextFile(int32_t direction, Point start) : file(".dsn") {
    const auto design = bench::GenerateDesign(1);
    if (!design) return;
    CKestrolinDoc& sheet = *design->sheets.front();
    auto text = std::make_unique<CDrawText>(&sheet, CDrawText::kText);
    text->point1 = start;
    text->direction = static_cast<uint8_t>(direction);
    text->text.assign(kLongNameChars, L'T');
    text->awaitingFirstClick = false;
    sheet.objects.push_back(std::move(text));
    if (bench::SaveDesign(*design, file.path())) size = bench::FileSize(file.path());
  }

  bench::TemporaryFile file;
  size_t size = 0;
};

bool Open(const std::string& path) {
  CKestrolinMultiDoc design;
  const bool opened = design.OnOpenDocument(platform::Utf8ToWide(path));
  benchmark::DoNotOptimize(design.sheets);
  return opened;
}

void BM_WriteDesign(benchmark::State& state) {
  const DesignFile& file = TheDesignFile();
  if (file.size == 0) return state.SkipWithError("the design was not made");
  const bench::TemporaryFile written(".dsn");
  for (auto _ : state) {
    if (!bench::SaveDesign(*file.design, written.path())) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size));
}
BENCHMARK(BM_WriteDesign)->Unit(benchmark::kMillisecond);

void BM_ReadDesign(benchmark::State& state) {
  const DesignFile& file = TheDesignFile();
  if (file.size == 0) return state.SkipWithError("the design was not made");
  const std::wstring path = platform::Utf8ToWide(file.file.path());
  for (auto _ : state) {
    auto design = std::make_unique<CKestrolinMultiDoc>();
    if (!design->OnOpenDocument(path)) state.SkipWithError("open failed");
    // Closing the design is not reading it.
    state.PauseTiming();
    design.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size));
  state.counters["MB"] = static_cast<double>(file.size) / (1 << 20);
  state.counters["objects"] = file.cells * bench::kObjectsPerCell;
}
BENCHMARK(BM_ReadDesign)->Unit(benchmark::kMillisecond);

void BM_XmllintStream(benchmark::State& state) {
  const DesignFile& file = TheDesignFile();
  if (file.size == 0) return state.SkipWithError("the design was not made");
  bench::TimeXmllintStream(state, file.file.path(), file.size);
}
BENCHMARK(BM_XmllintStream)->Unit(benchmark::kMillisecond)->UseManualTime();

// The figure the program prints when started again with `args` (after its
// own path): the peak memory of what it did there.
double PeakOfRun(benchmark::State& state, std::vector<std::string> args) {
  const bench::TemporaryFile out(".txt");
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) {
    state.SkipWithError("the program's own path is unknown");
    return 0;
  }
  args.insert(args.begin(), self);
  if (bench::RunProgram(args, out.path()) != 0) {
    state.SkipWithError("the measuring process failed");
    return 0;
  }
  double peak = 0;
  std::FILE* in = std::fopen(out.path().c_str(), "r");
  if (in == nullptr || std::fscanf(in, "%lf", &peak) != 1) state.SkipWithError("no figure");
  if (in != nullptr) std::fclose(in);
  return peak;
}

// The peak memory of opening the design, in a process of its own started
// for it: its peak resident size after opening less the one before.
void BM_ReadDesignPeakMemory(benchmark::State& state) {
  const DesignFile& file = TheDesignFile();
  if (file.size == 0) return state.SkipWithError("the design was not made");
  double peak = 0;
  for (auto _ : state) peak = PeakOfRun(state, {kPeakOption, file.file.path()});
  state.counters["peak_MB"] = peak / (1 << 20);
  state.counters["file_MB"] = static_cast<double>(file.size) / (1 << 20);
}
BENCHMARK(BM_ReadDesignPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LongNameRoundTripPeakMemory(benchmark::State& state) {
  const LongNameFile file;
  if (file.size == 0) return state.SkipWithError("the design was not made");
  const bench::TemporaryFile saved(".dsn");
  double peak = 0;
  for (auto _ : state)
    peak = PeakOfRun(state, {kRoundTripPeakOption, file.file.path(), saved.path()});
  if (bench::FileSize(saved.path()) != file.size) state.SkipWithError("saved otherwise");
  state.counters["peak_MB"] = peak / (1 << 20);
  state.counters["file_MB"] = static_cast<double>(file.size) / (1 << 20);
}
BENCHMARK(BM_LongNameRoundTripPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// A design of one cell whose sheet also holds a note of kLongNameChars
// characters, words and lines, in a box on the page.
struct LongNoteFile {
  LongNoteFile() : file(".dsn") {
    const auto design = bench::GenerateDesign(1);
    if (!design) return;
    CKestrolinDoc& sheet = *design->sheets.front();
    auto note = std::make_unique<CDrawNoteText>(&sheet, CDrawNoteText::kNote);
    note->point1 = {100, 100};
    note->point2 = {1300, 900};
    const std::wstring line = L"A note of many lines, each of some words 一些字\r\n";
    while (note->text.size() < kLongNameChars) note->text += line;
    note->awaitingFirstClick = false;
    sheet.objects.push_back(std::move(note));
    if (bench::SaveDesign(*design, file.path())) size = bench::FileSize(file.path());
  }

  bench::TemporaryFile file;
  size_t size = 0;
};

template <typename File>
void PaintPeakMemory(benchmark::State& state, const File& file) {
  if (file.size == 0) return state.SkipWithError("the design was not made");
  double peak = 0;
  for (auto _ : state) peak = PeakOfRun(state, {kPaintPeakOption, file.file.path()});
  state.counters["peak_MB"] = peak / (1 << 20);
  state.counters["file_MB"] = static_cast<double>(file.size) / (1 << 20);
}

void BM_LongTextPaintPeakMemory(benchmark::State& state) {
  PaintPeakMemory(state, LongTextFile(DirectionRight, {100, 500}));
}
BENCHMARK(BM_LongTextPaintPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LongLeftwardTextPaintPeakMemory(benchmark::State& state) {
  PaintPeakMemory(state, LongTextFile(DirectionLeft, {1300, 500}));
}
BENCHMARK(BM_LongLeftwardTextPaintPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LongDownwardTextPaintPeakMemory(benchmark::State& state) {
  PaintPeakMemory(state, LongTextFile(DirectionDown, {700, 100}));
}
BENCHMARK(BM_LongDownwardTextPaintPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LongNotePaintPeakMemory(benchmark::State& state) { PaintPeakMemory(state, LongNoteFile()); }
BENCHMARK(BM_LongNotePaintPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// The process's peak resident size (VmHWM); unlike getrusage's, it starts
// afresh with the program, not with the process that started it.
long PeakResidentBytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 0;
  char line[256];
  long kilobytes = 0;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1) break;
  }
  std::fclose(status);
  return kilobytes * 1024L;
}

int PrintPeakOfOpening(const char* path) {
  const long before = PeakResidentBytes();
  if (!Open(path)) return 1;
  std::printf("%ld\n", PeakResidentBytes() - before);
  return 0;
}

int PrintPeakOfRoundTrip(const char* path, const char* out) {
  const long before = PeakResidentBytes();
  CKestrolinMultiDoc design;
  if (!design.OnOpenDocument(platform::Utf8ToWide(path)) ||
      !design.DoSave(platform::Utf8ToWide(out), false))
    return 1;
  std::printf("%ld\n", PeakResidentBytes() - before);
  return 0;
}

int PrintPeakOfPainting(const char* path) {
  const long before = PeakResidentBytes();
  CKestrolinMultiDoc design;
  if (!design.OnOpenDocument(platform::Utf8ToWide(path))) return 1;
  CKestrolinDoc& sheet = *design.GetSheet(0);
  const auto canvas = CairoCanvas::CreateImage(kPageWidth, kPageHeight);
  {
    CContext context(canvas.get(), ViewTransform{}, nullptr);
    for (const auto& object : sheet.objects) object->Draw(context, kDrawNormal, 0xFFFF, 1);
  }
  canvas->Flush();
  std::printf("%ld\n", PeakResidentBytes() - before);
  return 0;
}

const bench::Check kReadTime("design read against xmllint --stream", [](const bench::Results& r) {
  if (!r.Has("BM_ReadDesign") || !r.Has("BM_XmllintStream/manual_time")) return bench::NotRun();
  return bench::AtMost(r.Seconds("BM_ReadDesign") / r.Seconds("BM_XmllintStream/manual_time"), 2,
                       "x");
});

const bench::Check kReadMemory("peak memory of opening against the file size",
                               [](const bench::Results& r) {
                                 const std::string run = "BM_ReadDesignPeakMemory/iterations:1";
                                 if (!r.Has(run)) return bench::NotRun();
                                 return bench::AtMost(
                                     r.Counter(run, "peak_MB") / r.Counter(run, "file_MB"), 4, "x");
                               });

const bench::Check kLongNameMemory(
    "peak memory of opening and saving a 64 MB name against the file size",
    [](const bench::Results& r) {
      const std::string run = "BM_LongNameRoundTripPeakMemory/iterations:1";
      if (!r.Has(run)) return bench::NotRun();
      return bench::AtMost(r.Counter(run, "peak_MB") / r.Counter(run, "file_MB"), 5, "x");
    });

// The check of the peak of painting a long text by the benchmark `name`.
std::function<bench::Verdict(const bench::Results&)> PaintPeakCheck(std::string name) {
  return [run = name + "/iterations:1"](const bench::Results& r) {
    if (!r.Has(run)) return bench::NotRun();
    return bench::AtMost(r.Counter(run, "peak_MB") / r.Counter(run, "file_MB"), 8, "x");
  };
}

const bench::Check kLongTextMemory("peak memory of opening and painting a 64 MB text against the file size",
                                   PaintPeakCheck("BM_LongTextPaintPeakMemory"));
const bench::Check kLongLeftwardTextMemory(
    "peak memory of opening and painting a 64 MB text running left against the file size",
    PaintPeakCheck("BM_LongLeftwardTextPaintPeakMemory"));
const bench::Check kLongDownwardTextMemory(
    "peak memory of opening and painting a 64 MB text running down against the file size",
    PaintPeakCheck("BM_LongDownwardTextPaintPeakMemory"));
const bench::Check kLongNoteMemory("peak memory of opening and painting a 64 MB note against the file size",
                                   PaintPeakCheck("BM_LongNotePaintPeakMemory"));

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == kPeakOption) return PrintPeakOfOpening(argv[2]);
  if (argc == 3 && std::string(argv[1]) == kPaintPeakOption) return PrintPeakOfPainting(argv[2]);
  if (argc == 4 && std::string(argv[1]) == kRoundTripPeakOption)
    return PrintPeakOfRoundTrip(argv[2], argv[3]);
  return bench::RunBenchmarks(argc, argv);
}
