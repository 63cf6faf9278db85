// The menus and modal dialogs open over the program's windows, the
// toolkit's own among them (its file chooser, print and page set-up
// dialogs, colour chooser and message boxes), which run loops of their own
// that the framework does not see.
#pragma once

#include <wx/log.h>
#include <wx/generic/logg.h>

// Closes the innermost open menu or modal dialog as cancelled: a menu as
// Escape closes it, a toolkit dialog as its Cancel button does, a dialog of
// the program as its close button does. True when one was open.
bool CancelInnermostModalWindow();

// Whether the caller runs inside a loop nested in the toolkit's main loop:
// a dialog's, a pop-up menu's, or one that waits for the clipboard.
bool InNestedToolkitLoop();

// The framework's log shown in its message boxes: what is logged shows at
// the next idle time, in one box.
class CLogBoxes : public wxLogGui {
 public:
  bool BoxToShow() const { return m_bHasMessages; }
};

// The program's log (CLogBoxes) holds a message that it has not shown yet.
bool LogBoxToShow();
