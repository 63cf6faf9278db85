// Records per second through the controller cores of the page-addressed and
// segment LCDs alone: the decode, the RAM writes and the log line of every
// record, as a running model spends them on each step. Goal: 5 M records/s.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_checks.h"
#include "bench/core_records.h"
#include "models/LCD/Ht1621Panel/ht1621_controller.h"
#include "models/LCD/Pcd8544Panel/pcd8544_controller.h"
#include "models/LCD/Sed1565Panel/sed1565_controller.h"
#include "models/LCD/TwinKs0108Panel/ks0108_controller.h"
#include "models/common/sed1520_controller.h"

namespace {

PRODATA Record(const CoreRecord& record) {
  return PRODATA{0, record.type, 0, record.lldata, nullptr};
}

// A program's usual traffic for the SED1565: the datasheet's set-up, then
// every page written column by column with its address commands.
std::vector<CoreRecord> Sed1565Traffic() {
  std::vector<CoreRecord> records;
  for (int command : {0xE2, 0xA0, 0xC8, 0xA2, 0x2F, 0x26, 0x81, 0x20, 0xAF, 0x40}) {
    records.push_back({0, command});
  }
  for (int page = 0; page < 8; ++page) {
    for (int command : {0xB0 | page, 0x10, 0x00}) records.push_back({0, command});
    for (int column = 0; column < 128; ++column) records.push_back({1, (page * 31 + column) & 0xFF});
  }
  return records;
}

void BM_Sed1565ProcessRecord(benchmark::State& state) {
  const std::vector<CoreRecord> records = Sed1565Traffic();
  CSed1565Controller core;
  core.reference = "LCD5";
  ProcessCoreRecords(state, records, core,
                     [&](const CoreRecord& record) { core.ProcessRecord(Record(record)); });
}
BENCHMARK(BM_Sed1565ProcessRecord);

// The PCD8544's set-up, then the whole RAM by horizontal addressing.
std::vector<CoreRecord> Pcd8544Traffic() {
  std::vector<CoreRecord> records;
  for (int command : {0x21, 0xB1, 0x04, 0x14, 0x20, 0x0C, 0x80, 0x40}) {
    records.push_back({0, command});
  }
  for (int cell = 0; cell < CPcd8544Controller::kCells; ++cell) {
    records.push_back({1, (cell * 7) & 0xFF});
  }
  return records;
}

void BM_Pcd8544ProcessRecord(benchmark::State& state) {
  const std::vector<CoreRecord> records = Pcd8544Traffic();
  CPcd8544Controller core;
  core.reference = "LCD6";
  ProcessCoreRecords(state, records, core,
                     [&](const CoreRecord& record) { core.ProcessRecord(Record(record)); });
}
BENCHMARK(BM_Pcd8544ProcessRecord);

// The SED1520's set-up, then its four pages column by column, as the left
// driver of a panel takes them (the selection bits in the value).
std::vector<CoreRecord> Sed1520Traffic() {
  std::vector<CoreRecord> records;
  for (int command : {0xE2, 0xA4, 0xA9, 0xA0, 0xEE, 0xC0, 0xAF}) records.push_back({0, command});
  for (int page = 0; page < 4; ++page) {
    for (int command : {0xB8 | page, 0x00}) records.push_back({0, 0x100 | command});
    for (int column = 0; column < 80; ++column) {
      records.push_back({1, 0x100 | ((page * 31 + column) & 0xFF)});
    }
  }
  return records;
}

void BM_Sed1520ProcessRecord(benchmark::State& state) {
  const std::vector<CoreRecord> records = Sed1520Traffic();
  CSed1520Controller core;
  ProcessCoreRecords(state, records, core,
                     [&](const CoreRecord& record) { core.ProcessRecord(Record(record)); });
}
BENCHMARK(BM_Sed1520ProcessRecord);

// The KS0108's set-up, then its eight pages column by column.
std::vector<CoreRecord> Ks0108Traffic() {
  std::vector<CoreRecord> records;
  for (int command : {0x3F, 0xC0}) records.push_back({0, command});
  for (int page = 0; page < 8; ++page) {
    for (int command : {0xB8 | page, 0x40}) records.push_back({0, 0x100 | command});
    for (int column = 0; column < 64; ++column) {
      records.push_back({1, 0x100 | ((page * 31 + column) & 0xFF)});
    }
  }
  return records;
}

void BM_Ks0108ProcessRecord(benchmark::State& state) {
  const std::vector<CoreRecord> records = Ks0108Traffic();
  CKs0108Controller core;
  ProcessCoreRecords(state, records, core,
                     [&](const CoreRecord& record) { core.ProcessRecord(Record(record)); });
}
BENCHMARK(BM_Ks0108ProcessRecord);

// The HT1621's set-up as command frames, then every address written.
std::vector<CoreRecord> Ht1621Traffic() {
  std::vector<CoreRecord> records;
  for (int command : {0x01, 0x18, 0x29, 0x03}) records.push_back({0, 0x800 | (command << 1)});
  for (int address = 0; address < CHt1621Controller::kRamCells; ++address) {
    records.push_back({1, 0x1400 | (address << 4) | (address & 0xF)});
  }
  return records;
}

void BM_Ht1621ProcessRecord(benchmark::State& state) {
  const std::vector<CoreRecord> records = Ht1621Traffic();
  CHt1621Controller core;
  core.reference = "LCD9";
  ProcessCoreRecords(state, records, core,
                     [&](const CoreRecord& record) { core.ProcessRecord(Record(record)); });
}
BENCHMARK(BM_Ht1621ProcessRecord);

}  // namespace

KESTROLIN_BENCH_MAIN()
