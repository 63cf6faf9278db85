// Full redraws of the largest LED and VFD panels through the host: the real
// model library takes one record, draws its body and every dot or segment,
// lit or dark, and the view paints that frame into an image surface. Goal:
// under 5 ms a redraw.
//   - the 24 x 16 HT1632C matrix: 384 dots;
//   - the six-digit VFD: 90 segment groups;
//   - the eight shift-register digits: 64 segment groups;
//   - the scanned 8 x 8 matrix: 64 dots, drawn once a scan cycle;
//   - the sixteen-segment digit: 17 segment groups.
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

// Eight digits on shift registers; each redraw follows a latched word.
void BM_ShiftChainRedrawAndPaint(benchmark::State& state) {
  RunningModel chain("shift_chain_digits.bench", "ShiftChainDigits.so", [](BenchFixture& fixture) {
    fixture.fields[4].value = L"8X1";
    fixture.samples.clear();
  });
  uint64_t word = 0;
  chain.Redraw(
      state,
      [&] { return PRODATA{0, 1, 0, static_cast<INT64>(0x0123456789ABCDEFull * ++word), nullptr}; },
      800, 250);
}
BENCHMARK(BM_ShiftChainRedrawAndPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The 8 x 8 matrix scanned column by column: a redraw every ninth word,
// at the end of each cycle.
void BM_ScannedDotGridRedrawAndPaint(benchmark::State& state) {
  RunningModel grid("scanned_dot_grid.bench", "ScannedDotGrid.so", [](BenchFixture& fixture) {
    fixture.fields[4].value = L"8X8";
    fixture.samples.clear();
  });
  int64_t word = 0;
  grid.Redraw(state, [&] {
    const int64_t column = word++ % 9 % 8;
    return PRODATA{0, 1, 0, (0xFF & ~(int64_t{1} << column)) << 8 | (word * 37 & 0xFF), nullptr};
  });
}
BENCHMARK(BM_ScannedDotGridRedrawAndPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// One sixteen-segment digit; each redraw follows a new word.
void BM_SixteenSegRedrawAndPaint(benchmark::State& state) {
  RunningModel digit("sixteen_seg_digit.bench", "SixteenSegDigit.so", [](BenchFixture&) {});
  int64_t word = 0;
  digit.Redraw(state, [&] { return PRODATA{0, 1, 0, ++word * 0x2F1D & 0x1FFFF, nullptr}; });
}
BENCHMARK(BM_SixteenSegRedrawAndPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A full redraw painted into the image, under 5 ms.
const bench::Check kMatrix("24 x 16 matrix redraw and paint",
                           bench::AtMostMs("BM_Ht1632MatrixRedrawAndPaint/1", 5));
const bench::Check kVfd("six-digit VFD redraw and paint", bench::AtMostMs("BM_VfdRedrawAndPaint/1", 5));
const bench::Check kShiftChain("eight shift-register digits redraw and paint",
                               bench::AtMostMs("BM_ShiftChainRedrawAndPaint/1", 5));
const bench::Check kScannedGrid("scanned 8 x 8 matrix redraw and paint",
                                bench::AtMostMs("BM_ScannedDotGridRedrawAndPaint/1", 5));
const bench::Check kSixteenSeg("sixteen-segment digit redraw and paint",
                               bench::AtMostMs("BM_SixteenSegRedrawAndPaint/1", 5));

}  // namespace

KESTROLIN_BENCH_MAIN()
