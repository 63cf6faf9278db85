// The soak figure: the memory of each example design left running, fast-
// forwarded. A minute of the default pace (bursts of 10 step cycles with
// 10 ms rests, a display pass every 100 ms) holds at most 60,000 step cycles
// and 600 display passes. Each example runs in the running state at the
// fastest pace (bursts that end only when the models run out of work, 1 ms
// rests, display and interval passes every millisecond), headless, with the
// fake module where the example is made for one. The first figures are taken
// once the run has made the display passes of one such minute and its step
// cycles (or the models ran out of work), the second at ten times both.
//
// Printed per example, at 1 (01m_) and at 10 minutes' worth (10m_): the
// productive step cycles and the display passes made, malloc's bytes in use
// (heap_MB), the process's resident size (rss_MB, which also holds what
// earlier examples left to the allocator) and the strings the host holds for
// the models. Goals: the heap grows by at most 2 MB from the first to the
// tenth minute, and the strings not at all. With no view painting, each
// component keeps its last complete frames up to their bound: an example
// whose displays draw seldom fills that queue over the first minutes.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_checks.h"
#include "sdk/dsim_model.h"
#include "tests/simulation/example_run.h"

namespace {

namespace fs = std::filesystem;

constexpr uint64_t kStepsAMinute = 60000;
constexpr uint64_t kDisplayPassesAMinute = 600;
// The longest wait for each point.
constexpr auto kPointLimit = std::chrono::seconds(120);
constexpr double kHeapGrowthGoalMb = 2;

// The example designs' names without ".dsn".
std::vector<std::string> Examples() {
  std::vector<std::string> names;
  for (const std::string& design : runtest::ExampleDesigns()) {
    names.push_back(fs::path(design).stem().string());
  }
  return names;
}

double HeapInUseMb() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1 << 20);
}

double ResidentMb() {
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

size_t HostStrings(const runtest::ExampleRun& run) {
  size_t total = 0;
  for (const auto& [reference, count] : run.HandedOutStrings()) total += count;
  return total;
}

void BM_Soak(benchmark::State& state, const std::string& example) {
  for (auto _ : state) {
    runtest::ExampleRun run(example + ".dsn", (fs::path(KESTROLIN_BIN_DIR) / "model").string());
    if (!run.Opened()) {
      state.SkipWithError("the example did not open");
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    run.RunIn(Running);
    for (uint64_t minutes : {1, 10}) {
      const std::string at = minutes == 1 ? "01m_" : "10m_";
      if (!run.WaitFor(minutes * kStepsAMinute, minutes * kDisplayPassesAMinute, true,
                       kPointLimit)) {
        state.SkipWithError(("the run did not reach minute " + std::to_string(minutes)).c_str());
        return;
      }
      state.counters[at + "steps"] = static_cast<double>(run.Steps());
      state.counters[at + "passes"] = static_cast<double>(run.DisplayPasses());
      state.counters[at + "heap_MB"] = HeapInUseMb();
      state.counters[at + "rss_MB"] = ResidentMb();
      state.counters[at + "strings"] = static_cast<double>(HostStrings(run));
    }
    run.Stop();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

// The name the results know a run of `example` by.
std::string RunName(const std::string& example) {
  return "BM_Soak/" + example + "/iterations:1/manual_time";
}

const bool kRegistered = [] {
  for (const std::string& example : Examples()) {
    benchmark::RegisterBenchmark(("BM_Soak/" + example).c_str(), BM_Soak, example)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
  }
  return true;
}();

const bench::Check kFlat(
    "heap and host strings from the first to the tenth minute of every example",
    [](const bench::Results& results) {
      double growth = 0;
      bool measured = false;
      std::string grew;
      for (const std::string& example : Examples()) {
        const std::string run = RunName(example);
        if (!results.Has(run)) continue;
        measured = true;
        growth = std::max(growth, results.Counter(run, "10m_heap_MB") -
                                      results.Counter(run, "01m_heap_MB"));
        if (results.Counter(run, "10m_strings") != results.Counter(run, "01m_strings")) {
          grew += " " + example;
        }
      }
      if (!measured) return bench::NotRun();
      bench::Verdict verdict = bench::AtMost(growth, kHeapGrowthGoalMb, "MB");
      if (!grew.empty()) {
        verdict.met = false;
        verdict.figure += "; the host's strings grew in" + grew;
      }
      return verdict;
    });

}  // namespace

KESTROLIN_BENCH_MAIN()
