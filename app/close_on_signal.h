// Termination asked of the process (as at the end of a session) ends the
// program as 文件 › 退出 does, from whatever is open: each menu or dialog
// open is closed as cancelled first, innermost first, and the main window
// closes once the program is back in its main loop.
#pragma once

// A top window that asks questions before it closes: an end request while
// they show adds nothing to them.
class IAsksBeforeClosing {
 public:
  virtual bool AsksBeforeClosing() const = 0;

 protected:
  ~IAsksBeforeClosing() = default;
};

// The signal handler: queues the end request for the event loop's next
// turn. On each ordinary turn of whichever loop runs, the request cancels
// the innermost menu or dialog open and comes back when idle, until none is
// open and the main loop runs; then it closes the top window. A signal can
// be taken while a handler waits in a nested loop (the clipboard's format
// query runs one inside a design window's command update); closing there
// would delete the design windows under that handler.
void CloseOnSignal(int signal);

