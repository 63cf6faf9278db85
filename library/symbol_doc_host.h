// What the symbol document asks of the user interface: the component
// attribute editor before a save, and the message box that asks whether to
// save before closing.
#pragma once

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
  // `mode`. True when the user confirmed it: the set then holds the edited
  // names and attributes.
  virtual bool EditComponent(CLibraryStoreNameSet& set, CLibraryStore* library, int mode) = 0;
};
