// What a run uses of the main frame and the view. Messages are posted, never
// sent: no worker thread waits on the user-interface thread, so stopping a
// run can join the threads.
#pragma once

#include <string>

#include "platform/message_poster.h"

class ISimFrame : public platform::IMessagePoster {
 public:
  // Turns status-bar pane 1 into a progress bar of `total` steps at
  // position 0. User-interface thread only.
  virtual void BeginRunProgress(int total) = 0;
  // Asks for the whole view to be repainted, erasing the background. Any
  // thread.
  virtual void InvalidateView() = 0;
  // Appends `line` to the 状态 tab of the output pane. Any thread: the line
  // shows once the user-interface thread is idle.
  virtual void PostStatus(std::wstring line) = 0;
};
