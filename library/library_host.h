// What a library needs of the user interface around it: message boxes for
// its failures, the wait cursor while it stores a symbol, and a refresh of
// the component finder once it has reloaded its names.
#pragma once

namespace platform {
class IUserMessages;
}

class ILibraryHost {
 public:
  virtual ~ILibraryHost() = default;
  virtual platform::IUserMessages& Messages() = 0;
  // True: the wait cursor; false: the arrow.
  virtual void ShowWaitCursor(bool wait) = 0;
  // The finder pane lists every open library's names again.
  virtual void RefreshFinder() = 0;
};
