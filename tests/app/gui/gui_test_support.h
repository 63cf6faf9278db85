// Helpers of the GUI tests. Every step waits for the state it needs, never
// for a length of time, since the machines that run the tests are busy:
//
//   Settle()              the program takes every event the window system
//                         has sent it so far, and what their handlers queued;
//                         after a simulated key or click, it has been handled.
//   PumpUntil(done)       handles events until `done` holds, up to a minute;
//                         for what comes later (timers, threads, repaints).
//   WaitUntilDrawn(w)     w's window has been laid out and drawn: what the
//                         test reads of its geometry is what the screen shows.
//   ClickAt, Click        a real click, handled before they return.
//   RunModal              a dialog run modally under a script.
#pragma once

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <functional>

namespace testing_support {

// The longest a GUI test waits for a state.
inline constexpr int kDeadlineMs = 60000;

void Settle();

// Settles, then handles events until `done` holds or `ms` have passed;
// returns done().
bool PumpUntil(const std::function<bool()>& done, int ms = kDeadlineMs);

// Waits until the top-level window of `window` has been drawn after this
// call (laid out first). False when that did not come within the deadline.
bool WaitUntilDrawn(wxWindow& window);

// Moves the mouse to the window's point once the window is drawn, and clicks
// it (twice with `twice`: a double click however long the two clicks take).
void ClickAt(wxWindow& window, const wxPoint& client, bool twice = false);

// No window has the keys: the X server gives them to the window under the
// pointer, as it does on a display without a window manager until a window
// is given them.
void LetTheKeysFollowThePointer();

// Clicks the middle of the window.
inline void Click(wxWindow& window) {
  const wxSize size = window.GetClientSize();
  ClickAt(window, wxPoint(size.x / 2, size.y / 2));
}

// The modal dialog of type `Dialog` that shows, or null.
template <typename Dialog>
Dialog* ShownDialog() {
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* dialog = dynamic_cast<Dialog*>(window); dialog != nullptr && dialog->IsModal()) return dialog;
  }
  return nullptr;
}

// Runs `script` once `dialog`, shown modally, is drawn; the script ends the
// dialog.
template <typename Dialog>
int RunModal(Dialog& dialog, const std::function<void()>& script) {
  dialog.CallAfter([&dialog, script] {
    if (WaitUntilDrawn(dialog)) script();
    // A script whose last click did not end the dialog fails, not hangs.
    if (dialog.IsModal()) dialog.EndModal(wxID_ABORT);
  });
  return dialog.ShowModal();
}

}  // namespace testing_support
