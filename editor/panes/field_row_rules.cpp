/*
 * Converts between a field's text and the values a row holds, and prepares filters for the file
 * dialog. Unreadable numbers become 0 rather than an error, and SpinRange builds on that.
 * FileFilter produces a filter closed by a double bar, which FileDialogWildcard then cuts down to
 * plain pairs.
 */
#include "editor/panes/field_row_rules.h"

#include <algorithm>
#include <limits>

#include "platform/format.h"

int32_t ReadDecimal(std::wstring_view text) {
  const long long value = platform::ParseInteger(text, 10);
  // Text such as 5000000000 gives 2147483647 instead of wrapping round.
  return static_cast<int32_t>(std::clamp<long long>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

COLORREF ReadHexColour(std::wstring_view text) {
  return static_cast<COLORREF>(static_cast<unsigned long long>(platform::ParseInteger(text, 16)));
}

std::wstring DecimalText(int32_t value) { return platform::FormatW(L"%d", value); }

// A COLORREF keeps red in its low byte, so pure red is written as "ff" and pure blue as "ff0000".
std::wstring ColourText(COLORREF colour) { return platform::FormatW(L"%x", colour); }

std::optional<std::pair<int32_t, int32_t>> SpinRange(std::wstring_view extra) {
  const std::vector<std::wstring> pieces = SplitExtra(extra);
  if (pieces.size() != 2) return std::nullopt;
  const int32_t low = ReadDecimal(pieces[0]);
  const int32_t high = ReadDecimal(pieces[1]);
  // Equal bounds give no range, and neither do two pieces without digits, since both read as 0.
  if (!(low < high)) return std::nullopt;
  return std::make_pair(low, high);
}

std::wstring FileFilter(std::wstring_view extra) {
  std::wstring filter(extra);
  if (filter.empty() || filter.back() != L'|') filter += L'|';
  return filter + L"所有文件(*.*)|*.*||";
}

std::wstring FileDialogWildcard(std::wstring_view filter) {
  std::vector<std::wstring_view> pieces;
  size_t start = 0;
  // The test includes the end position, so a filter ending in a bar still yields its last, empty
  // piece.
  while (start <= filter.size()) {
    size_t end = filter.find(L'|', start);
    if (end == std::wstring_view::npos) end = filter.size();
    pieces.push_back(filter.substr(start, end - start));
    start = end + 1;
  }
  while (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
  // For example "|a|*.a||" leaves three pieces once the empty ones at the end are gone; the odd
  // count shows that the empty first one has no partner, and "a|*.a" remains.
  if (pieces.size() % 2 == 1 && pieces.front().empty()) pieces.erase(pieces.begin());
  std::wstring wildcard;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i != 0) wildcard += L'|';
    wildcard += pieces[i];
  }
  return wildcard;
}
