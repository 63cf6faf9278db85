// CMultiSegElement: one digit of up to sixteen segments and a point, drawn
// by cloning one graphic group of the symbol per segment. A layout names,
// for each segment bit, the group drawn and the group whose position (plus
// an offset) anchors it, and the groups and anchors of the point in its
// three styles (lower point, colon, upper point). The point is the bit after
// the last segment. The owning model sets the colours, polarity, dot style,
// shifts and anchors in its Initialize, the segments from each record, and
// calls DrawSegments from its Draw.
#pragma once

#include <array>
#include <cstdint>

#include "models/common/display_colours.h"
#include "models/common/dot_style.h"
#include "sdk/icomponent.h"

namespace models {

struct MultiSegLayout {
  static constexpr int kMaxSegments = 16;
  struct Part {
    INT group;
    INT anchor_group;
    double x;
    double y;
  };
  int segments;
  std::array<Part, kMaxSegments> parts;
  Part point;
  Part colon;
  Part upper_point;
};

// Fourteen segments on groups 2 to 15 (bit k on group 2 + k), the point on
// group 16 and the colon on group 17.
extern const MultiSegLayout kFourteenSegLayout;
// Sixteen segments A1, A2, B, C, D1, D2, E, F, G1, G2, H, J, K, L, M, N on
// groups 2 to 17, the point on group 18 and the colon on group 19. The two
// halves of the bottom bar are crossed: D1 draws group 7 at the anchor
// taken from group 6, D2 group 6 at the anchor taken from group 7.
extern const MultiSegLayout kSixteenSegLayout;

class CMultiSegElement {
 public:
  static constexpr int kMaxFlags = MultiSegLayout::kMaxSegments + 1;

  // Draws nothing while null.
  ICOMPONENT* component = nullptr;
  const MultiSegLayout* layout = nullptr;
  // The segment bits and the point bit.
  int32_t segment_count = 0;
  double x_shift = 0.0;
  double y_shift = 0.0;
  // The body fill is the owner's, copied in and not used here.
  DisplayColours colours;
  std::array<POINT2D, MultiSegLayout::kMaxSegments> segment_anchors{};
  POINT2D point_anchor{};
  POINT2D colon_anchor{};
  POINT2D upper_point_anchor{};
  // 1 lit, 0 dark, by bit; all dark at construction.
  std::array<int32_t, kMaxFlags> flags{};
  // 1: a set bit lights its segment; 0 (common anode): a clear bit does.
  int32_t polarity = 1;
  int32_t dot_style = kLowerPoint;

  // Takes `digit_layout` and its anchors (positions of the component's
  // groups plus the layout's offsets); the segment count becomes the
  // layout's segments and the point.
  void TakeLayout(const MultiSegLayout& digit_layout);
  // Flag i = 1 when bit i equals the polarity, for every bit counted.
  void SetSegments(uint32_t word);
  void DrawSegments() const;
};

}  // namespace models
