// Helpers of the GUI tests: letting the event loop run for a while,
// clicking with the mouse, running a dialog modally under a script.
#pragma once

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

// Handles the window system's events and the queued events for `ms`.
inline void Pump(int ms = 100) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    wxTheApp->ProcessPendingEvents();
    wxYield();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < end);
}

// Pumps until `done` holds or `ms` have passed; returns `done()`.
inline bool PumpUntil(const std::function<bool()>& done, int ms = 3000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done() && std::chrono::steady_clock::now() < end) Pump(10);
  return done();
}

// Moves the mouse to the window's point and clicks it (twice with `twice`).
inline void ClickAt(wxWindow& window, const wxPoint& client, bool twice = false) {
  wxUIActionSimulator mouse;
  mouse.MouseMove(window.ClientToScreen(client));
  Pump(100);
  if (twice) {
    mouse.MouseDblClick();
  } else {
    mouse.MouseClick();
  }
  Pump(150);
}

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

// Runs `script` while `dialog` is shown modally; the script ends the dialog.
template <typename Dialog>
int RunModal(Dialog& dialog, const std::function<void()>& script) {
  dialog.CallAfter([&dialog, script] {
    PumpUntil([&dialog] { return dialog.IsShownOnScreen(); });
    Pump(300);
    script();
    // A script whose last click did not end the dialog fails, not hangs.
    if (dialog.IsModal()) dialog.EndModal(wxID_ABORT);
  });
  return dialog.ShowModal();
}

}  // namespace testing_support
