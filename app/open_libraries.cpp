#include "app/open_libraries.h"

#include <filesystem>
#include <system_error>

#include "platform/registry.h"
#include "platform/text_convert.h"

std::vector<std::wstring> StartupLibraryEntries() {
  std::vector<std::wstring> found;
  for (std::wstring& entry : CRegistry::GetStringList(kRegLibraries)) {
    std::error_code error;
    if (std::filesystem::exists(platform::WideToUtf8(entry + L".lib"), error))
      found.push_back(std::move(entry));
  }
  return found;
}

// The symbol libraries are not part of this build: start-up, idle time and
// exit have no library to act on.
void OpenStartupLibrary(const std::wstring&) {}
void IdleOpenLibraries() {}
void FreeOpenLibraries() {}
