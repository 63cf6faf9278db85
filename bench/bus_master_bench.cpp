// How fast a bus master queues items for the remote module: the real
// EStrobeBusMasterB library plays 100,000 pre-set records, one write cycle
// (14 items with its delays) per step, through the host's pin operations;
// the link takes the items as they come. Goal: at least 1 M items a second,
// so that the module, not the model, limits a run.
#include "bench/bench_checks.h"
#include "bench/running_model.h"

namespace {

constexpr int kRecords = 100000;

void BM_BusMasterPlays100000Records(benchmark::State& state) {
  RunningModel master("estrobe_bus_master_b.bench", "EStrobeBusMasterB.so", [](BenchFixture&) {});
  // A module takes the items, so the component's queue keeps them all.
  master.services.remoteItemsTaken = true;
  if (master.model == nullptr) {
    state.SkipWithError("EStrobeBusMasterB.so did not load");
    return;
  }
  int64_t items = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kRecords; ++i) {
      const PRODATA row{0, i % 2, 0, i & 0xFF, nullptr};
      master.component->PushProData(&row);
    }
    master.component->outgoingPackets.clear();
    state.ResumeTiming();
    while (master.model->StepProcess(0, Running) != 0) {
      // The link takes the queued items in batches.
      if (master.component->outgoingPackets.size() > 4096) {
        items += static_cast<int64_t>(master.component->outgoingPackets.size());
        master.component->outgoingPackets.clear();
      }
    }
    items += static_cast<int64_t>(master.component->outgoingPackets.size());
  }
  state.counters["items"] =
      benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BusMasterPlays100000Records)->Unit(benchmark::kMillisecond);

}  // namespace

KESTROLIN_BENCH_MAIN()
