// Termination asked of the process (as at the end of a session) closes the
// main window as the Exit command does.
#pragma once

// The signal handler: queues the close of the application's top window for
// the event loop's next ordinary turn. A signal can be taken while a handler
// waits in a nested loop (the clipboard's format query runs one inside a
// design window's command update); closing there would delete the design
// windows under that handler.
void CloseOnSignal(int signal);
