// Records per second through the HD44780 controller core alone: the decode,
// the cell rendering and the log line of every record, as a running model
// spends them on each step.
#include <vector>

#include "bench/bench_checks.h"
#include "bench/core_records.h"
#include "models/LCD/Hd44780Panel/hd44780_controller.h"

namespace {

// A program's usual traffic: set-up, then lines of text with address and
// cursor instructions between them.
std::vector<CoreRecord> Traffic() {
  std::vector<CoreRecord> records;
  for (int64_t byte : {0x38, 0x0F, 0x06, 0x01}) records.push_back({0, byte});
  for (int line = 0; line < 64; ++line) {
    records.push_back({0, line % 2 ? 0xC0 : 0x80});
    for (int i = 0; i < 16; ++i) records.push_back({1, 0x20 + (line * 16 + i) % 0xE0});
    records.push_back({0, 0x14});
    records.push_back({0, 0x18});
  }
  return records;
}

void BM_Hd44780ProcessRecord(benchmark::State& state) {
  const std::vector<CoreRecord> records = Traffic();
  CHd44780Controller core;
  core.reference = "LCD1";
  ProcessCoreRecords(state, records, core, [&](const CoreRecord& record) {
    core.ProcessRecord(record.type, record.lldata, 0);
  });
}
BENCHMARK(BM_Hd44780ProcessRecord);

}  // namespace

KESTROLIN_BENCH_MAIN()
