// The messages a simulation run posts to the main frame (the worker-thread
// quit message, 1227, is platform::WM_SIMTHREAD_QUIT; the remote link's
// 1236 is in remote/remote_messages.h). Their handlers run on the
// user-interface thread.
#pragma once

#include <cstdint>

// lParam 1 refresh the register pane's values, 2 rebuild it, 3 repaint it.
inline constexpr uint32_t WM_SIM_REGISTER_PANE = 1229;
// The same for the memory pane.
inline constexpr uint32_t WM_SIM_MEMORY_PANE = 1230;
// lParam 0 rebuild the panes' device lists, 1 empty them.
inline constexpr uint32_t WM_SIM_COMPONENT_LIST = 1231;
// lParam 2 bring the pre-set data tree to the executed-step count, 3 rebuild it.
inline constexpr uint32_t WM_SIM_PRESET_TREE = 1232;
// lParam 0 clear the output tabs, 2 move the info-log lines into 运行, 3 the
// run-log lines into 信息.
inline constexpr uint32_t WM_SIM_OUTPUT_LOG = 1233;
// lParam 2 rebuild the instruction pane.
inline constexpr uint32_t WM_SIM_INSTRUCTION_PANE = 1234;
// lParam 0 reset the progress pane, 2 advance it by wParam.
inline constexpr uint32_t WM_SIM_PROGRESS = 1235;
// Posted first by the stop sequence; the main frame has no handler.
inline constexpr uint32_t WM_SIM_STOPPED = 1237;
