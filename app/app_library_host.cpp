/*
 * Passes the libraries' requests on to wxWidgets, the finder pane and the component dialog.
 */
#include "app/app_library_host.h"

#include <wx/utils.h>

#include "app/gui_user_messages.h"
#include "library/gui/dlg_make_device.h"
#include "library/gui/get_find_wnd.h"

void CAppLibraryHost::ShowWaitCursor(bool wait) {
  if (wait) {
    // wxWidgets counts these calls, so each true needs its own false before the normal cursor
    // returns.
    wxBeginBusyCursor();
  } else {
    wxEndBusyCursor();
  }
}

void CAppLibraryHost::RefreshFinder() {
  // With no finder pane set there is nothing to refresh, and the call does nothing.
  if (finder_ != nullptr) finder_->RefreshFinder();
}

void CAppLibraryHost::ReleasingNameSets(const CLibraryStore& library) {
  if (finder_ != nullptr) finder_->ReleaseLibrary(library);
}

bool CAppLibraryHost::EditComponent(CLibraryStoreNameSet& set, CLibraryStore* library, int mode,
                                    const std::function<bool()>& store) {
  CDlgMakeDevice dialog(CGuiUserMessages::MessageParent(), set, library,
                        static_cast<MakeDeviceMode>(mode), nullptr, messages_,
                        CsvFileDialogChooser(), store);
  // Only OK gives true; cancelling or closing the dialog gives false.
  return dialog.ShowModal() == wxID_OK;
}
