#include "library/library_name_record.h"

#include <algorithm>
#include <cwctype>

namespace {

// Compared through the C library's lower-case mapping, as the current
// locale defines it; nothing is copied, since every search runs over every
// record.
bool ContainsFolded(std::wstring_view text, std::wstring_view searched) {
  const auto same = [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); };
  return std::search(text.begin(), text.end(), searched.begin(), searched.end(), same) !=
         text.end() || searched.empty();
}

}  // namespace

bool LibraryNameRecord::Matches(std::wstring_view text) const {
  return ContainsFolded(Name, text) || ContainsFolded(Description, text);
}
