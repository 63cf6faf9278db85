// Builds the nets of generated designs of repeated cells (a placed LCD, ten
// wire segments, one of them a stub at a junction, a label, a rectangle, a
// note and a text each), the objects in a random order so that nets meet
// out of order, at 2,000, 8,000 and 32,000 cells. Reported: the time of
// CNetList::Build. Goals: under 100 ms for 2,000 components and 20,000 wire
// segments; the processor time per component growing no more than 1.5x from
// 2,000 to 32,000 components, 1x to 16x (n log n allows about 1.3x).
//
// Each build starts with the processor's caches full of other data, as a
// build the user asks for after editing does. Building one design again and
// again would keep a small design and the build's tables in the caches from
// one build to the next, which never happens in use, while a large design's
// never fit: the growth would then measure the caches' size, not the build.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/bench_checks.h"
#include "bench/generated_design.h"
#include "document/kestrolin_multi_doc.h"
#include "schematic/net_list.h"

namespace {

constexpr int kBaseComponents = 2000;
// Written between builds to push the last build's data out of the caches:
// twice the last-level cache the system reports, or 256 MB when it reports
// none.
size_t OtherDataBytes() {
  const long lastLevel = sysconf(_SC_LEVEL3_CACHE_SIZE);
  return lastLevel > 0 ? 2 * static_cast<size_t>(lastLevel) : size_t{256} << 20;
}

constexpr size_t kCacheLine = 64;

void FillCachesWithOtherData(std::vector<char>& other) {
  for (size_t i = 0; i < other.size(); i += kCacheLine) ++other[i];
  benchmark::ClobberMemory();
}

void BuildNets(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  bench::CellLayout layout;
  layout.shuffled = true;
  const std::unique_ptr<CKestrolinMultiDoc> design = bench::GenerateDesign(components, layout);
  if (!design) return state.SkipWithError("the component fixture did not open");
  std::vector<char> other(OtherDataBytes());
  for (auto _ : state) {
    state.PauseTiming();
    FillCachesWithOtherData(other);
    state.ResumeTiming();
    CNetList nets;
    nets.Build(*design);
    benchmark::DoNotOptimize(nets.nets.size());
  }
  state.counters["components"] = components;
  state.counters["wires"] = components * bench::kWiresPerCell;
}
BENCHMARK(BuildNets)
    ->Arg(kBaseComponents)
    ->Arg(4 * kBaseComponents)
    ->Arg(16 * kBaseComponents)
    // The large design runs only once or twice a repetition, so a single
    // repetition's figure moves with every page fault and neighbour on the
    // machine; the checks take the median of five.
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

std::string Run(int components) { return "BuildNets/" + std::to_string(components); }

const bench::Check kTime("net build of 2,000 components and 20,000 wires",
                         [](const bench::Results& r) {
                           if (!r.Has(Run(2000))) return bench::NotRun();
                           return bench::AtMost(r.Seconds(Run(2000)) * 1e3, 100, "ms");
                         });

const bench::Check kGrowth(
    "net build processor time per component from 2,000 to 32,000 components",
    [](const bench::Results& r) {
      if (!r.Has(Run(kBaseComponents)) || !r.Has(Run(16 * kBaseComponents))) {
        return bench::NotRun();
      }
      const double base = r.CpuSeconds(Run(kBaseComponents)) / kBaseComponents;
      const double large = r.CpuSeconds(Run(16 * kBaseComponents)) / (16 * kBaseComponents);
      return bench::AtMost(large / base, 1.5, "x");
    });

}  // namespace

KESTROLIN_BENCH_MAIN()
