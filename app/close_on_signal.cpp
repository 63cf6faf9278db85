#include "app/close_on_signal.h"

#include <wx/app.h>
#include <wx/window.h>

void CloseOnSignal(int) {
  wxTheApp->CallAfter([] {
    if (wxWindow* top = wxTheApp->GetTopWindow()) top->Close();
    // The closed frame is destroyed at idle time.
    wxWakeUpIdle();
  });
  // A signal does not wake the loop by itself.
  wxWakeUpIdle();
}
