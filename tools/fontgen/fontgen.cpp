// fontgen: writes the glyph files of the graphic LCD model from a .hex glyph
// file (one "CODEPOINT:HEXDIGITS" line per glyph; 32 digits make an 8 x 16
// glyph, 64 digits a 16 x 16 one, row by row from the top, the leftmost dot
// in the highest bit).
//
//   fontgen GLYPHS.hex LICENCE FOLDER
//
// writes into FOLDER:
//   ASC16           256 glyphs of 8 x 16 dots, 16 bytes each at code * 16:
//                   codes 0x20-0x7E from U+0020-U+007E, the others blank.
//   HZK16           the GB2312 glyphs of 16 x 16 dots, 32 bytes each at
//                   ((hi - 0xA1) * 94 + (lo - 0xA1)) * 32 for hi 0xA1-0xF7,
//                   lo 0xA1-0xFE, two bytes a row, the left one first; a
//                   half-width glyph fills the left byte, a code that GB2312
//                   does not map (or the glyph file lacks) is blank.
//   COPYING.glyphs  where the glyphs come from, then the LICENCE file.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/text_convert.h"

namespace {

constexpr int kAsciiGlyphBytes = 16;
constexpr int kHanziGlyphBytes = 32;
constexpr int kRowsPerGlyph = 16;
constexpr int kFirstHanziByte = 0xA1;
constexpr int kLastHanziRow = 0xF7;
constexpr int kLastHanziColumn = 0xFE;

using GlyphMap = std::unordered_map<uint32_t, std::string>;

GlyphMap ReadHexGlyphs(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  GlyphMap glyphs;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const size_t colon = line.find(':');
    if (line.empty() || line[0] == '#') continue;
    const std::string digits = colon == std::string::npos ? "" : line.substr(colon + 1);
    if (colon == 0 || colon == std::string::npos || (digits.size() != 32 && digits.size() != 64) ||
        digits.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) {
      throw std::runtime_error(path + ":" + std::to_string(number) + ": not a glyph line");
    }
    glyphs[static_cast<uint32_t>(std::stoul(line.substr(0, colon), nullptr, 16))] = digits;
  }
  return glyphs;
}

uint8_t HexByte(const std::string& digits, size_t at) {
  return static_cast<uint8_t>(std::stoul(digits.substr(at, 2), nullptr, 16));
}

// Row r of a glyph as `width` bytes (1 or 2), the left byte first. A
// half-width glyph fills the left byte of a two-byte row.
void PutGlyph(const std::string& digits, int width, uint8_t* out) {
  const int glyph_width = static_cast<int>(digits.size()) / (2 * kRowsPerGlyph);
  for (int row = 0; row < kRowsPerGlyph; ++row) {
    for (int byte = 0; byte < width && byte < glyph_width; ++byte) {
      out[row * width + byte] = HexByte(digits, 2 * (row * glyph_width + byte));
    }
  }
}

std::vector<uint8_t> AsciiFile(const GlyphMap& glyphs) {
  std::vector<uint8_t> file(256 * kAsciiGlyphBytes, 0);
  for (uint32_t code = 0x20; code <= 0x7E; ++code) {
    const auto glyph = glyphs.find(code);
    if (glyph != glyphs.end()) PutGlyph(glyph->second, 1, &file[code * kAsciiGlyphBytes]);
  }
  return file;
}

// The Unicode code point of a GB2312 character; 0 when it has none.
uint32_t UnicodeOf(int hi, int lo) {
  const char bytes[2] = {static_cast<char>(hi), static_cast<char>(lo)};
  try {
    const std::string ucs4 =
        platform::ConvertBytes(std::string_view(bytes, 2), "GB2312", "UCS-4LE");
    if (ucs4.size() != 4) return 0;
    uint32_t code = 0;
    for (int i = 3; i >= 0; --i) code = (code << 8) | static_cast<uint8_t>(ucs4[i]);
    return code;
  } catch (const platform::ConversionError&) {
    return 0;
  }
}

std::vector<uint8_t> HanziFile(const GlyphMap& glyphs) {
  constexpr int kColumns = 94;
  const int rows = kLastHanziRow - kFirstHanziByte + 1;
  std::vector<uint8_t> file(static_cast<size_t>(rows) * kColumns * kHanziGlyphBytes, 0);
  for (int hi = kFirstHanziByte; hi <= kLastHanziRow; ++hi) {
    for (int lo = kFirstHanziByte; lo <= kLastHanziColumn; ++lo) {
      const uint32_t code = UnicodeOf(hi, lo);
      const auto glyph = code == 0 ? glyphs.end() : glyphs.find(code);
      if (glyph == glyphs.end()) continue;
      const size_t index =
          static_cast<size_t>((hi - kFirstHanziByte) * kColumns + (lo - kFirstHanziByte));
      PutGlyph(glyph->second, 2, &file[index * kHanziGlyphBytes]);
    }
  }
  return file;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

std::string LicenceNote(const std::string& glyphs_path, const std::string& licence_path) {
  std::ifstream in(licence_path);
  if (!in) throw std::runtime_error("cannot read " + licence_path);
  std::ostringstream note;
  note << "ASC16 and HZK16 in this folder hold glyphs of GNU Unifont, taken from\n"
       << glyphs_path << " when the program was built. The font's licence note follows.\n\n"
       << in.rdbuf();
  return note.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: fontgen GLYPHS.hex LICENCE FOLDER\n", stderr);
    return 2;
  }
  const std::string folder = std::string(argv[3]) + "/";
  try {
    const GlyphMap glyphs = ReadHexGlyphs(argv[1]);
    WriteFile(folder + "ASC16", AsciiFile(glyphs));
    WriteFile(folder + "HZK16", HanziFile(glyphs));
    WriteFile(folder + "COPYING.glyphs", LicenceNote(argv[1], argv[2]));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "fontgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
