// Termination asked of the process (as at the end of a session) ends the
// program as 文件 › 退出 does, from whatever is open or opening: each menu or
// dialog open is closed as cancelled first, innermost first, one about to
// open is cancelled as it would show, and the main window closes once the
// program is back in its main loop.
#pragma once

#include <wx/modalhook.h>
#include <wx/weakref.h>
#include <wx/window.h>

// A top window that asks questions before it closes: an end request while
// they show adds nothing to them.
class IAsksBeforeClosing {
 public:
  virtual bool AsksBeforeClosing() const = 0;

 protected:
  ~IAsksBeforeClosing() = default;
};

// Queues the end request for the event loop's next turn, ahead of what is
// drawn or done when idle: a dialog just shown goes before it has drawn.
// On each ordinary turn of whichever loop runs, the request cancels the
// innermost menu or dialog open and comes back when idle, until none is
// open, no message logged is still to show in its box and the main loop
// runs; then it closes the top window. A signal can be taken while a
// handler waits in a nested loop (the clipboard's format query runs one
// inside a design window's command update); closing there would delete the
// design windows under that handler.
void CloseOnSignal(int signal);

// From now on `signal` is an end request (CloseOnSignal). Its handler only
// notes it and wakes the loop; a source of GLib's, which every loop that
// runs serves, takes it: the framework's signal handling waits while one of
// its handlers runs, and the handler of a child process's end may show a
// message box (the help document's opener that failed) that would hold the
// request back until it closed. A dialog about to show while a signal is
// noted and not yet taken (it came while the dialog was being made) is
// cancelled as one shown while the request waits.
void TakeSignalAsEndRequest(int signal);

// While it lives, the program's modal dialogs make way for the end: a
// dialog about to show while an end request waits, over the questions that
// the request's close asks, or once the main window `main` has closed for
// good (its quit went on) and waits to be destroyed, is cancelled at once,
// as its 取消 would be as it showed. So a request is acted on also when it
// comes while a dialog is being built or a notice is on its way, and a
// command queued behind the quit (keys typed without a pause after
// 文件 › 退出) opens nothing over a window that is going.
class CEndMakesWay final : public wxModalDialogHook {
 public:
  explicit CEndMakesWay(wxWindow& main);
  ~CEndMakesWay() override;
  CEndMakesWay(const CEndMakesWay&) = delete;
  CEndMakesWay& operator=(const CEndMakesWay&) = delete;

  // The main window; null once destroyed.
  wxWindow* Main() const { return main_.get(); }

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog*) override {}

 private:
  wxWeakRef<wxWindow> main_;
};
