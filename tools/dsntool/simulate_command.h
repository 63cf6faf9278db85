// dsntool simulate: a headless run of a design's first sheet with the
// model libraries of the program's model folder and the six worker
// threads, with no remote module attached or with the in-process fake
// module.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "remote/fake_module_options.h"
#include "sdk/dsim_model.h"

struct SimulateOptions {
  // Step cycles with work to wait for (single steps in the step state).
  std::optional<uint64_t> steps;
  // How long the run goes on, in milliseconds.
  std::optional<int32_t> milliseconds;
  // Running, SingleStep or MultiStep.
  int32_t state = Running;
  // Where the sheet is drawn as the display thread last drew it; empty for
  // no picture.
  std::string png;
  bool tables = false;
  bool logs = false;
  // The group drawing calls of each model's last complete frame.
  bool frames = false;
  // Every frame a model completes, listed as it completes it.
  bool framesEvery = false;
  // The fake module the run's remote link talks to; none: no module.
  std::optional<FakeModuleOptions> module;
};

// Opens `in`, with a fake module waits until the link has connected it (a
// module that does not connect leaves the run without one, said on
// standard error), starts the run in the options' state on its active sheet,
// lets it go for the steps or the time asked (1000 ms when neither is
// given), pauses it and prints what the output pane would show: its 状态
// lines, with `logs` the model log lines of the 运行 and 信息 tabs, with
// `tables` each simulated component's three tables, with `frames` each
// one's last complete frame (with `framesEvery` each frame was listed as the
// model completed it); then draws the sheet when asked, and stops the run,
// which prints the unload lines. The 状态 lines and the log lines are
// written out as they come, so that a process a model brings down keeps
// them.
int Simulate(const std::wstring& in, const SimulateOptions& options);
