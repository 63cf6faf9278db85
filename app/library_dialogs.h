// The library dialogs that the design view's commands open (library
// manager, library component editor, component creation, extra graphic),
// and what the main frame remembers of them for each view: the library the
// last confirmed component creation stored into, and the library and
// component of the last stored extra graphic.
#pragma once

#include <map>
#include <string>

class CAppLibraryHost;
class CKestrolinView;

class CLibraryDialogs {
 public:
  // Whether `command` opens one of them.
  static bool IsLibraryDialog(int command);

  // Opens the dialog of `command` modally for `view`.
  void Open(int command, CKestrolinView& view, CAppLibraryHost& host);

 private:
  // Libraries are remembered by path: a library removed since is no longer
  // found among the open ones.
  struct Remembered {
    std::wstring componentLibrary;
    std::wstring graphicLibrary;
    std::wstring graphicComponent;
  };
  std::map<const CKestrolinView*, Remembered> remembered_;
};
