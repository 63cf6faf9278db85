/*
 * Writes two glyph files into a fresh temporary folder and computes the dot rows a correct reader
 * gets from them. The files and the expected rows come from the same two byte formulas, so
 * changing a formula changes both together.
 */
#include "tests/models/synthetic_fonts.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace testfonts {

uint8_t AsciiByte(uint32_t code, int row) { return static_cast<uint8_t>(code * 5 + row * 37 + 11); }

uint8_t HanziByte(int64_t index, int byte) {
  return static_cast<uint8_t>(index * 7 + byte * 29 + 3);
}

uint32_t AsciiPairRow(uint32_t word, int row) {
  return (AsciiByte(word >> 8, row) << 8) | AsciiByte(word & 0xFF, row);
}

uint32_t HanziRow(uint32_t word, int row) {
  // The word 0xB0A1 gives (0xB0 - 0xA1) * 94 + 0 = 1410.
  const int64_t index = ((word >> 8) - 0xA1) * 94 + ((word & 0xFF) - 0xA1);
  return (HanziByte(index, 2 * row) << 8) | HanziByte(index, 2 * row + 1);
}

SyntheticFonts::SyntheticFonts(size_t hanzi_bytes) {
  std::string pattern = (std::filesystem::temp_directory_path() / "kestrolin-font-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so the pattern has to be a writable string.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  std::filesystem::create_directory(path_ / "font");
  std::string ascii;
  for (uint32_t code = 0; code < 256; ++code) {
    for (int row = 0; row < 16; ++row) ascii += static_cast<char>(AsciiByte(code, row));
  }
  std::ofstream(path_ / "font" / "ASC16", std::ios::binary) << ascii;
  std::string hanzi;
  for (size_t at = 0; at < hanzi_bytes; ++at) {
    hanzi += static_cast<char>(HanziByte(static_cast<int64_t>(at / 32), static_cast<int>(at % 32)));
  }
  std::ofstream(path_ / "font" / "HZK16", std::ios::binary) << hanzi;
}

SyntheticFonts::~SyntheticFonts() {
  // With an error code remove_all reports a failed removal here instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace testfonts
