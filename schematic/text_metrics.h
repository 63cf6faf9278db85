// A source of text metrics in device pixels, for canvases that do not
// measure text themselves.
#pragma once

#include <string_view>

#include "schematic/drawing_records.h"
#include "schematic/geometry.h"

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Extent of a single line of text; cy is the font's cell height.
  virtual DeviceSize Extent(const LogFont& font, std::wstring_view text) const = 0;
  // Advance width (A + B + C) of one character.
  virtual int32_t CharWidth(const LogFont& font, wchar_t c) const = 0;
  // Average character width, the width a font whose width is set has.
  virtual double AverageCharWidth(const LogFont& font) const = 0;
};
