// Spaced texts drawn one after another, each changing what their advances
// depend on: the text edited, another font, another zoom, a zoom that keeps
// the device font and a font that keeps it. A kept advance that ignores any of them shows.
#pragma once

#include <cstdint>

struct SpacedTextStep {
  const wchar_t* text;
  int32_t height;
  double zoom;
};

inline constexpr SpacedTextStep kSpacedTextSteps[] = {
    {L"AB C", -10, 1.3}, {L"AB C", -10, 1.3}, {L"AB`D", -10, 1.3}, {L"AB`D", -12, 1.3},
    {L"AB`D", -12, 2.0}, {L"AB C", -10, 1.3}, {L"AB C", -10, 1.36},  // the same device font
    {L"AB C", -10, 0.5}, {L"AB C", -11, 0.5},  // another font with the same device font
};
