// Opens a help document of the program's "doc" folder with the desktop's
// viewer; a missing document is the viewer's to report.
#pragma once

#include <string>

void OpenHelpDocument(const std::wstring& fileName);
