// The instrument panels: a full redraw of the PWM generator's keypad panel
// through the host into an image after each key (goal: under 5 ms), and
// the number entry alone, keys per second.
#include <string>

#include "bench/bench_checks.h"
#include "bench/running_model.h"
#include "models/common/panel_entry.h"

namespace {

// range(0): 1 the frame is painted into an image, 0 the model's redraw
// alone. Each iteration a click on up or down steps the frequency and the
// panel redraws its keys, marks, labels and values.
void BM_KeypadPanelRedraw(benchmark::State& state) {
  RunningModel panel("duty_wave_board_a.bench", "DutyWaveBoardA.so", [](BenchFixture&) {});
  if (panel.model == nullptr) {
    state.SkipWithError("the model library did not load");
    return;
  }
  const auto canvas = CairoCanvas::CreateImage(400, 200);
  ViewTransform transform;
  CContext context(canvas.get(), transform, nullptr);
  const double up[2] = {-40, -135};
  const double down[2] = {-40, -95};
  int click = 0;
  for (auto _ : state) {
    panel.model->OnInput(0, click++ % 2 == 0 ? up : down, MK_LBUTTON | ONINPUT_LBUTTONDOWN);
    panel.model->Refresh(0);
    if (state.range(0) == 1) {
      panel.component->Draw(context, kDrawNormal, 0xFFFF, Running);
      canvas->Flush();
    }
  }
}
BENCHMARK(BM_KeypadPanelRedraw)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Typing a frequency with a unit and enter, then a signed entry.
void BM_PanelEntryKeys(benchmark::State& state) {
  static constexpr double kSteps[] = {0.1, 1, 10, 100, 1000, 10000};
  models::PanelEntry entry({models::kKeypadEntryKeys, 0.001, 1e8, {100000, 100000, 0}, 1000,
                            kSteps, 6});
  const int32_t keys[] = {1010, 1020, 1050, 1120, 1180, 1160, 1030, 1100, 1050, 1180};
  for (auto _ : state) {
    for (int32_t key : keys) benchmark::DoNotOptimize(entry.EnterKey(key));
    entry.frequency = 1000;
  }
  state.counters["keys/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * std::size(keys)), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PanelEntryKeys);

const bench::Check kRedraw("keypad panel redraw and paint", [](const bench::Results& r) {
  if (!r.Has("BM_KeypadPanelRedraw/1")) return bench::NotRun();
  return bench::AtMost(r.Seconds("BM_KeypadPanelRedraw/1") * 1e3, 5, "ms");
});

}  // namespace

KESTROLIN_BENCH_MAIN()
