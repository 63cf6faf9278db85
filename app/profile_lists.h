// The comma lists and numbers the shell keeps in its profile as text. What
// is read back is outside input: a number that is not plainly one is none.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

// The parts between separators; an empty text has none, a trailing
// separator adds none.
std::vector<std::wstring_view> SplitList(std::wstring_view text, wchar_t separator);
// A decimal number from -1 to 65535; nothing for anything else.
std::optional<int> ParseListNumber(std::wstring_view text);
