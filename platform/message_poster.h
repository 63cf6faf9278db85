// One message posted to a thread or a window: the message id and its two
// parameters, with the widths the Windows message parameters have on a
// 64-bit system.
#pragma once

#include <cstdint>

namespace platform {

struct ThreadMessage {
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;

  bool operator==(const ThreadMessage&) const = default;
};

// Something messages can be posted to without waiting for them to be
// handled: a worker thread's queue, or the main frame, which the GUI
// implements by queueing an event for its own thread. Post may be called
// from any thread.
class IMessagePoster {
 public:
  virtual ~IMessagePoster() = default;
  virtual void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
};

}  // namespace platform
