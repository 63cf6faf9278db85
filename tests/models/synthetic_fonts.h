// A program folder with glyph files of the graphic LCD model's layout whose
// bytes tell where they lie: byte r of ASCII glyph c and byte b of GB2312
// glyph i are functions of (c, r) and (i, b), so a glyph read at a wrong
// offset, a swapped byte pair or a reversed row order shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace testfonts {

// Byte `row` (0..15) of the 8 x 16 glyph of `code`.
uint8_t AsciiByte(uint32_t code, int row);
// Byte `byte` (0..31) of the 16 x 16 glyph at `index` (row hi - 0xA1 of 94
// glyphs from column lo - 0xA1).
uint8_t HanziByte(int64_t index, int byte);
// The 16-dot rows of a DDRAM word: two ASCII glyphs, or one GB2312 glyph.
uint32_t AsciiPairRow(uint32_t word, int row);
uint32_t HanziRow(uint32_t word, int row);

class SyntheticFonts {
 public:
  // Writes font/ASC16 (4,096 bytes) and the first `hanzi_bytes` bytes of a
  // full font/HZK16 (87 rows of 94 glyphs) into a fresh folder.
  explicit SyntheticFonts(size_t hanzi_bytes = kFullHanziBytes);
  ~SyntheticFonts();
  SyntheticFonts(const SyntheticFonts&) = delete;
  SyntheticFonts& operator=(const SyntheticFonts&) = delete;

  static constexpr size_t kFullHanziBytes = 87 * 94 * 32;

  // The program folder, and the same ending with '/'.
  const std::filesystem::path& path() const { return path_; }
  std::string folder() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

}  // namespace testfonts
