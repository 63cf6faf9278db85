/*
 * Filters the stored library paths by what is on disk, then opens libraries one by one into the
 * shared OpenLibraries list, which idle time walks.
 */
#include "app/open_libraries.h"

#include <filesystem>
#include <system_error>

#include "platform/text_convert.h"

std::vector<std::wstring> StartupLibraryEntries() {
  std::vector<std::wstring> found;
  for (std::wstring& entry : LoadOpenLibraryPaths()) {
    std::error_code error;
    // With the error code passed, a path that cannot be examined counts as absent instead of
    // throwing.
    if (std::filesystem::exists(platform::WideToUtf8(entry + L".lib"), error))
      found.push_back(std::move(entry));
  }
  return found;
}

void OpenStartupLibrary(const std::wstring& path, ILibraryHost& host) {
  auto library = std::make_unique<CLibrarySQLite>(host);
  // A library that failed to open has said so and stays listed, empty.
  library->Open(path);
  OpenLibraries.push_back(std::move(library));
}

void IdleOpenLibraries() {
  for (const auto& library : OpenLibraries) library->OnIdle();
}
