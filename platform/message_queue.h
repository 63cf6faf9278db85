// A thread's message queue: what PostThreadMessage and GetMessage give a
// Windows thread. Any thread posts; the owning thread takes the messages in
// the order they were posted, waiting for one if it wants to.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "platform/message_poster.h"

// The thread message that ends a simulation worker thread and the remote
// link's threads.
inline constexpr uint32_t WM_SIMTHREAD_QUIT = 1227;

namespace platform {

class MessageQueue final : public IMessagePoster {
 public:
  MessageQueue() = default;
  MessageQueue(const MessageQueue&) = delete;
  MessageQueue& operator=(const MessageQueue&) = delete;

  void Post(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) override;

  // Waits until a message is queued and takes it.
  ThreadMessage Get();
  // Waits at most `timeout` for a message; nothing when none came. A worker
  // thread sleeps its period this way, so a quit request wakes it at once.
  std::optional<ThreadMessage> Get(std::chrono::milliseconds timeout);
  // Waits until `deadline` at most; a thread that keeps a fixed pace rests
  // this way.
  std::optional<ThreadMessage> GetUntil(std::chrono::steady_clock::time_point deadline);
  // Takes a message when one is queued, without waiting.
  std::optional<ThreadMessage> TryGet();

 private:
  ThreadMessage TakeFront();

  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<ThreadMessage> messages_;
};

}  // namespace platform
