// Texts compared with letter case ignored, as the library dialogs compare
// library paths and option texts: each character folded to lower case by
// the C library.
#pragma once

#include <string_view>

bool SameTextIgnoringCase(std::wstring_view a, std::wstring_view b);
// `a` sorts before `b` when the folded characters are compared in order.
bool SortsBeforeIgnoringCase(std::wstring_view a, std::wstring_view b);
