// The user interface the open symbol libraries and the symbol documents
// report to: the program's message boxes, the wait cursor, the component
// finder pane (refreshed after a library changed, and told before a library
// frees its names) and the component attribute editor.
#pragma once

#include "library/library_host.h"
#include "library/symbol_doc_host.h"

class CGetFindWnd;

class CAppLibraryHost final : public ILibraryHost, public ISymbolDocHost {
 public:
  explicit CAppLibraryHost(platform::IUserMessages& messages) : messages_(messages) {}

  platform::IUserMessages& Messages() override { return messages_; }
  void ShowWaitCursor(bool wait) override;
  void RefreshFinder() override;
  void ReleasingNameSets(const CLibraryStore& library) override;
  bool EditComponent(CLibraryStoreNameSet& set, CLibraryStore* library, int mode,
                     const std::function<bool()>& store) override;

  // The finder pane, while it exists.
  void SetFinder(CGetFindWnd* finder) { finder_ = finder; }

 private:
  platform::IUserMessages& messages_;
  CGetFindWnd* finder_ = nullptr;
};
