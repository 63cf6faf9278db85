// Full redraws of the largest LED and VFD panels through the host: the real
// model library takes one record, draws its body and every dot or segment,
// lit or dark, and the view paints that frame into an image surface. Goal:
// under 5 ms a redraw.
//   - the 24 x 16 HT1632C matrix: 384 dots;
//   - the six-digit VFD: 90 segment groups.
#include <string>

#include "bench/bench_checks.h"
#include "bench/running_model.h"

namespace {

// The matrix of the modelbench fixture set up as a master with all commons;
// each redraw follows one nibble written.
void BM_Ht1632MatrixRedrawAndPaint(benchmark::State& state) {
  RunningModel matrix("ht1632_matrix_a.bench", "Ht1632MatrixA.so", [](BenchFixture& fixture) {
    fixture.presets.clear();
    for (INT64 frame : {0x802, 0x806, 0x828, 0x858}) {
      fixture.presets.push_back({PRODATA{0, 1, 0, frame, nullptr}, L""});
    }
  });
  int64_t write = 0;
  matrix.Redraw(
      state,
      [&] {
        const int64_t address = write % 96;
        const int64_t nibble = write++ / 96 % 16;
        return PRODATA{0, 1, 0, 0x2800 | address << 4 | nibble, nullptr};
      },
      600, 400);
}
BENCHMARK(BM_Ht1632MatrixRedrawAndPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The VFD of the modelbench fixture, its display on; each redraw follows a
// byte written to its RAM.
void BM_VfdRedrawAndPaint(benchmark::State& state) {
  RunningModel vfd("pt6312_display.bench", "Pt6312Display.so", [](BenchFixture&) {});
  int64_t byte = 0;
  vfd.Redraw(state, [&] { return PRODATA{0, 1, 0, byte++ & 0xFF, nullptr}; }, 800, 250);
}
BENCHMARK(BM_VfdRedrawAndPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A full redraw painted into the image, under 5 ms.
bench::Verdict RedrawTime(const bench::Results& r, const std::string& run) {
  if (!r.Has(run)) return bench::NotRun();
  return bench::AtMost(r.Seconds(run) * 1e3, 5, "ms");
}

const bench::Check kMatrix("24 x 16 matrix redraw and paint", [](const bench::Results& r) {
  return RedrawTime(r, "BM_Ht1632MatrixRedrawAndPaint/1");
});
const bench::Check kVfd("six-digit VFD redraw and paint", [](const bench::Results& r) {
  return RedrawTime(r, "BM_VfdRedrawAndPaint/1");
});

}  // namespace

KESTROLIN_BENCH_MAIN()
