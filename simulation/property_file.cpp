/*
 * Turns a property's name into a path once the text conversion, file type and size checks pass; a
 * failed conversion or file system query gives nothing instead of an exception.
 */
#include "simulation/property_file.h"

#include <system_error>

#include "platform/text_convert.h"

std::optional<std::filesystem::path> CheckedPropertyFile(std::wstring_view name, uintmax_t limit) {
  if (name.empty()) return std::nullopt;
  std::filesystem::path file;
  try {
    file = platform::WideToUtf8(name);
  } catch (const platform::ConversionError&) {
    return std::nullopt;
  }
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  const uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > limit) return std::nullopt;
  return file;
}
