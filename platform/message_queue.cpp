#include "platform/message_queue.h"

namespace platform {

void MessageQueue::Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  std::lock_guard lock(mutex_);
  messages_.push_back({message, wParam, lParam});
  // Notified under the lock: a taker that wakes may destroy the queue as
  // soon as it has the message, so nothing may touch it after the unlock.
  posted_.notify_one();
}

ThreadMessage MessageQueue::Get() {
  std::unique_lock lock(mutex_);
  posted_.wait(lock, [this] { return !messages_.empty(); });
  return TakeFront();
}

std::optional<ThreadMessage> MessageQueue::Get(std::chrono::milliseconds timeout) {
  return GetUntil(std::chrono::steady_clock::now() + timeout);
}

std::optional<ThreadMessage> MessageQueue::GetUntil(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  if (!posted_.wait_until(lock, deadline, [this] { return !messages_.empty(); }))
    return std::nullopt;
  return TakeFront();
}

std::optional<ThreadMessage> MessageQueue::TryGet() {
  std::lock_guard lock(mutex_);
  if (messages_.empty()) return std::nullopt;
  return TakeFront();
}

ThreadMessage MessageQueue::TakeFront() {
  ThreadMessage front = messages_.front();
  messages_.pop_front();
  return front;
}

}  // namespace platform
