// Opens a help document of the program's "doc" folder with the desktop's
// opener (xdg-open), which hands it to the PDF viewer. When the opener is
// missing, cannot be started or ends reporting that it could not open the
// document, a message box names the document's path, so that the user can
// open it by other means.
#pragma once

#include <string>

namespace platform {
class IUserMessages;
}

void OpenHelpDocument(const std::wstring& fileName, platform::IUserMessages& messages);
