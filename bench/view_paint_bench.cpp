// Paints generated sheets of repeated cells (placed LCDs with their fields,
// wires, junctions, labels, rectangles, notes and texts) the way a
// schematic view paints them: into the program's back buffer through a
// drawing context, at zoom 1 in a 1600 x 1000 window.
//   BM_PaintWholeView: 5,000 objects, the cells laid over each other so
//     that all of them are in view, the whole window painted.
//   BM_PaintDamagedArea/N: a sheet of N objects at their real spacing, only
//     a 120 x 80 pixel area of the window painted, as when a window over it
//     goes away; BM_PaintDamagedAreaAfterEdit/N: the same after an edit
//     there (the area invalidated), which has the sheet's index file again
//     the objects drawn there.
// Goals: the whole view under 10 ms; the damaged area under 1 ms whatever
// the size of the sheet, after an edit too.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "bench/bench_checks.h"
#include "bench/generated_design.h"
#include "bench/view_painting.h"
#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "editor/view_back_buffer.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr int kWholeViewObjects = 5000;
// The damaged area, in window pixels: over a component, its pins and fields
// and the wires leaving it.
constexpr int kAreaX = 580;
constexpr int kAreaY = 340;
constexpr int kAreaWidth = 120;
constexpr int kAreaHeight = 80;
// The sizes of the sheets a damaged area is painted on, in objects.
constexpr std::array<int, 3> kSheetObjects = {5000, 20000, 80000};

void SheetSizes(benchmark::internal::Benchmark* benchmark) {
  for (const int objects : kSheetObjects) benchmark->Arg(objects);
}

void PaintArea(CViewBackBuffer& buffer, CKestrolinDoc& sheet, int x, int y, int width,
               int height) {
  bench::PaintArea(buffer, sheet, kWidth, kHeight, x, y, width, height);
}

void BM_PaintWholeView(benchmark::State& state) {
  bench::CellLayout layout;
  layout.pitchX = 75;
  layout.pitchY = 45;
  layout.columns = 20;
  const auto design = bench::GenerateDesign(kWholeViewObjects / bench::kObjectsPerCell, layout);
  if (!design) return state.SkipWithError("the component fixture did not open");
  CKestrolinDoc& sheet = *design->GetSheet(0);
  CViewBackBuffer buffer;
  for (auto _ : state) PaintArea(buffer, sheet, 0, 0, kWidth, kHeight);
  state.counters["objects"] = static_cast<double>(sheet.objects.size());
}
BENCHMARK(BM_PaintWholeView)->Unit(benchmark::kMillisecond);

// A sheet of about `objects` objects at their real spacing, the window
// showing a part of it in its middle; null when it was not made.
std::unique_ptr<CKestrolinMultiDoc> SheetInView(int64_t objects) {
  auto design = bench::GenerateDesign(static_cast<int>(objects) / bench::kObjectsPerCell);
  if (design) {
    design->GetSheet(0)->viewTransform.originX = 4000;
    design->GetSheet(0)->viewTransform.originY = 1000;
  }
  return design;
}

void BM_PaintDamagedArea(benchmark::State& state) {
  const auto design = SheetInView(state.range(0));
  if (!design) return state.SkipWithError("the component fixture did not open");
  CKestrolinDoc& sheet = *design->GetSheet(0);
  CViewBackBuffer buffer;
  for (auto _ : state) PaintArea(buffer, sheet, kAreaX, kAreaY, kAreaWidth, kAreaHeight);
  state.counters["objects"] = static_cast<double>(sheet.objects.size());
}
BENCHMARK(BM_PaintDamagedArea)->Apply(SheetSizes)->Unit(benchmark::kMicrosecond);

// The same after each edit there: the sheet's index files again the
// objects drawn in the area first.
void BM_PaintDamagedAreaAfterEdit(benchmark::State& state) {
  const auto design = SheetInView(state.range(0));
  if (!design) return state.SkipWithError("the component fixture did not open");
  CKestrolinDoc& sheet = *design->GetSheet(0);
  CViewBackBuffer buffer;
  for (auto _ : state) {
    sheet.InvalidateRect(4600, 1360, 4700, 1400, 0, 10, false);
    PaintArea(buffer, sheet, kAreaX, kAreaY, kAreaWidth, kAreaHeight);
  }
  state.counters["objects"] = static_cast<double>(sheet.objects.size());
}
BENCHMARK(BM_PaintDamagedAreaAfterEdit)->Apply(SheetSizes)->Unit(benchmark::kMicrosecond);

const bench::Check kWholeView("paint of 5,000 objects in view", [](const bench::Results& r) {
  if (!r.Has("BM_PaintWholeView")) return bench::NotRun();
  return bench::AtMost(r.Seconds("BM_PaintWholeView") * 1e3, 10, "ms");
});

// A check that `benchmark` paints the damaged area under 1 ms on every
// sheet, the largest included.
std::function<bench::Verdict(const bench::Results&)> UnderOneMsOnEverySheet(
    const std::string& benchmark) {
  return [benchmark](const bench::Results& r) {
    double slowest = 0;
    for (const int objects : kSheetObjects) {
      const std::string run = benchmark + "/" + std::to_string(objects);
      if (!r.Has(run)) return bench::NotRun();
      slowest = std::max(slowest, r.Seconds(run));
    }
    return bench::AtMost(slowest * 1e3, 1, "ms");
  };
}

const bench::Check kDamagedArea("paint of a damaged area, the largest sheet's",
                                UnderOneMsOnEverySheet("BM_PaintDamagedArea"));
const bench::Check kDamagedAreaAfterEdit(
    "paint of a damaged area after an edit, the largest sheet's",
    UnderOneMsOnEverySheet("BM_PaintDamagedAreaAfterEdit"));

}  // namespace

KESTROLIN_BENCH_MAIN()
