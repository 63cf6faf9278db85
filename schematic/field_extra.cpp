/*
 * Cuts extra text into trimmed pieces in one left-to-right scan, then builds a choice list from
 * them without repeats.
 */
#include "schematic/field_extra.h"

#include <algorithm>

#include "platform/text_compare.h"

std::vector<std::wstring> SplitExtra(std::wstring_view extra) {
  std::vector<std::wstring> pieces;
  size_t start = 0;
  while (start < extra.size()) {
    if (extra[start] == L',') {
      ++start;
      continue;
    }
    size_t end = extra.find(L',', start);
    if (end == std::wstring_view::npos) end = extra.size();
    const std::wstring_view piece = TrimWhiteSpace(extra.substr(start, end - start));
    // A blank between commas stops the scan: "a, ,b" gives just "a", while "a,,b" gives both.
    if (piece.empty()) break;
    pieces.emplace_back(piece);
    start = end;
  }
  return pieces;
}

std::vector<std::wstring> ExtraChoices(std::wstring_view extra) {
  const std::vector<std::wstring> pieces = SplitExtra(extra);
  std::vector<std::wstring> choices;
  // Counts pieces before repeats are dropped, so "a,a" still yields one choice.
  if (pieces.size() < 2) return choices;
  for (const std::wstring& piece : pieces)
    if (std::find(choices.begin(), choices.end(), piece) == choices.end())
      choices.push_back(piece);
  return choices;
}
