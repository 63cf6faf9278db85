// Records per second through a controller core alone: every record of a
// program's traffic per iteration, as a running model hands them over one a
// step.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

struct CoreRecord {
  int32_t type;  // 1 data, 0 an instruction
  int64_t lldata;
};

// Runs `process` on each record, then keeps the core's last log line alive.
template <typename Core, typename Process>
void ProcessCoreRecords(benchmark::State& state, const std::vector<CoreRecord>& records, Core& core,
                        Process process) {
  for (auto _ : state) {
    for (const CoreRecord& record : records) process(record);
    benchmark::DoNotOptimize(core.log_line.data());
  }
  state.counters["records/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * records.size()), benchmark::Counter::kIsRate);
}
