// dsntool simulate: a headless run of a design's first sheet with the
// model libraries of the program's model folder and the six worker
// threads, no remote module attached.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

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
};

// Opens `in`, starts the run in the options' state on its active sheet,
// lets it go for the steps or the time asked (1000 ms when neither is
// given), pauses it and prints what the output pane would show: its 状态
// lines, with `logs` the model log lines of the 运行 and 信息 tabs, with
// `tables` each simulated component's three tables, with `frames` each
// one's last complete frame (with `framesEvery` each frame was listed as the
// model completed it); then draws the sheet when asked, and stops the run,
// which prints the unload lines.
int Simulate(const std::wstring& in, const SimulateOptions& options);
