/*
 * Writes the first settings and builds the library list by scanning a folder once, without
 * descending into subfolders. File system errors end the scan quietly instead of throwing.
 */
#include "app/first_run_defaults.h"

#include <filesystem>
#include <system_error>

#include "platform/registry.h"
#include "platform/text_convert.h"

namespace {

constexpr std::wstring_view kLibraryExtension = L".lib";

}  // namespace

void WriteFirstRunDefaults(std::wstring_view library_folder) {
  CKestrolinRegistry::SetPageSize(1485, 1050);
  CKestrolinRegistry::SetMaximized(0);
  const std::wstring libraries = FirstRunLibraryList(library_folder);
  if (!libraries.empty()) CRegistry::SetString(kRegLibraries, libraries);
}

std::wstring FirstRunLibraryList(std::wstring_view library_folder) {
  std::wstring list;
  if (library_folder.empty()) return list;
  std::error_code error;
  std::filesystem::directory_iterator entries(platform::WideToUtf8(library_folder), error);
  // A folder that cannot be opened gives an empty list; an error on the way keeps the names found
  // so far.
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    std::error_code type_error;
    if (entries->is_directory(type_error)) continue;
    std::wstring name;
    try {
      name = platform::Utf8ToWide(entries->path().filename().string());
    } catch (const platform::ConversionError&) {
      continue;  // a name that is no text cannot be written to the list
    }
    if (!name.ends_with(kLibraryExtension) || name.find(L',') != std::wstring::npos) continue;
    if (!list.empty()) list += L',';
    // Folder and name are joined as they are, so the folder must end in its separator: "/lib/" and
    // "a.b.lib" give "/lib/a.b".
    list += library_folder;
    list += name;
    // The name ends in ".lib", so the last dot is the one before the extension.
    list.erase(list.rfind(L'.'));
  }
  return list;
}
