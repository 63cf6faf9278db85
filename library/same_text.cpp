/*
 * Compares two wide texts character by character after folding both to lower case, for equality
 * and for sort order.
 */
#include "library/same_text.h"

#include <algorithm>
#include <cwctype>

namespace {

wchar_t Folded(wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); }

}  // namespace

bool SameTextIgnoringCase(std::wstring_view a, std::wstring_view b) {
  // Given both ends, std::equal finds texts of different length unequal.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](wchar_t x, wchar_t y) { return Folded(x) == Folded(y); });
}

bool SortsBeforeIgnoringCase(std::wstring_view a, std::wstring_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](wchar_t x, wchar_t y) { return Folded(x) < Folded(y); });
}
