// A letter in the 5 x 7 dot font of page-addressed LCDs, as a program sends
// it: one byte per column, bit 0 the top dot. Written out independently of
// any model's font, with the dots it must show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace page_glyph {

inline const std::vector<uint8_t> kLetterAColumns = {0x7E, 0x11, 0x11, 0x11, 0x7E};

inline const std::vector<std::string> kLetterARows = {
    ".###.", "#...#", "#...#", "#...#", "#####", "#...#", "#...#", ".....",
};

// Rows `first_row` .. + 7 of `raster`, columns `first_column` .. + 4.
inline std::vector<std::string> Cut(const std::vector<std::string>& raster, size_t first_row,
                                    size_t first_column) {
  std::vector<std::string> cut;
  for (size_t row = first_row; row < first_row + 8 && row < raster.size(); ++row) {
    cut.push_back(raster[row].substr(first_column, 5));
  }
  return cut;
}

}  // namespace page_glyph
