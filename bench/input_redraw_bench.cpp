// Full redraws of the motor and switch models through the host: the real
// model library takes one record, draws its whole symbol, and the view
// paints that frame into an image surface. Goal: under 5 ms a redraw.
//   - the bank of 18 switches: its body and 16 output cells;
//   - the four-coil stepper: body, face, two markers and the angle text.
#include <string>

#include "bench/bench_checks.h"
#include "bench/running_model.h"

namespace {

// Each redraw follows one state of the 18 switches played.
void BM_ToggleBankWideRedrawAndPaint(benchmark::State& state) {
  RunningModel bank("toggle_bank_wide.bench", "ToggleBankWide.so", [](BenchFixture&) {});
  int64_t switches = 0;
  bank.Redraw(
      state,
      [&] {
        return PRODATA{0, 1, 0, switches++ & 0x3FFFF, nullptr};
      },
      400, 200);
}
BENCHMARK(BM_ToggleBankWideRedrawAndPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Each redraw follows one half-step on.
void BM_StepperRedrawAndPaint(benchmark::State& state) {
  RunningModel stepper("stepper_drive_a.bench", "StepperDriveA.so", [](BenchFixture&) {});
  const int64_t half_steps[] = {1, 3, 2, 6, 4, 12, 8, 9};
  int64_t step = 0;
  stepper.Redraw(
      state,
      [&] {
        return PRODATA{0, 1, 0, half_steps[step++ % 8], nullptr};
      },
      200, 300);
}
BENCHMARK(BM_StepperRedrawAndPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A full redraw painted into the image, under 5 ms.
const bench::Check kBank("18-switch bank redraw and paint",
                         bench::AtMostMs("BM_ToggleBankWideRedrawAndPaint/1", 5));
const bench::Check kStepper("stepper redraw and paint", bench::AtMostMs("BM_StepperRedrawAndPaint/1", 5));

}  // namespace

KESTROLIN_BENCH_MAIN()
