// Records per second through the LED and VFD driver cores alone: the decode
// and the log line of every record, as a running model spends them on each
// step.
#include <string>
#include <vector>

#include "bench/bench_checks.h"
#include "bench/core_records.h"
#include "models/common/ht1632_controller.h"
#include "models/LED/Max7219/max7219_controller.h"
#include "models/VFD/Pt6312Display/pt6312_controller.h"

namespace {

// Set-up, then every digit register over and over.
void BM_Max7219WriteRegister(benchmark::State& state) {
  std::vector<CoreRecord> records = {{1, 0x0C01}, {1, 0x0B07}, {1, 0x09FF}, {1, 0x0A08}};
  for (int64_t round = 0; round < 32; ++round) {
    for (int64_t digit = 1; digit <= 8; ++digit) records.push_back({1, digit << 8 | round});
  }
  CMax7219Controller core;
  core.reference = "DS1";
  ProcessCoreRecords(state, records, core, [&](const CoreRecord& record) {
    core.WriteRegister(static_cast<int32_t>(record.lldata));
    benchmark::DoNotOptimize(core.GetSegmentDataByDigit(static_cast<int>(record.lldata >> 8) & 7));
  });
}
BENCHMARK(BM_Max7219WriteRegister);

// The datasheet's set-up, then the whole display RAM a nibble a frame.
void BM_Ht1632ProcessWord(benchmark::State& state) {
  std::vector<CoreRecord> records;
  for (int64_t code : {0x00, 0x2C, 0x18, 0x01, 0x03}) records.push_back({1, 0x800 | code << 1});
  for (int64_t address = 0; address < 96; ++address) {
    records.push_back({1, 0x2800 | address << 4 | (address & 0xF)});
  }
  CHt1632Controller core;
  core.reference = "LED1";
  ProcessCoreRecords(state, records, core,
                     [&](const CoreRecord& record) { core.ProcessWord(record.lldata); });
}
BENCHMARK(BM_Ht1632ProcessWord);

// Display mode, then frames of address setting and six digits' bytes.
void BM_Pt6312ProcessRecord(benchmark::State& state) {
  std::vector<CoreRecord> records = {{0, 0x02}, {0, 0x40}, {0, 0x8F}};
  for (int64_t frame = 0; frame < 16; ++frame) {
    records.push_back({0, 0xC0});
    for (int64_t byte = 0; byte < 12; ++byte) records.push_back({1, (frame * 12 + byte) & 0xFF});
  }
  CPt6312Controller core;
  core.reference = "VFD1";
  ProcessCoreRecords(state, records, core, [&](const CoreRecord& record) {
    core.ProcessRecord(record.type, record.lldata);
  });
}
BENCHMARK(BM_Pt6312ProcessRecord);

// The goal of every core: 5 million records a second, 200 ns a record.
bench::Verdict RecordTime(const bench::Results& r, const std::string& run) {
  if (!r.Has(run)) return bench::NotRun();
  return bench::AtMost(1e9 / r.Counter(run, "records/s"), 200, "ns a record");
}

const bench::Check kMax7219("MAX7219 core", [](const bench::Results& r) {
  return RecordTime(r, "BM_Max7219WriteRegister");
});
const bench::Check kHt1632("HT1632C core", [](const bench::Results& r) {
  return RecordTime(r, "BM_Ht1632ProcessWord");
});
const bench::Check kPt6312("PT6312 core", [](const bench::Results& r) {
  return RecordTime(r, "BM_Pt6312ProcessRecord");
});

}  // namespace

KESTROLIN_BENCH_MAIN()
