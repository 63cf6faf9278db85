/*
 * Finds the running program's folder from the kernel's /proc/self/exe link and returns it as wide
 * text.
 */
#include "platform/program_folder.h"

#include <filesystem>
#include <system_error>

#include "platform/text_convert.h"

namespace platform {

std::wstring GetProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !program.has_parent_path()) return {};
  std::string folder = program.parent_path().string();
  // The root folder already ends in '/' and gets no second one.
  if (folder.empty() || folder.back() != '/') folder += '/';
  return Utf8ToWideLenient(folder);
}

}  // namespace platform
