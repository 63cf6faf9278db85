// Writes DescribeMainFrame's text to a file once the main frame has been
// shown and painted and the program waits for input: tests start the real
// program with KESTROLIN_TEST_REPORT naming the file and wait for it. The
// file appears whole (written aside, then renamed), and is written again
// when the main window closes.
#pragma once

#include <wx/string.h>

class CMainFrame;

void WriteReportWhenShown(CMainFrame& frame, const wxString& path);
