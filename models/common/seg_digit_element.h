// CSegDigitElement: one seven-segment digit with a decimal point or colon,
// drawn by cloning the symbol's graphic groups: groups 2 to 8 are the seven
// segments (segment flag k is group 2 + k), group 9 the decimal point (at the
// lower or the upper point anchor) and group 10 the colon. The owning model
// sets the colours, anchors, shift, polarity and dot style in its Initialize,
// the flags from each record it consumes, and calls DrawSegments from its
// Draw between BeginFrame and EndFrame. The element draws no body.
#pragma once

#include <array>
#include <cstdint>

#include "models/common/display_colours.h"
#include "models/common/dot_style.h"
#include "sdk/icomponent.h"

namespace models {

class CSegDigitElement {
 public:
  static constexpr int kSegments = 7;
  static constexpr INT kFirstSegmentGroup = 2;
  static constexpr INT kPointGroup = 9;
  static constexpr INT kColonGroup = 10;

  // The status positions walked: bits 0 to 7 and one position without a bit.
  int32_t segment_count = 9;
  double x_shift = 0.0;
  ICOMPONENT* component = nullptr;
  // The body fill is the owner's, copied in and not used here.
  DisplayColours colours;
  std::array<POINT2D, kSegments> segment_anchors{};
  POINT2D point_anchor{};
  POINT2D colon_anchor{};
  POINT2D upper_point_anchor{};
  // 1 lit, 0 dark; flag k belongs to group 2 + k.
  std::array<int32_t, kSegments> segment_flags{1, 1, 1, 1, 1, 1, 1};
  int32_t point_flag = 1;
  // 1: a set bit lights its segment; 0 (common anode): a clear bit does.
  int32_t polarity = 0;
  // The lower point is group 9, the colon group 10, the upper point group 9
  // at its upper anchor.
  int32_t dot_style = kLowerPoint;

  // Bit 0 to the last segment (group 8) down to bit 6 to the first (group
  // 2), bit 7 to the point: the order of a digit whose pins A to G drive
  // groups 8 down to 2. Bits above 7 are ignored.
  void SetStatus(uint32_t byte);
  // Bit k to segment flag k (group 2 + k), bit 7 to the point.
  void SetStatusInGroupOrder(uint32_t byte);
  // The owner's settings in one call: its component, colours, polarity and
  // dot style, the standard anchors, the digit's shift in a row and every
  // flag `flag`.
  void Configure(ICOMPONENT* owner, const DisplayColours& owner_colours, int32_t digit_polarity,
                 int32_t digit_dot_style, double shift, int32_t flag);
  // All seven segment flags and the point flag become `flag`.
  void SetAllFlags(int32_t flag);
  // Every anchor from the position of its group plus the offsets every
  // seven-segment symbol is drawn to: group 2 at the top bar, 3 to 7 round
  // clockwise, 8 at the middle bar.
  void TakeStandardAnchors();
  // The same places for a digit whose groups run the other way (segments a
  // to g are groups 8 down to 2, the order of SetStatus): group 8 at the top
  // bar, 7 to 3 round clockwise, 2 at the middle bar.
  void TakeReversedAnchors();
  // Every segment and the point, lit or dark, shifted by x_shift.
  void DrawSegments() const;

 private:
  // Segment flag k at the place of the standard flag `place_of(k)`.
  template <typename PlaceOf>
  void TakeAnchors(PlaceOf place_of);
  // Walks the status positions; `flag_of_bit(p)` is where bit p goes.
  template <typename FlagOfBit>
  void SetFlags(uint32_t byte, FlagOfBit flag_of_bit);
};

}  // namespace models
