#include "app/close_on_signal.h"

#include <glib-unix.h>
#include <wx/app.h>
#include <wx/evtloop.h>

#include "app/open_modal_windows.h"

namespace {

// An end request taken and not yet acted on.
bool requestWaiting = false;
// While an end request closes the main window, which asks its questions.
bool closingForRequest = false;
// The watch of the program's main window, while there is one.
const CEndMakesWay* watch = nullptr;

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

bool Ending(wxWindow* main) {
  return main == nullptr || main->IsBeingDeleted() || wxTheApp->IsScheduledForDestruction(main);
}

// The window an end request closes: the main window while it is watched,
// else the top window; null once it has closed for good.
wxWindow* WindowToClose() {
  wxWindow* window = watch != nullptr ? watch->Main() : wxTheApp->GetTopWindow();
  return Ending(window) ? nullptr : window;
}

bool AsksBeforeClosing(const wxWindow* window) {
  const auto* asking = dynamic_cast<const IAsksBeforeClosing*>(window);
  return asking != nullptr && asking->AsksBeforeClosing();
}

void RequestEnd() {
  wxWindow* window = WindowToClose();
  if (window == nullptr || AsksBeforeClosing(window)) {
    requestWaiting = false;
    return;
  }
  // The caller of a cancelled dialog or menu finishes before the close:
  // the windows it works on stay until it has returned. A message logged
  // and not shown yet comes to its box at the end of this idle time (and
  // makes way at once); shown later, it would cover the questions.
  if (CancelInnermostModalWindow() || !InMainLoop() || LogBoxToShow()) {
    RequestEndWhenIdle();
    return;
  }
  requestWaiting = false;
  closingForRequest = true;
  window->Close();
  closingForRequest = false;
  // The closed frame is destroyed at idle time.
  wxWakeUpIdle();
}

}  // namespace

void CloseOnSignal(int) {
  // Taken as the signal comes, not on the loop's next turn, when the
  // questions it came during may have been answered already.
  if (AsksBeforeClosing(WindowToClose())) return;
  requestWaiting = true;
  wxTheApp->CallAfter([] { RequestEnd(); });
  // A signal does not wake the loop by itself.
  wxWakeUpIdle();
}

void TakeSignalAsEndRequest(int signal) {
  g_unix_signal_add(
      signal,
      [](gpointer taken) -> gboolean {
        CloseOnSignal(GPOINTER_TO_INT(taken));
        return G_SOURCE_CONTINUE;
      },
      GINT_TO_POINTER(signal));
}

CEndMakesWay::CEndMakesWay(wxWindow& main) : main_(&main) {
  watch = this;
  Register();
}

CEndMakesWay::~CEndMakesWay() {
  Unregister();
  watch = nullptr;
}

int CEndMakesWay::Enter(wxDialog*) {
  // The questions of the close show from the main loop, one after another;
  // a window that would show over one of them was on its way before the
  // request (a help document's opener that has failed since).
  const bool overTheQuestions = closingForRequest && InNestedToolkitLoop();
  return requestWaiting || overTheQuestions || Ending(main_.get()) ? wxID_CANCEL : wxID_NONE;
}
