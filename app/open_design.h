// Opening a design chosen in the open dialog: the design window opens (the
// document reports a file it cannot read) and the status list of the output
// pane gets the line "打开新的文件:" and the path, whatever the outcome.
#pragma once

#include <wx/string.h>

class IStatusOutput;
class wxDocManager;

void OpenDesignFile(wxDocManager& manager, IStatusOutput& status, const wxString& path);
