// One digit of the 4-digit segment LCD glass: seven segments (the symbol's
// graphic groups 2 to 8), and where the glass has them a decimal point
// (group 9) and a colon (group 10). Every digit draws the same groups, moved
// right by its own offset; a dark segment is drawn in the dark colours, a
// dark point or colon not at all.
#pragma once

#include <array>
#include <cstdint>

#include "sdk/icomponent.h"

struct CHt1621Digit {
  static constexpr int kFirstGroup = 2;
  static constexpr int kPointGroup = 9;
  static constexpr int kColonGroup = 10;
  static constexpr int kGroups = kColonGroup - kFirstGroup + 1;

  // Places digit `index` (0 the leftmost) on the component's symbol with the
  // given colours, its segments dark.
  void Place(ICOMPONENT* host, int index, PENDATA lit, FILLDATA lit_body, PENDATA dark,
             FILLDATA dark_body);
  void SetSegment(int group, int32_t lit) { segments[group - kFirstGroup] = lit; }
  // Draws the digit into the component's current frame; nothing before Place.
  void Draw() const;

  ICOMPONENT* component = nullptr;
  double x_offset = 0;
  int32_t has_point = 0;
  int32_t has_colon = 0;
  PENDATA lit_pen{};
  PENDATA dark_pen{};
  FILLDATA lit_fill{};
  FILLDATA dark_fill{};
  std::array<POINT2D, kGroups> offsets{};
  std::array<int32_t, kGroups> segments{};  // 1: lit
};
