#include "platform/program_folders.h"

#include <filesystem>
#include <system_error>

#include "platform/text_convert.h"

namespace {

// The running program file, read from the kernel's link, so a path of any
// length is read whole; empty when it cannot be read or is no UTF-8.
std::wstring ProgramFile() {
  std::error_code error;
  const std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  try {
    return platform::Utf8ToWide(file.string());
  } catch (const platform::ConversionError&) {
    return {};
  }
}

}  // namespace

std::wstring GetProgramFolder() { return platform::ProgramFolderOf(ProgramFile()); }

std::wstring GetProgramSubfolder(std::wstring_view name) {
  return platform::SubfolderOf(GetProgramFolder(), name);
}

std::wstring GetLibraryFolder() { return GetProgramSubfolder(L"library"); }

std::wstring GetModelFolder() { return GetProgramSubfolder(L"model"); }

namespace platform {

std::wstring ProgramFolderOf(std::wstring_view program_file) {
  const size_t slash = program_file.rfind(L'/');
  if (slash == std::wstring_view::npos) return {};
  return std::wstring(program_file.substr(0, slash + 1));
}

std::wstring SubfolderOf(std::wstring_view folder, std::wstring_view name) {
  if (folder.empty()) return {};
  std::wstring path(folder);
  path += name;
  path += L'/';
  return path;
}

}  // namespace platform
