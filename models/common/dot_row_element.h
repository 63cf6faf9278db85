// CDotRowElement: one column of up to eight LED dots, each drawn by cloning
// the symbol's dot group (2 for round dots, 3 for square ones) at its anchor
// plus the column's shift along x. The owning model sets the colours,
// anchors and shift in its Initialize and the dot flags from each record.
#pragma once

#include <array>
#include <cstdint>

#include "models/common/display_colours.h"
#include "sdk/icomponent.h"

namespace models {

class CDotRowElement {
 public:
  static constexpr int kDots = 8;
  static constexpr INT kRoundDotGroup = 2;
  static constexpr INT kSquareDotGroup = 3;

  ICOMPONENT* component = nullptr;
  // The body fill is the owner's, copied in and not used here.
  DisplayColours colours;
  // 1: the dots are drawn square, with group 3.
  int32_t square = 0;
  double x_shift = 0.0;
  // Kept beside x_shift; the column's dots are not moved along y.
  double y_shift = 0.0;
  std::array<POINT2D, kDots> anchors{};
  // 1 lit, 0 dark.
  std::array<uint8_t, kDots> dot_flags{1, 1, 1, 1, 1, 1, 1, 1};

  // Dot k lit when bit k of the byte is set, k = 0 to 7.
  void SetDots(uint32_t byte);
  // Draws dots 0 to `dots` - 1, lit or dark.
  void DrawDots(int dots) const;
};

}  // namespace models
