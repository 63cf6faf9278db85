// The character generator ROM of the T6963C-class controller: codes 0x00-0x5E
// are the ASCII characters 0x20-0x7E of the shared 5 x 7 chart (0x00 the
// space), 0x5F is blank, 0x60-0x7F accented letters and currency signs. The
// glyphs fill the top seven rows; the eighth is blank.
#include "models/LCD/T6963Panel/t6963_controller.h"
#include "models/common/ascii_5x7_chart.h"
#include "models/common/glyph_chart.h"

namespace {

// The text layer's code of an ASCII character.
constexpr int kAsciiOffset = -0x20;

constexpr models::GlyphChartBlock<7> kSymbols[] = {
    {0x60,  // 60    61    62    63    64    65    66    67
            // Ç     ü     é     â     ä     à     å     ç
     {".###. .#.#. ...#. ..#.. .#.#. .#... ..#.. .....",
      "#...# ..... ..#.. .#.#. ..... ..#.. .#.#. .###.",
      "#.... #...# .###. .###. .###. .###. .###. #....",
      "#...# #...# #...# ....# ....# ....# ....# #...#",
      ".###. #...# ##### .#### .#### .#### .#### .###.",
      "..#.. #..## #.... #...# #...# #...# #...# ..#..",
      ".##.. .##.# .###. .#### .#### .#### .#### .##.."}},
    {0x68,  // 68    69    6A    6B    6C    6D    6E    6F
            // ê     ë     è     ï     î     ì     Ä     Å
     {"..#.. .#.#. .#... .#.#. ..#.. .#... #...# ..#..",
      ".#.#. ..... ..#.. ..... .#.#. ..#.. .###. .#.#.",
      ".###. .###. .###. .##.. ..... ..... #...# ..#..",
      "#...# #...# #...# ..#.. .##.. .##.. #...# .#.#.",
      "##### ##### ##### ..#.. ..#.. ..#.. ##### #...#",
      "#.... #.... #.... ..#.. ..#.. ..#.. #...# #####",
      ".###. .###. .###. .###. .###. .###. #...# #...#"}},
    {0x70,  // 70    71    72    73    74    75    76    77
            // É     æ     Æ     ô     ö     ò     û     ù
     {"...#. ..... .#### ..#.. .#.#. .#... ..#.. .#...",
      "..#.. ..... #.#.. .#.#. ..... ..#.. .#.#. ..#..",
      "##### ##.#. #.#.. ..... .###. ..... ..... .....",
      "#.... ..#.# ##### .###. #...# .###. #...# #...#",
      "####. .#### #.#.. #...# #...# #...# #...# #...#",
      "#.... #.#.. #.#.. #...# #...# #...# #..## #..##",
      "##### .#### #.### .###. .###. .###. .##.# .##.#"}},
    {0x78,  // 78    79    7A    7B    7C    7D    7E    7F
            // ÿ     Ö     Ü     ¢     £     ¥     Pt    ƒ
     {".#.#. #...# #...# ..#.. ..##. #...# ###.. ...##",
      "..... .###. ..... .###. .#..# .#.#. #..#. ..#..",
      "#...# #...# #...# #.#.. .#... ##### ###.. ..#..",
      "#...# #...# #...# #.#.. ###.. ..#.. #..#. .###.",
      ".#### #...# #...# #.#.# .#... ##### #.### ..#..",
      "....# #...# #...# .###. .#..# ..#.. #..#. ..#..",
      ".###. .###. .###. ..#.. #.##. ..#.. #..## ##..."}},
};

constexpr std::array<uint32_t, CT6963Controller::kCgromGlyphs * CT6963Controller::kGlyphRows>
BuildCgrom() {
  std::array<uint32_t, CT6963Controller::kCgromGlyphs * CT6963Controller::kGlyphRows> rom{};
  models::PutGlyphChart(rom, CT6963Controller::kGlyphRows, models::kAscii5x7Chart, kAsciiOffset);
  models::PutGlyphChart(rom, CT6963Controller::kGlyphRows, kSymbols);
  return rom;
}

}  // namespace

constinit const std::array<uint32_t, CT6963Controller::kCgromGlyphs* CT6963Controller::kGlyphRows>
    CT6963Controller::Cgrom = BuildCgrom();
