// A running simulation of 50 placed components with a trivial model (every
// step reports work): model steps per second of the step thread, with the
// default pace and with the longest bursts and shortest rests, and the time
// a stop takes (quitting and joining the six threads, unloading the models),
// with idle models and with busy ones.
#include <chrono>
#include <thread>

#include "bench/bench_checks.h"
#include "simulation/sim_run_control.h"
#include "tests/simulation/run_fixtures.h"

namespace {

constexpr int kComponents = 50;

void AddComponents(runtest::FakeSheet& sheet) {
  for (int i = 0; i < kComponents; ++i) sheet.Add(L"U", L"RunProbe.dll", {{L"Quiet", 1}});
}

// range(0): 0 the default pace (bursts of 10, rests of 10 ms), 1 bursts of
// 99999 and rests of 1 ms.
void BM_ModelStepsPerSecond(benchmark::State& state) {
  runtest::FakeSheet sheet;
  AddComponents(sheet);
  if (state.range(0) == 1) {
    sheet.parameters.SimExecCountPerTime = 99999;
    sheet.parameters.SimTimeAfterExec = 1;
  }
  runtest::FakeFrame frame;
  runtest::FakeLink link;
  CSimRunControl control(frame, nullptr, link, runtest::ModelFolder());
  control.OnSimStart(sheet);
  uint64_t steps = 0;
  double seconds = 0;
  for (auto _ : state) {
    const uint64_t before = control.GetExecutedSteps();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
    steps += control.GetExecutedSteps() - before;
    seconds += elapsed.count();
    state.SetIterationTime(elapsed.count());
  }
  control.OnSimStop();
  state.counters["model_steps_per_s"] = static_cast<double>(steps) * kComponents / seconds;
  state.counters["cycles_per_s"] = static_cast<double>(steps) / seconds;
}
BENCHMARK(BM_ModelStepsPerSecond)->Arg(0)->Arg(1)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

// The stop sequence of a running simulation, timed alone. range(0): 0 idle
// models, 1 busy models whose every step, interval and refresh takes 2 ms.
void BM_StopLatency(benchmark::State& state) {
  runtest::FakeSheet sheet;
  for (int i = 0; i < kComponents; ++i) {
    if (state.range(0) == 0) {
      sheet.Add(L"U", L"RunProbe.dll", {{L"Quiet", 1}});
    } else {
      sheet.Add(L"U", L"RunProbe.dll", {{L"Quiet", 1}, {L"Busy", 2000}, {L"Period", 1}});
    }
  }
  runtest::FakeFrame frame;
  runtest::FakeLink link;
  CSimRunControl control(frame, nullptr, link, runtest::ModelFolder());
  for (auto _ : state) {
    control.OnSimStart(sheet);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto start = std::chrono::steady_clock::now();
    control.OnSimStop();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_StopLatency)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

KESTROLIN_BENCH_MAIN()
