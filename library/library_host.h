// What a library needs of the user interface around it: message boxes for
// its failures, the wait cursor while it stores a symbol, a refresh of the
// component finder once it has reloaded its names, and a word before it frees
// them.
#pragma once

class CLibraryStore;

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
  // The library is about to free its name sets and records (a reload, an
  // open or create of another file, its destruction): whatever keeps one of
  // them must let go now, while they can still be told apart.
  virtual void ReleasingNameSets(const CLibraryStore& library) { (void)library; }
};
