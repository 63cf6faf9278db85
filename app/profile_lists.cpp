/*
 * Cuts a stored list into views of the caller's text, which must outlive them, and reads one part
 * as a bounded number.
 */
#include "app/profile_lists.h"

#include <string>

#include "platform/format.h"

std::vector<std::wstring_view> SplitList(std::wstring_view text, wchar_t separator) {
  std::vector<std::wstring_view> parts;
  while (!text.empty()) {
    const size_t end = text.find(separator);
    parts.push_back(text.substr(0, end));
    if (end == std::wstring_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parts;
}

std::optional<int> ParseListNumber(std::wstring_view text) {
  std::string narrow;
  for (wchar_t c : text) {
    // Narrowing would drop the high bits and could turn a foreign character into a digit: 0x131
    // would become 0x31, '1'.
    if (c > 0x7F) return std::nullopt;
    narrow += static_cast<char>(c);
  }
  std::optional<long long> number = platform::ParseIntegerStrict(narrow);
  if (!number || *number < -1 || *number > 0xFFFF) return std::nullopt;
  return static_cast<int>(*number);
}
