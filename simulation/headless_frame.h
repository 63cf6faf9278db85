// The main frame of a run without a window (dsntool simulate, the long-run
// test and soak benchmark): the messages the worker threads post wait here
// until the main thread takes them; there is no view to repaint.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "simulation/sim_frame.h"

class CHeadlessFrame : public ISimFrame {
 public:
  void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void BeginRunProgress(int) override {}
  void InvalidateView() override {}
  void PostStatus(std::wstring line) override;

  // The messages posted so far, waiting up to `wait` for one.
  std::deque<platform::ThreadMessage> Take(std::chrono::steady_clock::duration wait);
  // The 状态 lines posted so far.
  std::vector<std::wstring> TakeStatusLines();

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<platform::ThreadMessage> messages_;
  std::vector<std::wstring> statusLines_;
};
