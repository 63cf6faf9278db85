#pragma once

#include <string_view>

// Face name of the default font.
inline constexpr std::wstring_view DefaultFontFace = L"Arial";
