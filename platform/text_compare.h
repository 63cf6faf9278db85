// How the host compares the texts models hand it: property names and the pin
// numbers of the pin data ignoring letter case, IsSameText also ignoring
// white space around the texts. Case and white space are judged the same way
// whatever the process's locale.
#pragma once

#include <string>
#include <string_view>

// A null text counts as the empty one.
inline std::wstring_view TextView(const wchar_t* text) {
  return text != nullptr ? std::wstring_view(text) : std::wstring_view();
}

// Equal when every character is equal after folding letters to lower case
// (Latin, Greek and Cyrillic letters).
bool EqualIgnoringCase(std::wstring_view a, std::wstring_view b);
// The text with its letters folded as EqualIgnoringCase folds them: two
// texts are equal ignoring case exactly when their folded texts are equal,
// so the folded text can key a set of names.
std::wstring CaseFolded(std::wstring_view text);

// The text without the white space (Unicode's white-space characters) at
// its two ends.
std::wstring_view TrimWhiteSpace(std::wstring_view text);
