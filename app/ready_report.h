// Writes DescribeMainFrame's text to a file once the main frame has been
// shown and painted and the program waits for input: tests start the real
// program with KESTROLIN_TEST_REPORT naming the file and wait for it. From
// then on the file follows what the window shows: it is written again
// whenever the description changes (looked at ten times a second), and as
// the main window closes. A menu of the menu bar that is open adds the line
//
//   menu shown 库(&L)
//
// Each version appears whole (written aside, then renamed), so a test may
// read it at any time and wait for the line it needs.
#pragma once

#include <wx/string.h>

class CMainFrame;

void WriteReportWhenShown(CMainFrame& frame, const wxString& path);
