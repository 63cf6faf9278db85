// How the component pane shows a component's own fields as rows and writes
// the rows back: numbers read the way atoi reads them, colours as
// hexadecimal the way strtol reads base 16 and written in lower case, and
// the field's `extra` text read as a spin range, a list of choices
// (SplitExtra, ExtraChoices) or a file filter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "schematic/field_extra.h"
#include "sdk/records.h"

// Leading white space, an optional sign and decimal digits; 0 without
// digits. Beyond the 32-bit range the value saturates.
int32_t ReadDecimal(std::wstring_view text);
// Leading white space, an optional sign, an optional "0x" and hexadecimal
// digits, the low 32 bits taken; 0 without digits.
COLORREF ReadHexColour(std::wstring_view text);
// Signed decimal text.
std::wstring DecimalText(int32_t value);
// Lower-case hexadecimal without leading zeros ("%x").
std::wstring ColourText(COLORREF colour);

// The spin range `extra` gives a number row: exactly two pieces whose first
// reads less than the second.
std::optional<std::pair<int32_t, int32_t>> SpinRange(std::wstring_view extra);
// The filter of a file row's dialog: `extra`, a "|" unless it ends with one,
// then the entry for all files.
std::wstring FileFilter(std::wstring_view extra);
// The file dialog's wildcard of `filter`: its description and pattern
// pairs, without the closing "||"; a filter that starts with an empty
// description ("|desc|pattern") loses it.
std::wstring FileDialogWildcard(std::wstring_view filter);
