// Character generator ROMs written as dot charts: a block draws consecutive
// glyphs 5 dots wide side by side, one source line per dot row ('#' lit, '.'
// dark, one blank between glyphs), so a table reads like the chart in a
// controller's datasheet. The charts are turned into ROM tables at compile
// time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace models {

inline constexpr int kChartGlyphWidth = 5;

template <int kRows>
struct GlyphChartBlock {
  int first_code;  // the code of the block's first glyph
  const char* rows[kRows];
};

// Writes the glyphs of `blocks` into `rom`, glyph c at rows c * glyph_rows
// .. c * glyph_rows + kRows - 1 (the rows below stay as they are), each row's
// dots in bits 4..0, bit 4 the leftmost; a glyph's code is its chart code +
// `code_offset`. A malformed block is a compile-time error: the throw cannot
// be evaluated in a constant expression.
template <size_t kRomSize, int kRows, size_t kBlocks>
constexpr void PutGlyphChart(std::array<uint32_t, kRomSize>& rom, int glyph_rows,
                             const GlyphChartBlock<kRows> (&blocks)[kBlocks], int code_offset = 0) {
  constexpr int kPitch = kChartGlyphWidth + 1;
  for (const GlyphChartBlock<kRows>& block : blocks) {
    const int glyphs = static_cast<int>(std::string_view(block.rows[0]).size() + 1) / kPitch;
    for (int row = 0; row < kRows; ++row) {
      const std::string_view text(block.rows[row]);
      if (static_cast<int>(text.size()) + 1 != glyphs * kPitch) throw "glyph row misaligned";
      for (int glyph = 0; glyph < glyphs; ++glyph) {
        uint32_t dots = 0;
        for (int dot = 0; dot < kChartGlyphWidth; ++dot) {
          const char c = text[glyph * kPitch + dot];
          if (c != '#' && c != '.') throw "a dot is '#' or '.'";
          dots = (dots << 1) | (c == '#' ? 1u : 0u);
        }
        if (glyph + 1 < glyphs && text[glyph * kPitch + kChartGlyphWidth] != ' ') {
          throw "glyphs are one blank apart";
        }
        const int code = block.first_code + glyph + code_offset;
        if (code < 0 || static_cast<size_t>((code + 1) * glyph_rows) > kRomSize) {
          throw "glyph out of place";
        }
        rom[code * glyph_rows + row] = dots;
      }
    }
  }
}

}  // namespace models
