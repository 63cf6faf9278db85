// One list of the output pane: plain text lines in the order they are
// added, with a context menu that empties the list.
#pragma once

#include <wx/listbox.h>

#include <functional>
#include <memory>

class wxMenu;

namespace platform {
class IUserMessages;
}

// Makes the lists' context menu (resource 182), whose items carry their
// commands as wx ids: the application keeps the program's menus.
using OutputMenuFactory = std::function<std::unique_ptr<wxMenu>()>;

class COutputList : public wxListBox {
 public:
  COutputList(wxWindow* parent, platform::IUserMessages& messages, OutputMenuFactory contextMenu);

  // Appends `text` as the last line and selects it, which scrolls it into
  // view; an empty text adds nothing.
  void AppendLine(const wxString& text);

 private:
  void OnContextMenu(wxContextMenuEvent& event);
  void OnEditClear(wxCommandEvent& event);
  void OnEditCopy(wxCommandEvent& event);
  void OnViewOutput(wxCommandEvent& event);

  platform::IUserMessages& messages_;
  OutputMenuFactory contextMenu_;
};
