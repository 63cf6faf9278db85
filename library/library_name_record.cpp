#include "library/library_name_record.h"

#include <algorithm>
#include <cwctype>

namespace {

// The C library's lower-case mapping, as the current locale defines it.
std::wstring Lowered(std::wstring_view text) {
  std::wstring lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return lowered;
}

}  // namespace

bool LibraryNameRecord::Matches(std::wstring_view text) const {
  const std::wstring lowered = Lowered(text);
  return Lowered(Name).find(lowered) != std::wstring::npos ||
         Lowered(Description).find(lowered) != std::wstring::npos;
}
