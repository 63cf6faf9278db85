#include "app/app_library_host.h"

#include <wx/utils.h>

void CAppLibraryHost::ShowWaitCursor(bool wait) {
  if (wait) {
    wxBeginBusyCursor();
  } else {
    wxEndBusyCursor();
  }
}
