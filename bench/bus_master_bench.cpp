// How fast a bus master queues items for the remote module: a real master
// library plays 100,000 pre-set records, one cycle or transfer per step,
// through the host's pin operations, and the link takes the items as they
// come. Goal: at least 1 M items a second, so that the module, not the
// model, limits a run.
#include "bench/bench_checks.h"
#include "bench/running_model.h"

namespace {

constexpr int kRecords = 100000;

// The master of the fixture plays kRecords records each iteration.
void PlayRecords(benchmark::State& state, const char* fixture, const char* library,
                 const std::function<void(BenchFixture&)>& adjust) {
  RunningModel master(fixture, library, adjust);
  // A module takes the items, so the component's queue keeps them all.
  master.services.remoteItemsTaken = true;
  if (master.model == nullptr) {
    state.SkipWithError("the master library did not load");
    return;
  }
  int64_t items = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kRecords; ++i) {
      const PRODATA row{0, i % 2, 0, i & 0xFF, nullptr};
      master.component->PushProData(&row);
    }
    master.component->Host().outgoingPackets.clear();
    state.ResumeTiming();
    while (master.model->StepProcess(0, Running) != 0) {
      // The link takes the queued items in batches.
      if (master.component->Host().outgoingPackets.size() > 4096) {
        items += static_cast<int64_t>(master.component->Host().outgoingPackets.size());
        master.component->Host().outgoingPackets.clear();
      }
    }
    items += static_cast<int64_t>(master.component->Host().outgoingPackets.size());
  }
  state.counters["items"] =
      benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsRate);
}

// A 6800-bus write cycle, 14 items with its delays, and a log line a record.
void BM_EStrobeMasterPlays100000Records(benchmark::State& state) {
  PlayRecords(state, "estrobe_bus_master_b.bench", "EStrobeBusMasterB.so", [](BenchFixture&) {});
}
BENCHMARK(BM_EStrobeMasterPlays100000Records)->Unit(benchmark::kMillisecond);

// A four-wire frame of 16 bits, 104 items with its delays.
void BM_SerialMasterPlays100000Records(benchmark::State& state) {
  PlayRecords(state, "serial_command_writer_a.bench", "SerialCommandWriterA.so",
              [](BenchFixture& fixture) {
                for (CComponentField& field : fixture.fields) {
                  if (field.id == 102) field.value = L"16";
                }
              });
}
BENCHMARK(BM_SerialMasterPlays100000Records)->Unit(benchmark::kMillisecond);

// At least 1 M items a second: at most 1 us an item.
bench::Verdict MicrosecondsPerItem(const bench::Results& results, const char* run) {
  if (!results.Has(run)) return bench::NotRun();
  return bench::AtMost(1e6 / results.Counter(run, "items"), 1.0, "us an item");
}

const bench::Check kParallelGoal("6800-bus master items", [](const bench::Results& results) {
  return MicrosecondsPerItem(results, "BM_EStrobeMasterPlays100000Records");
});
const bench::Check kSerialGoal("serial master items", [](const bench::Results& results) {
  return MicrosecondsPerItem(results, "BM_SerialMasterPlays100000Records");
});

}  // namespace

KESTROLIN_BENCH_MAIN()
