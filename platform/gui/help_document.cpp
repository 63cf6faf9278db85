#include "platform/gui/help_document.h"

#include <wx/utils.h>

#include "platform/program_folders.h"

void OpenHelpDocument(const std::wstring& fileName) {
  const std::wstring folder = GetProgramSubfolder(L"doc");
  if (!folder.empty()) wxLaunchDefaultApplication(wxString(folder + fileName));
}
