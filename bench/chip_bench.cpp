// The peripheral chips: records per second through each core alone (the
// decode and the log line of every word, as a running model spends them on
// each step; goal: 5 M records/s, 200 ns a record), and a full redraw of the
// chips that show texts through the host into an image (goal: under 5 ms).
#include <string>
#include <vector>

#include "bench/bench_checks.h"
#include "bench/core_records.h"
#include "bench/running_model.h"
#include "models/Clock/TrickleRtcChip/ds1302_controller.h"
#include "models/Memory/SerialEepromChip/24c01_controller.h"
#include "models/Misc/DdsSynthChip/dds_synth_controller.h"

namespace {

// Tuning words across the range, with power-down and reserved control bits
// among them.
void BM_DdsApplyWord(benchmark::State& state) {
  std::vector<CoreRecord> records;
  for (int64_t i = 0; i < 256; ++i) records.push_back({1, (i % 7) << 32 | i * 0x01234567});
  CDdsSynthController core;
  core.reference = "U1";
  ProcessCoreRecords(state, records, core,
                     [&](const CoreRecord& record) { core.ApplyWord(record.lldata, false); });
}
BENCHMARK(BM_DdsApplyWord);

// A program setting the clock: write protection off, the seven time
// registers, RAM bytes, reads.
void BM_Ds1302ProcessWord(benchmark::State& state) {
  std::vector<CoreRecord> records = {{1, 0x8E00}};
  for (int64_t i = 0; i < 32; ++i) {
    for (int64_t address = 0; address < 7; ++address) {
      records.push_back({1, (0x80 | address << 1) << 8 | (i % 10)});
    }
    records.push_back({1, (0xC0 | i % 31 << 1) << 8 | i});
    records.push_back({1, 0x8100});
  }
  CDs1302Controller core;
  core.reference = "U2";
  ProcessCoreRecords(state, records, core,
                     [&](const CoreRecord& record) { core.ProcessWord(record.lldata); });
}
BENCHMARK(BM_Ds1302ProcessWord);

// Writes and reads across the memory; the core keeps no log line, so its
// memory stands for it.
void BM_EepromProcessWord(benchmark::State& state) {
  std::vector<CoreRecord> records;
  for (int64_t i = 0; i < 256; ++i) records.push_back({1, 0xA00000 | (i & 1) << 16 | i << 8 | i});
  C24c01Controller core;
  for (auto _ : state) {
    for (const CoreRecord& record : records) core.ProcessWord(record.lldata);
    benchmark::DoNotOptimize(core.memory.data());
  }
  state.counters["records/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * records.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EepromProcessWord);

// range(0): 1 the frame is painted into an image, 0 the model's redraw alone.
void BM_CodeWordDisplayRedraw(benchmark::State& state) {
  RunningModel display("code_word_display.bench", "CodeWordDisplay.so", [](BenchFixture&) {});
  int64_t value = 0;
  display.Redraw(state, [&] { return PRODATA{0, 1, 0, value++ * 0x10204081, nullptr}; }, 600, 200);
}
BENCHMARK(BM_CodeWordDisplayRedraw)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ClockChipRedraw(benchmark::State& state) {
  RunningModel clock("trickle_rtc_chip.bench", "TrickleRtcChip.so", [](BenchFixture&) {});
  int64_t second = 0;
  clock.Redraw(state, [&] { return PRODATA{0, 1, 0, 0x8000 | second++ % 60, nullptr}; }, 300, 200);
}
BENCHMARK(BM_ClockChipRedraw)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

bench::Verdict RecordTime(const bench::Results& r, const std::string& run) {
  if (!r.Has(run)) return bench::NotRun();
  return bench::AtMost(1e9 / r.Counter(run, "records/s"), 200, "ns a record");
}

const bench::Check kDds("DDS chip core", [](const bench::Results& r) {
  return RecordTime(r, "BM_DdsApplyWord");
});
const bench::Check kClock("clock chip core", [](const bench::Results& r) {
  return RecordTime(r, "BM_Ds1302ProcessWord");
});
const bench::Check kEeprom("EEPROM core", [](const bench::Results& r) {
  return RecordTime(r, "BM_EepromProcessWord");
});
// A full redraw painted into the image, under 5 ms.
const bench::Check kCodeWords("code word display redraw and paint",
                              bench::AtMostMs("BM_CodeWordDisplayRedraw/1", 5));
const bench::Check kClockRedraw("clock chip redraw and paint", bench::AtMostMs("BM_ClockChipRedraw/1", 5));

}  // namespace

KESTROLIN_BENCH_MAIN()
