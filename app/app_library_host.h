// The user interface the open symbol libraries report to: the program's
// message boxes and the wait cursor. The component finder pane is refreshed
// through here once it exists.
#pragma once

#include "library/library_host.h"

class CAppLibraryHost final : public ILibraryHost {
 public:
  explicit CAppLibraryHost(platform::IUserMessages& messages) : messages_(messages) {}

  platform::IUserMessages& Messages() override { return messages_; }
  void ShowWaitCursor(bool wait) override;
  // The main frame has no finder pane yet, so there is nothing to refresh.
  void RefreshFinder() override {}

 private:
  platform::IUserMessages& messages_;
};
