/*
 * Queues posted messages and status lines under one mutex, and hands each queue over whole,
 * leaving it empty.
 */
#include "simulation/headless_frame.h"

#include <utility>

void CHeadlessFrame::Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  const std::lock_guard<std::mutex> lock(mutex_);
  messages_.push_back({message, wParam, lParam});
  posted_.notify_one();
}

std::deque<platform::ThreadMessage> CHeadlessFrame::Take(std::chrono::steady_clock::duration wait) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate ignores spurious wake-ups and returns at once when messages already wait; after
  // a timeout the result is an empty queue.
  posted_.wait_for(lock, wait, [this] { return !messages_.empty(); });
  return std::exchange(messages_, {});
}

void CHeadlessFrame::PostStatus(std::wstring line) {
  const std::lock_guard<std::mutex> lock(mutex_);
  statusLines_.push_back(std::move(line));
}

std::vector<std::wstring> CHeadlessFrame::TakeStatusLines() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(statusLines_, {});
}
