// What the symbol document asks of the user interface: the component
// attribute editor, which stores the component, and the message box that
// asks whether to save before closing.
#pragma once

#include <functional>

class CLibraryStore;
class CLibraryStoreNameSet;

namespace platform {
class IUserMessages;
}

class ISymbolDocHost {
 public:
  virtual ~ISymbolDocHost() = default;
  virtual platform::IUserMessages& Messages() = 0;
  // Opens the component attribute editor modally on `set` (of `library`) in
  // `mode`; its OK puts the edited names and attributes into the set and
  // calls `store`, and stays open when that fails. True when the user
  // confirmed the editor and the component was stored.
  virtual bool EditComponent(CLibraryStoreNameSet& set, CLibraryStore* library, int mode,
                             const std::function<bool()>& store) = 0;
};
