// Programs the benchmarks start: xmllint as the yardstick of reading XML,
// and a benchmark program started again to measure in a fresh process.
#pragma once

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

// Runs `args` (found on PATH) with its standard output in the file `out`
// (empty: discarded) and its errors discarded; its exit status, or -1 when
// it could not run or did not end normally.
int RunProgram(std::vector<std::string> args, const std::string& out = {});

// The benchmark body that times `xmllint --stream --noout path`, each
// iteration one run (register it with UseManualTime); an error when
// xmllint fails or is missing.
void TimeXmllintStream(benchmark::State& state, const std::string& path, size_t bytes);

}  // namespace bench
