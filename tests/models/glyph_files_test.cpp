// The glyph files that the build makes for the graphic LCD model, checked
// against the glyph file they come from.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kFontFolder = std::filesystem::path(KESTROLIN_BIN_DIR) / "font";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which the size assertions in the tests catch before substr is used.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The glyph of `code` in the .hex file as bytes, the left byte of a row first.
std::string HexGlyph(unsigned code) {
  // A line is a four-digit code, a colon and hex digits, so the glyph begins at position 5. The
  // loop needs two characters per byte and skips a lone one left at the end.
  std::ifstream in(KESTROLIN_UNIFONT_HEX);
  char head[16];
  std::snprintf(head, sizeof head, "%04X:", code);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(head, 0) != 0) continue;
    std::string bytes;
    for (size_t at = 5; at + 1 < line.size(); at += 2) {
      bytes += static_cast<char>(std::stoul(line.substr(at, 2), nullptr, 16));
    }
    return bytes;
  }
  // The empty return value also makes the caller's comparison fail.
  ADD_FAILURE() << "no glyph " << head;
  return {};
}

// 256 codes of 16 bytes are 4096, and 87 * 94 glyphs of 32 bytes are 261696. file_size throws when
// the file is absent.
TEST(GlyphFiles, HaveTheSizesTheModelReads) {
  EXPECT_EQ(std::filesystem::file_size(kFontFolder / "ASC16"), 4096u);
  EXPECT_EQ(std::filesystem::file_size(kFontFolder / "HZK16"), 261696u) << "87 rows of 94 glyphs";
  EXPECT_GT(std::filesystem::file_size(kFontFolder / "COPYING.glyphs"), 0u);
}

TEST(GlyphFiles, AsciiHoldsThePrintableCodesOnly) {
  const std::string ascii = ReadBytes(kFontFolder / "ASC16");
  ASSERT_EQ(ascii.size(), 4096u);
  const std::string letter_a = ascii.substr(0x41 * 16, 16);
  // Rules out that the comparison below passes on two blank glyphs.
  EXPECT_NE(letter_a, std::string(16, '\0'));
  EXPECT_EQ(letter_a, HexGlyph(0x41));
  EXPECT_EQ(ascii.substr(0x7E * 16, 16), HexGlyph(0x7E));
  EXPECT_EQ(ascii.substr(0, 0x20 * 16), std::string(0x20 * 16, '\0'));
  EXPECT_EQ(ascii.substr(0x7F * 16), std::string(0x81 * 16, '\0'));
}

// Both code bytes count from 0xA1. 0xB0A1 is glyph 15 * 94 = 1410 at byte 45120; 0xF7FE is glyph
// 86 * 94 + 93 = 8177, the final 32 bytes of the file.
TEST(GlyphFiles, HanziHoldsGb2312InItsRowOrder) {
  const std::string hanzi = ReadBytes(kFontFolder / "HZK16");
  ASSERT_EQ(hanzi.size(), 261696u);
  const auto glyph = [&](int hi, int lo) {
    return hanzi.substr(((hi - 0xA1) * 94 + (lo - 0xA1)) * 32, 32);
  };
  EXPECT_EQ(glyph(0xB0, 0xA1), HexGlyph(0x554A)) << "the first character of row 0xB0";
  EXPECT_EQ(glyph(0xF7, 0xFE), HexGlyph(0x9F44)) << "the last character of GB2312";
  EXPECT_EQ(glyph(0xAA, 0xA1), std::string(32, '\0')) << "row 0xAA holds no character";
}

}  // namespace
