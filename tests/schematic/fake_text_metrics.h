// Text metrics of a made-up font, so that text layout is checked exactly:
// the cell is |height| pixels high; a character is |height| * 6 / 10
// pixels wide, a space |height| * 3 / 10, each truncated, unless a width
// is set for it.
#pragma once

#include <cstdlib>
#include <map>

#include "schematic/text_metrics.h"

class FakeTextMetrics : public TextMetrics {
 public:
  DeviceSize Extent(const LogFont& font, std::wstring_view text) const override {
    int32_t cx = 0;
    for (wchar_t c : text) cx += CharWidth(font, c);
    return {cx, std::abs(font.lfHeight)};
  }

  int32_t CharWidth(const LogFont& font, wchar_t c) const override {
    const int32_t h = std::abs(font.lfHeight);
    const auto it = widths.find({h, c});
    if (it != widths.end()) return it->second;
    return c == L' ' ? h * 3 / 10 : h * 6 / 10;
  }

  double AverageCharWidth(const LogFont& font) const override {
    return font.lfWidth != 0 ? std::abs(font.lfWidth) : std::abs(font.lfHeight) * 6 / 10;
  }

  // Width of a character in the font of a given |height|.
  std::map<std::pair<int32_t, wchar_t>, int32_t> widths;
};
