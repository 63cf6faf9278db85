// Records per second through the scan cycle of the directly scanned displays
// alone: each word's log line and its offer to every digit or column, as a
// running model spends them on each step.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bench/bench_checks.h"
#include "models/common/scan_cycle.h"
#include "models/common/scan_digit_element.h"
#include "models/common/scan_dot_element.h"

namespace {

// Eight select lines low in turn, each with its own byte.
std::vector<PRODATA> ScanWords() {
  std::vector<PRODATA> words;
  for (int64_t round = 0; round < 16; ++round) {
    for (int64_t line = 0; line < 8; ++line) {
      const int64_t selects = 0xFF & ~(int64_t{1} << line);
      words.push_back(PRODATA{0, 1, 0, selects << 8 | ((round * 8 + line) * 37 & 0xFF), nullptr});
    }
  }
  return words;
}

template <typename Element>
void RunScan(benchmark::State& state, std::array<Element, 8>& elements) {
  for (Element& element : elements) element.polarity = 1;
  const std::vector<PRODATA> words = ScanWords();
  const std::string reference = "DS1";
  models::CScanCycle cycle;
  bool drawn = true;
  for (auto _ : state) {
    for (const PRODATA& word : words) {
      std::string line = models::ScanLogLine(reference, &word);
      benchmark::DoNotOptimize(line.data());
      // The display thread draws every other cycle.
      if (cycle.Step(std::span<Element>(elements), &word, drawn)) drawn = !drawn;
    }
    benchmark::DoNotOptimize(elements.data());
  }
  state.counters["records/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * words.size()), benchmark::Counter::kIsRate);
}

void BM_ScannedDigitRowWords(benchmark::State& state) {
  std::array<models::CScanDigitElement, 8> digits{};
  RunScan(state, digits);
}
BENCHMARK(BM_ScannedDigitRowWords);

void BM_ScannedDotGridWords(benchmark::State& state) {
  std::array<models::CScanDotElement, 8> columns{};
  for (models::CScanDotElement& column : columns) column.row_count = 8;
  RunScan(state, columns);
}
BENCHMARK(BM_ScannedDotGridWords);

// 5 million records a second, 200 ns a record.
bench::Verdict RecordTime(const bench::Results& r, const std::string& run) {
  if (!r.Has(run)) return bench::NotRun();
  return bench::AtMost(1e9 / r.Counter(run, "records/s"), 200, "ns a record");
}

const bench::Check kDigitRow("scanned digit row", [](const bench::Results& r) {
  return RecordTime(r, "BM_ScannedDigitRowWords");
});
const bench::Check kDotGrid("scanned dot matrix", [](const bench::Results& r) {
  return RecordTime(r, "BM_ScannedDotGridWords");
});

}  // namespace

KESTROLIN_BENCH_MAIN()
