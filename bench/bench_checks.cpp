/*
 * Runs the benchmarks through a reporter that prints as usual and also files each usable run in
 * Results, then judges the goals from those figures. Check objects at namespace scope put their
 * functions in a shared list before main starts, and RunBenchmarks calls them once the measuring
 * is over. A goal whose run is absent counts as not measured and does not fail the program,
 * whereas a reported error does.
 */
#include "bench/bench_checks.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace bench {

namespace {

struct Registered {
  std::string title;
  std::function<Verdict(const Results&)> check;
};

// A function-local static is built on first use, so Check objects in other source files can
// register during static initialisation, whatever order those files are initialised in.
std::vector<Registered>& Checks() {
  static std::vector<Registered> checks;
  return checks;
}

// Takes a copy because it sorts. {3, 1, 2} gives 2; {4, 1, 3, 2} gives 2.5, the mean of the two
// middle values.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The console report, keeping what the checks need and whether any run
// reported an error.
class CheckingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Remembered here because Results::Add drops such a run: its check may then say "not
      // measured", and this flag is what still makes the program end with 1.
      if (run.error_occurred) failed_ = true;
      results_.Add(run);
    }
  }

  bool failed() const { return failed_; }
  const Results& results() const { return results_; }

 private:
  bool failed_ = false;
  Results results_;
};

}  // namespace

void Results::Add(const benchmark::BenchmarkReporter::Run& run) {
  // Zero iterations would make the divisions below divide by zero. A name with no other samples
  // stays absent, so Has is false for it.
  if (run.error_occurred || run.iterations == 0) return;
  // A repetition count set in the code is part of the run's name; the
  // checks name runs without it.
  benchmark::BenchmarkName name = run.run_name;
  name.repetitions.clear();
  Samples& samples = runs_[name.str()];
  // The accumulated time covers all iterations: 2 s over 1000 iterations is 0.002 s.
  const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
  const double cpuSeconds = run.cpu_accumulated_time / static_cast<double>(run.iterations);
  // Aggregates are filed by their own name, apart from the single repetitions, so that a mean or a
  // deviation does not slip into the median of the samples.
  if (run.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate) {
    samples.aggregateSeconds[run.aggregate_name] = seconds;
    samples.aggregateCpuSeconds[run.aggregate_name] = cpuSeconds;
    for (const auto& [name, counter] : run.counters) {
      samples.aggregateCounters[run.aggregate_name][name] = counter.value;
    }
    return;
  }
  samples.seconds.push_back(seconds);
  samples.cpuSeconds.push_back(cpuSeconds);
  for (const auto& [name, counter] : run.counters) samples.counters[name].push_back(counter.value);
}

bool Results::Has(const std::string& name) const { return runs_.count(name) != 0; }

double Results::Pick(const std::vector<double>& samples,
                     const std::map<std::string, double>& aggregates) {
  // Single repetitions win; the aggregates serve when the library was told to report nothing else.
  if (!samples.empty()) return Median(samples);
  for (const char* aggregate : {"median", "mean"}) {
    const auto value = aggregates.find(aggregate);
    if (value != aggregates.end()) return value->second;
  }
  return 0;
}

// The 0 for a missing run would meet any positive goal, so a check should ask Has first, as
// AtMostMs does.
double Results::Seconds(const std::string& name) const {
  const auto found = runs_.find(name);
  if (found == runs_.end()) return 0;
  return Pick(found->second.seconds, found->second.aggregateSeconds);
}

double Results::CpuSeconds(const std::string& name) const {
  const auto found = runs_.find(name);
  if (found == runs_.end()) return 0;
  return Pick(found->second.cpuSeconds, found->second.aggregateCpuSeconds);
}

double Results::Counter(const std::string& name, const std::string& counter) const {
  const auto found = runs_.find(name);
  if (found == runs_.end()) return 0;
  const Samples& samples = found->second;
  const auto values = samples.counters.find(counter);
  if (values != samples.counters.end()) return Median(values->second);
  for (const char* aggregate : {"median", "mean"}) {
    const auto counters = samples.aggregateCounters.find(aggregate);
    // The reported median may lack this counter or be absent; either way the mean is tried next.
    if (counters == samples.aggregateCounters.end()) continue;
    const auto value = counters->second.find(counter);
    if (value != counters->second.end()) return value->second;
  }
  return 0;
}

// `met` is true so that a run left out by a filter does not fail the program.
Verdict NotRun() { return {true, "not measured in this run", false}; }

Verdict AtMost(double value, double goal, const std::string& unit) {
  char figure[160];
  // Only the text is rounded, to three digits; the comparison below uses the full value. 10.04
  // against a goal of 10 prints as "10" and still misses.
  std::snprintf(figure, sizeof figure, "%.3g %s (goal: at most %g %s)", value, unit.c_str(), goal,
                unit.c_str());
  return {value <= goal, figure};
}

std::function<Verdict(const Results&)> AtMostMs(std::string run, double goal) {
  return [run = std::move(run), goal](const Results& results) {
    if (!results.Has(run)) return NotRun();
    return AtMost(results.Seconds(run) * 1e3, goal, "ms");
  };
}

Check::Check(std::string title, std::function<Verdict(const Results&)> check) {
  Checks().push_back({std::move(title), std::move(check)});
}

int RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has taken its own flags out of argv, so anything left besides the program name is
  // unknown and ends the program before measuring.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CheckingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  bool failed = reporter.failed();
  if (failed) std::printf("FAILED: a benchmark reported an error\n");
  for (const Registered& registered : Checks()) {
    const Verdict verdict = registered.check(reporter.results());
    // `measured` is tested first, since NotRun also sets `met` and would otherwise print "ok".
    const char* mark = !verdict.measured ? "--" : verdict.met ? "ok" : "MISSED";
    std::printf("%s %s: %s\n", mark, registered.title.c_str(), verdict.figure.c_str());
    failed = failed || !verdict.met;
  }
  std::fflush(stdout);
  return failed ? 1 : 0;
}

}  // namespace bench
