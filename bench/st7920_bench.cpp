// Records per second through the ST7920 controller core alone, with the
// build's glyph files: the decode, the glyph rendering of each DDRAM word and
// the log line of every record, as a running model spends them on each step.
#include <vector>

#include "bench/bench_checks.h"
#include "bench/core_records.h"
#include "models/LCD/St7920Panel/st7920_controller.h"

namespace {

// A program's usual traffic: set-up, lines of Chinese and half-width text,
// then a GDRAM picture row by row in the extended set.
std::vector<CoreRecord> Traffic() {
  std::vector<CoreRecord> records;
  for (int64_t byte : {0x30, 0x0C, 0x01, 0x06}) records.push_back({0, byte});
  for (int line = 0; line < 16; ++line) {
    records.push_back({0, 0x80 + (line % 4) * 8});
    for (int i = 0; i < 8; ++i) {
      const bool chinese = (line + i) % 2 == 0;
      records.push_back({1, chinese ? 0xB0 + line : 0x41 + i});
      records.push_back({1, chinese ? 0xA1 + i : 0x61 + i});
    }
  }
  records.push_back({0, 0x34});
  for (int64_t y = 0; y < 32; ++y) {
    records.push_back({0, 0x80 + y});
    records.push_back({0, 0x80});
    for (int64_t x = 0; x < 32; ++x) records.push_back({1, (x * 37 + y) & 0xFF});
  }
  records.push_back({0, 0x30});
  return records;
}

void BM_St7920ProcessRecord(benchmark::State& state) {
  const std::vector<CoreRecord> records = Traffic();
  CSt7920Controller core;
  core.reference = "LCD2";
  core.OpenFonts(KESTROLIN_BIN_DIR "/");
  ProcessCoreRecords(state, records, core, [&](const CoreRecord& record) {
    core.ProcessRecord(record.type, record.lldata);
  });
}
BENCHMARK(BM_St7920ProcessRecord);

}  // namespace

KESTROLIN_BENCH_MAIN()
