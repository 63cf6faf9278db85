// The host's cost of a drawing model's step: the model pops one pre-set row
// and then draws a frame of 4,000 cell groups (one rectangle each), the way
// a dot-matrix panel does. Goals: under 1 us of host time per DrawGroup and
// under 0.2 us per PopProData.
#include <memory>

#include "bench/bench_checks.h"
#include "document/kestrolin_doc.h"
#include "schematic/draw_method.h"
#include "simulation/host_services.h"
#include "tests/simulation/group_model/group_model.h"
#include "tools/modelbench/bench_fixture.h"

namespace {

constexpr int kGroupsPerFrame = 4000;

// A panel of a body (group 0) and a filled cell (group 1).
BenchFixture PanelFixture(int cells) {
  BenchFixture fixture;
  CComponentField count;
  count.id = 100;
  count.pt = 1;
  count.value = std::to_wstring(cells);
  fixture.fields.push_back(count);
  fixture.shapes.push_back({0, 136, {0, 0}, {400, 200}, {0, 1, 0}, {-1, 0}});
  fixture.shapes.push_back({1, 136, {0, 0}, {5, 5}, {0, 1, 0x0000FF}, {0, 0x00FF00}});
  return fixture;
}

struct Panel {
  explicit Panel(int cells) : component(PanelFixture(cells).Build(sheet)) {
    component->SetHostServices(&services);
    component->PrepareForRun();
    model.Initialize(component.get(), 4);
  }
  ~Panel() { component->ReleaseHostTexts(); }

  CKestrolinDoc sheet{nullptr};
  HostServices services;
  std::unique_ptr<CDrawMethod> component;
  CGroupModel model;
};

// One step of the model and the frame it draws; queued frames beyond the
// host's limit are dropped as a view that paints would drop them.
void BM_StepAndDrawFrame(benchmark::State& state) {
  Panel panel(kGroupsPerFrame);
  const PRODATA row{0, 1, 0, 0x00FF00, nullptr};
  for (auto _ : state) {
    panel.component->PushProData(&row);
    panel.model.StepProcess(0, 0);
    benchmark::DoNotOptimize(panel.model.Refresh(0));
  }
  // Seconds per host call (the pop and the frame's DrawGroup calls).
  state.counters["per_call"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * (kGroupsPerFrame + 1),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StepAndDrawFrame)->Unit(benchmark::kMillisecond);

// One DrawGroup call through the interface's table, with a frame ended every
// 4,000 calls.
void BM_DrawGroup(benchmark::State& state) {
  Panel panel(kGroupsPerFrame);
  ICOMPONENT* component = panel.component.get();
  const FILLDATA fill{0, 0x00FF00};
  int drawn = 0;
  for (auto _ : state) {
    component->DrawGroupFilled(1, &fill, 5.0 * drawn, 0);
    if (++drawn == kGroupsPerFrame) {
      component->EndFrame();
      drawn = 0;
    }
  }
}
BENCHMARK(BM_DrawGroup)->Unit(benchmark::kNanosecond);

// One PopProData with `keep` set, from a queue refilled outside the timing.
void BM_PopProData(benchmark::State& state) {
  Panel panel(1);
  ICOMPONENT* component = panel.component.get();
  const PRODATA row{0, 1, 0, 42, nullptr};
  PRODATA out{};
  for (auto _ : state) {
    if (!component->PopProData(&out, TRUE)) {
      state.PauseTiming();
      for (int i = 0; i < 100000; ++i) component->PushProData(&row);
      state.ResumeTiming();
      component->PopProData(&out, TRUE);
    }
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_PopProData)->Unit(benchmark::kNanosecond);

const bench::Check kDrawGroup("host time per DrawGroup", [](const bench::Results& r) {
  if (!r.Has("BM_DrawGroup")) return bench::NotRun();
  return bench::AtMost(r.Seconds("BM_DrawGroup") * 1e6, 1, "us");
});

const bench::Check kPop("host time per PopProData", [](const bench::Results& r) {
  if (!r.Has("BM_PopProData")) return bench::NotRun();
  return bench::AtMost(r.Seconds("BM_PopProData") * 1e6, 0.2, "us");
});

}  // namespace

KESTROLIN_BENCH_MAIN()
