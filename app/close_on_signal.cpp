#include "app/close_on_signal.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/evtloop.h>

#include <csignal>

#include "app/open_modal_windows.h"

namespace {

// An end request taken and not yet acted on.
bool requestWaiting = false;
// A signal delivered and not yet taken by the loop: set by the signal's
// handler, which writes to `wakeUp` for the loop to take it.
volatile std::sig_atomic_t signalled = 0;
int wakeUp[2] = {-1, -1};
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
  // On the loop's next turn, ahead of what a dialog just shown draws and
  // loads when idle: it goes before it has shown.
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer) -> gboolean {
        RequestEnd();
        return G_SOURCE_REMOVE;
      },
      nullptr, nullptr);
}

void TakeSignalAsEndRequest(int signal) {
  if (wakeUp[0] < 0) {
    if (pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) return;
    g_unix_fd_add(
        wakeUp[0], G_IO_IN,
        [](int fd, GIOCondition, gpointer) -> gboolean {
          // Each byte is a signal's number.
          char taken = 0;
          while (read(fd, &taken, 1) > 0) {
          }
          signalled = 0;
          CloseOnSignal(taken);
          return G_SOURCE_CONTINUE;
        },
        nullptr);
  }
  struct sigaction action = {};
  action.sa_handler = [](int number) {
    signalled = 1;
    const char byte = static_cast<char>(number);
    // A full pipe wakes the loop already.
    [[maybe_unused]] const ssize_t written = write(wakeUp[1], &byte, 1);
  };
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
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
  // A signal that came while the dialog was being made is a request the
  // loop has not taken yet: the dialog would show until it had.
  const bool requestComing = signalled != 0 && !AsksBeforeClosing(WindowToClose());
  return requestWaiting || requestComing || overTheQuestions || Ending(main_.get()) ? wxID_CANCEL
                                                                                   : wxID_NONE;
}
