// One list of the output pane: plain text lines in the order they are
// added, with a context menu that empties the list.
#pragma once

#include <wx/listbox.h>

namespace platform {
class IUserMessages;
}

class COutputList : public wxListBox {
 public:
  COutputList(wxWindow* parent, platform::IUserMessages& messages);

  // Appends `text` as the last line and selects it, which scrolls it into
  // view; an empty text adds nothing.
  void AppendLine(const wxString& text);

 private:
  void OnContextMenu(wxContextMenuEvent& event);
  void OnEditClear(wxCommandEvent& event);
  void OnEditCopy(wxCommandEvent& event);
  void OnViewOutput(wxCommandEvent& event);

  platform::IUserMessages& messages_;
};
