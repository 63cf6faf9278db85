// The toolkit's file chooser, given the file name it proposes for saving
// only once it is sure to show. A save chooser that holds a name fills the
// name's completion list in the background; one dropped before it showed
// (a modal-dialog hook cancelled it, as the program's end does) would have
// that work end on the completion list it has freed, which the toolkit
// reports as critical errors.
#pragma once

#include <wx/filedlg.h>

class CFileChooser : public wxFileDialog {
 public:
  // As wxFileDialog's; `name`, when saving, is proposed as given, with no
  // extension added to it.
  CFileChooser(wxWindow* parent, const wxString& title, const wxString& folder, const wxString& name,
               const wxString& filters, long style);

  // Asks the modal-dialog hooks first; only a chooser they let show is
  // given the name it proposes.
  int ShowModal() override;

 private:
  // The name proposed for saving, given as the chooser shows.
  wxString name_;
};
