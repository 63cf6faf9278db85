// What every benchmark program shares: its main, which runs the benchmarks
// with the console report, then the program's checks of its goals over the
// measured times, each printing one line with its figure; the program ends
// with 1 when a benchmark reported an error or a check failed.
//
//   const bench::Check kGoal("paint under 10 ms", [](const bench::Results& results) {
//     return bench::AtMost(results.Seconds("BM_Paint") * 1e3, 10, "ms");
//   });
//   KESTROLIN_BENCH_MAIN()
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

// The measured runs by name ("BM_Read/20"), without the repetition and
// aggregate suffixes.
class Results {
 public:
  void Add(const benchmark::BenchmarkReporter::Run& run);
  // The run was measured without an error.
  bool Has(const std::string& name) const;
  // Real seconds per iteration: the median of the repetitions, else the
  // reported median or mean; 0 when the run is missing.
  double Seconds(const std::string& name) const;
  // The same in processor time: steadier than real time on a busy machine,
  // for the checks that compare runs of one program.
  double CpuSeconds(const std::string& name) const;
  // A user counter of the run (its median over the repetitions); 0 when
  // missing.
  double Counter(const std::string& name, const std::string& counter) const;

 private:
  struct Samples {
    std::vector<double> seconds;
    std::vector<double> cpuSeconds;
    std::map<std::string, std::vector<double>> counters;
    std::map<std::string, double> aggregateSeconds;  // by aggregate name
    std::map<std::string, double> aggregateCpuSeconds;
    std::map<std::string, std::map<std::string, double>> aggregateCounters;
  };
  static double Pick(const std::vector<double>& samples,
                     const std::map<std::string, double>& aggregates);

  std::map<std::string, Samples> runs_;
};

// The outcome of a check: its figure and whether the goal was met.
struct Verdict {
  bool met;
  std::string figure;
  // False when the runs it needs were not run (a filter left them out).
  bool measured = true;
};

Verdict NotRun();
// "12.30 ms (goal: at most 10 ms)".
Verdict AtMost(double value, double goal, const std::string& unit);
// A check that `run` takes at most `goal` ms an iteration.
std::function<Verdict(const Results&)> AtMostMs(std::string run, double goal);

// A check of the program's goals, run after all its benchmarks; defined at
// namespace scope, it registers itself.
class Check {
 public:
  Check(std::string title, std::function<Verdict(const Results&)> check);
};

// Runs the benchmarks named on the command line (all by default) and the
// checks; 1 when a benchmark reported an error or a check failed.
int RunBenchmarks(int argc, char** argv);

}  // namespace bench

#define KESTROLIN_BENCH_MAIN() \
  int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
