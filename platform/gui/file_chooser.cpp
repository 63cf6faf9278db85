/*
 * An open chooser gets its name at construction; a save chooser's waits in name_ until ShowModal.
 */
#include "platform/gui/file_chooser.h"

#include <wx/modalhook.h>

CFileChooser::CFileChooser(wxWindow* parent, const wxString& title, const wxString& folder,
                           const wxString& name, const wxString& filters, long style)
    : wxFileDialog(parent, title, folder, (style & wxFD_SAVE) != 0 ? wxString() : name, filters, style),
      name_((style & wxFD_SAVE) != 0 ? name : wxString()) {}

int CFileChooser::ShowModal() {
  // Returns from ShowModal at once when a hook answers, skipping the lines below.
  WX_HOOK_MODAL_DIALOG();
  if (!name_.empty()) SetFilename(name_);
  return wxFileDialog::ShowModal();
}
