// A bundled example design running as the program runs it, for the long-run
// test and the soak benchmark: the example's sheet, the run control with the
// build's model libraries and its six threads, and a headless main frame
// that moves the models' log lines into nowhere when told to, as the main
// frame moves them into the output pane. The example made for the remote
// module runs with the fake one. There is no view: the complete frames wait
// up to their bound.
//
// The pace is the fastest the parameters allow: step bursts that end only
// when the models run out of work, 1 ms rests, and the display and interval
// threads every millisecond.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CKestrolinMultiDoc;
class CKestrolinDoc;

namespace runtest {

// The file names of the example designs in examples/, in name order.
std::vector<std::string> ExampleDesigns();

class ExampleRun {
 public:
  // `example`: a file name in examples/. `modelFolder`: the build's
  // bin/model.
  ExampleRun(const std::string& example, const std::string& modelFolder);
  ~ExampleRun();
  ExampleRun(const ExampleRun&) = delete;
  ExampleRun& operator=(const ExampleRun&) = delete;

  bool Opened() const { return sheet_ != nullptr; }

  // Starts the run with one single step and waits until it is done and the
  // display thread has passed over the models twice after it.
  bool StartWithSingleStep();
  // Starts the run in `state` (MultiStep or Running), or runs on in it
  // after the single step.
  void RunIn(int32_t state);

  // Waits until the run has made at least `steps` step cycles in which a
  // model did work (or, with `orOutOfWork`, the models ran out of work) and
  // `displayPasses` display passes since it started; false when `limit`
  // passed first.
  bool WaitFor(uint64_t steps, uint64_t displayPasses, bool orOutOfWork,
               std::chrono::seconds limit);
  uint64_t Steps() const;
  uint64_t DisplayPasses() const;

  // A press and release of the left button at the centre of every
  // simulated component, then a press and release of each key that the
  // bundled models take (digits, letters, arrows, enter, plus, minus, point).
  void PressEveryComponentAndKey();

  // The strings that the host has handed out to each simulated component's
  // model and holds until the run ends, by reference designator.
  std::map<std::wstring, size_t> HandedOutStrings() const;

  void Stop();

 private:
  class Module;

  std::unique_ptr<CKestrolinMultiDoc> design_;
  CKestrolinDoc* sheet_ = nullptr;
  struct Run;
  std::unique_ptr<Run> run_;
};

}  // namespace runtest
