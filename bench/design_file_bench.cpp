// Writes a design of 50,000 objects (rectangles, ellipses and notes on two
// sheets) to a file the way the editor saves it, and opens it again.
// Goal: each under 500 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "platform/text_convert.h"
#include "schematic/draw_note_text.h"
#include "schematic/draw_square.h"
#include "schematic/object_kinds.h"

namespace {

constexpr int kObjects = 50000;
constexpr int kSheets = 2;

std::unique_ptr<CDrawingObject> MakeObject(CKestrolinDoc& sheet, int i) {
  std::unique_ptr<CDrawingObject> object;
  if (i % 10 == 9) {
    auto note = std::make_unique<CDrawNoteText>(&sheet, object_kinds::kNoteText.typeCode);
    note->text = L"Note " + std::to_wstring(i);
    object = std::move(note);
  } else {
    const int32_t kind = i % 2 == 0 ? object_kinds::kRectangle.typeCode
                                    : object_kinds::kEllipse.typeCode;
    object = std::make_unique<CDrawSquare>(&sheet, kind);
  }
  const double x = (i % 250) * 20;
  const double y = (i / 250) * 20;
  object->point1 = {x, y};
  object->point2 = {x + 15, y + 10};
  object->awaitingFirstClick = false;
  return object;
}

std::unique_ptr<CKestrolinMultiDoc> MakeDesign() {
  auto design = std::make_unique<CKestrolinMultiDoc>();
  for (int s = 0; s < kSheets; ++s) {
    design->sheets.push_back(std::make_unique<CKestrolinDoc>(design.get()));
    CKestrolinDoc& sheet = *design->sheets.back();
    for (int i = s; i < kObjects; i += kSheets) sheet.objects.push_back(MakeObject(sheet, i));
  }
  return design;
}

std::string TemporaryFile() {
  char pattern[] = "/tmp/kestrolin-bench-XXXXXX";
  const int fd = ::mkstemp(pattern);
  ::close(fd);
  return std::string(pattern) + ".dsn";
}

void BM_WriteDesign(benchmark::State& state) {
  const auto design = MakeDesign();
  const std::string file = TemporaryFile();
  for (auto _ : state) {
    if (!design->DoSave(platform::Utf8ToWide(file), false)) state.SkipWithError("save failed");
  }
  std::remove(file.c_str());
}
BENCHMARK(BM_WriteDesign)->Unit(benchmark::kMillisecond);

void BM_ReadDesign(benchmark::State& state) {
  const std::string file = TemporaryFile();
  MakeDesign()->DoSave(platform::Utf8ToWide(file), false);
  for (auto _ : state) {
    CKestrolinMultiDoc design;
    if (!design.OnOpenDocument(platform::Utf8ToWide(file))) state.SkipWithError("open failed");
    benchmark::DoNotOptimize(design.sheets);
  }
  std::remove(file.c_str());
}
BENCHMARK(BM_ReadDesign)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
