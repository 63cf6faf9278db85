// The models' log lines on their way into the output pane: the main frame's
// handler of WM_SIM_OUTPUT_LOG moves the info-log lines of every simulated
// component into the pane's list 2 (tab 运行) and their run-log lines into
// list 3 (tab 信息).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sdk/icomponent.h"

// The lParam of WM_SIM_OUTPUT_LOG, which is also the output pane's list.
inline constexpr intptr_t kOutputRunList = 2;   // 运行: the info-log lines
inline constexpr intptr_t kOutputInfoList = 3;  // 信息: the run-log lines

// Moves the component's lines that belong to `list` into `append`, oldest
// first; empty lines are dropped. At most 1001 lines move per call, the rest
// waits for the next. Answers the number of lines taken from the log.
int MoveModelLogLines(ICOMPONENT& component, intptr_t list,
                      const std::function<void(const std::wstring&)>& append);
