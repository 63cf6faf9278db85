#include "app/close_on_signal.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/window.h>

#include "app/open_modal_windows.h"

namespace {

void RequestEnd();

void OnIdle(wxIdleEvent& event) {
  wxTheApp->Unbind(wxEVT_IDLE, &OnIdle);
  event.Skip();
  RequestEnd();
}

// Once the loop that runs has handled what is queued: a cancelled dialog's
// or menu's loop has ended by then, or the request comes back again.
void RequestEndWhenIdle() {
  wxTheApp->Bind(wxEVT_IDLE, &OnIdle);
  wxWakeUpIdle();
}

bool InMainLoop() {
  // Without a loop of the framework running (as in tests that handle the
  // events themselves) the caller is the outermost.
  const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  if (loop != nullptr && (!loop->IsMain() || loop->IsYielding())) return false;
  return !InNestedToolkitLoop();
}

bool TopAsksBeforeClosing() {
  const auto* asking = dynamic_cast<const IAsksBeforeClosing*>(wxTheApp->GetTopWindow());
  return asking != nullptr && asking->AsksBeforeClosing();
}

void RequestEnd() {
  wxWindow* top = wxTheApp->GetTopWindow();
  if (top == nullptr || top->IsBeingDeleted() || TopAsksBeforeClosing()) return;
  // The caller of a cancelled dialog or menu finishes before the close:
  // the windows it works on stay until it has returned.
  if (CancelInnermostModalWindow() || !InMainLoop()) {
    RequestEndWhenIdle();
    return;
  }
  top->Close();
  // The closed frame is destroyed at idle time.
  wxWakeUpIdle();
}

}  // namespace

void CloseOnSignal(int) {
  // Taken as the signal comes, not on the loop's next turn, when the
  // questions it came during may have been answered already.
  if (TopAsksBeforeClosing()) return;
  wxTheApp->CallAfter([] { RequestEnd(); });
  // A signal does not wake the loop by itself.
  wxWakeUpIdle();
}
