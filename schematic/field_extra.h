// The extra text of a component field, read as a list of pieces: the choices
// of a list field (value kind 5) and the range of a number field come from
// it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The pieces of `extra` split at commas: a run of commas is one separator,
// each piece is trimmed of white space, and a piece left empty ends the
// list.
std::vector<std::wstring> SplitExtra(std::wstring_view extra);
// The choices `extra` gives a list field: its pieces, each once, when there
// are more than one; else none, and any text will do.
std::vector<std::wstring> ExtraChoices(std::wstring_view extra);
