// Records per second through the T6963C controller core alone: the decode,
// the RAM writes and the log line of every record, as a running model spends
// them on each step.
#include <vector>

#include "bench/bench_checks.h"
#include "bench/core_records.h"
#include "models/LCD/T6963Panel/t6963_controller.h"

namespace {

// A program's usual traffic: the set-up of the areas and modes, then text by
// auto write and graphic bytes by data writes, with bit set and reset.
std::vector<CoreRecord> Traffic() {
  std::vector<CoreRecord> records;
  const auto command = [&](std::initializer_list<int64_t> parameters, int64_t code) {
    for (int64_t parameter : parameters) records.push_back({1, parameter});
    records.push_back({0, code});
  };
  command({0x00, 0x00}, 0x40);
  command({0x1E, 0x00}, 0x41);
  command({0x00, 0x02}, 0x42);
  command({0x1E, 0x00}, 0x43);
  command({}, 0x80);
  command({}, 0x9C);
  for (int line = 0; line < 16; ++line) {
    command({line * 30, 0x00}, 0x24);
    command({}, 0xB0);
    for (int column = 0; column < 30; ++column) records.push_back({1, 0x21 + (line + column) % 58});
    command({}, 0xB2);
  }
  command({0x00, 0x02}, 0x24);
  for (int i = 0; i < 256; ++i) {
    command({(i * 37) & 0xFF}, 0xC0);
    command({}, 0xF8 | (i & 7));
    command({}, 0xF0 | (i & 7));
  }
  return records;
}

void BM_T6963ProcessRecord(benchmark::State& state) {
  const std::vector<CoreRecord> records = Traffic();
  CT6963Controller core;
  core.reference = "LCD3";
  ProcessCoreRecords(state, records, core, [&](const CoreRecord& record) {
    if (record.type == 1) {
      core.AcceptData(static_cast<uint32_t>(record.lldata));
    } else {
      core.DecodeCommand(static_cast<uint32_t>(record.lldata));
    }
  });
}
BENCHMARK(BM_T6963ProcessRecord);

}  // namespace

KESTROLIN_BENCH_MAIN()
