/*
 * Keeps the look and position of one digit and draws it from its segment flags. Place reads the
 * group positions once and stores finished offsets, so Draw just adds the digit's own shift; index
 * 2 starts at 5.0 + 73.1 * 2 = 151.2.
 */
#include "models/LCD/Ht1621Panel/ht1621_digit.h"

namespace {

// Where each group sits from its own position, the same in every digit.
constexpr POINT2D kSegmentAnchors[CHt1621Digit::kGroups] = {
    {25.2, 12.2}, {59.1, 17.1}, {51.19, 61.99}, {10.2, 102.0}, {8.0, 62.1},
    {14.99, 14.0}, {20.0, 57.0}, {65.45, 100.3}, {69.99, 37.95},
};
constexpr double kFirstDigitX = 5.0;
constexpr double kDigitPitch = 73.1;

}  // namespace

void CHt1621Digit::Place(ICOMPONENT* host, int index, PENDATA lit, FILLDATA lit_body, PENDATA dark,
                         FILLDATA dark_body) {
  component = host;
  x_offset = kFirstDigitX + kDigitPitch * index;
  // Digits 0 to 2 have a point and digit 1 has the colon, matching where the panel's segment map
  // uses groups 9 and 10.
  has_point = index <= 2 ? 1 : 0;
  has_colon = index == 1 ? 1 : 0;
  lit_pen = lit;
  lit_fill = lit_body;
  dark_pen = dark;
  dark_fill = dark_body;
  for (int i = 0; i < kGroups; ++i) {
    const POINT2D position = component->GetGroupPosition(kFirstGroup + i);
    offsets[i] = POINT2D{position.x + kSegmentAnchors[i].x, position.y + kSegmentAnchors[i].y};
  }
  segments.fill(0);
}

void CHt1621Digit::Draw() const {
  if (component == nullptr) return;
  for (int i = 0; i < kGroups; ++i) {
    const int group = kFirstGroup + i;
    const bool lit = segments[i] == 1;
    // A point or colon needs both its place on this digit and a lit flag.
    if (group == kPointGroup && !(has_point && lit)) continue;
    if (group == kColonGroup && !(has_colon && lit)) continue;
    component->DrawGroup(group, lit ? &lit_pen : &dark_pen, lit ? &lit_fill : &dark_fill, NULL,
                         x_offset + offsets[i].x, offsets[i].y);
  }
}
