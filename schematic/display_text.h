// Wide text turned into UTF-8 for drawing and tracing.
#pragma once

#include <string>
#include <string_view>

// UTF-8 of text; NUL and values that are no Unicode scalar (surrogates,
// values above U+10FFFF) become U+FFFD, so any text can be shown.
std::string DisplayUtf8(std::wstring_view text);
