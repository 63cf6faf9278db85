/*
 * Checks the character table of the HD44780 model, a flat array of dot rows with ten entries for
 * each code. A helper cuts out one glyph, and the tests compare a few glyphs in full and then scan
 * the whole table for its general rules. A changed table entry can therefore fail several tests at
 * once.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

#include "models/LCD/Hd44780Panel/hd44780_controller.h"

namespace {

using GlyphRows = std::array<uint32_t, 10>;

// Code 0x41 starts at entry 650.
GlyphRows Glyph(int code) {
  GlyphRows rows{};
  for (int row = 0; row < 10; ++row) rows[row] = kHd44780Cgrom[code * 10 + row];
  return rows;
}

bool IsBlank(int code) { return Glyph(code) == GlyphRows{}; }

TEST(Hd44780Cgrom, Holds256GlyphsOfTenRows) {
  // 256 * 10 entries of 4 bytes, so this also pins the element type.
  EXPECT_EQ(sizeof kHd44780Cgrom, 10240u);
}

struct TellingGlyph {
  int code;
  GlyphRows rows;
};

TEST(Hd44780Cgrom, MatchesThePublishedChartRows) {
  const TellingGlyph glyphs[] = {
      {0x30, {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E, 0x00, 0x00, 0x00}},  // 0
      {0x41, {0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00, 0x00, 0x00}},  // A
      {0x61, {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F, 0x00, 0x00, 0x00}},  // a
      {0xE7, {0x00, 0x00, 0x0F, 0x11, 0x11, 0x11, 0x0F, 0x01, 0x01, 0x0E}},  // g, descender
      {0xDF, {0x1C, 0x14, 0x1C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},  // degree
      {0xFF, {0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F}},  // block
  };
  for (const TellingGlyph& glyph : glyphs) {
    EXPECT_EQ(Glyph(glyph.code), glyph.rows) << std::hex << glyph.code;
  }
}

TEST(Hd44780Cgrom, BlankCodesAreExactlyTheUnassignedOnes) {
  for (int code = 0; code < 256; ++code) {
    const bool unassigned =
        code <= 0x20 || (code >= 0x80 && code <= 0xA0) || code == 0xFE;
    EXPECT_EQ(IsBlank(code), unassigned) << std::hex << code;
  }
}

TEST(Hd44780Cgrom, OnlyTheDescenderFormsUseRowsSevenToNine) {
  // 0xFF is no descender but the full block, which fills all ten rows.
  const std::set<int> descenders = {0xE4, 0xE6, 0xE7, 0xEA, 0xF0, 0xF1, 0xF9, 0xFF};
  for (int code = 0; code < 256; ++code) {
    const GlyphRows rows = Glyph(code);
    const bool low_rows = rows[7] || rows[8] || rows[9];
    EXPECT_EQ(low_rows, descenders.count(code) == 1) << std::hex << code;
  }
}

// Bit 4 is the left dot and bit 0 the right one.
TEST(Hd44780Cgrom, RowsHoldOnlyFiveDots) {
  for (uint32_t row : kHd44780Cgrom) EXPECT_LE(row, 0x1Fu);
}

// Row 3 of 0x7E is the full shaft; in row 2 the dot 0x02 lies near the right end, and for 0x7F
// 0x08 lies near the left.
TEST(Hd44780Cgrom, YenSignAndArrowsReplaceBackslashTildeAndDelete) {
  // Yen: the two arms of a Y above two bars; the arrows point right and left.
  EXPECT_EQ(Glyph(0x5C)[0], 0x11u);
  EXPECT_EQ(Glyph(0x7E)[3], 0x1Fu);
  EXPECT_EQ(Glyph(0x7E)[2], 0x02u);
  EXPECT_EQ(Glyph(0x7F)[2], 0x08u);
}

}  // namespace
