/*
 * Keeps the lit state of one digit's segments and point and draws them at anchors taken in
 * advance. Configure stores the component and the polarity, takes the anchors and sets all flags
 * alike; afterwards a status byte changes the flags and DrawSegments shows them. Group positions
 * are read when the anchors are taken, not at each draw, and the horizontal shift is added only
 * while drawing.
 */
#include "models/common/seg_digit_element.h"

namespace models {

namespace {

constexpr int kPointBit = 7;

struct AnchorOffset {
  INT group;
  double x;
  double y;
};

// The place of each part within a digit: segment flags 0 to 6, then the
// point, the colon and the upper point.
constexpr AnchorOffset kSegmentOffsets[CSegDigitElement::kSegments] = {
    {2, 25.2, 11.2},  {3, 59.1, 15.1}, {4, 51.19, 60.99}, {5, 10.2, 101.0},
    {6, 8.0, 61.1},   {7, 14.99, 13.0}, {8, 20.0, 56.0},
};
constexpr AnchorOffset kPointOffset = {9, 65.45, 99.3};
constexpr AnchorOffset kColonOffset = {10, 69.99, 37.95};
// The same group as the lower point, placed near the digit's top instead.
constexpr AnchorOffset kUpperPointOffset = {9, 77.49, 10.95};

POINT2D AnchorOf(ICOMPONENT* component, const AnchorOffset& offset) {
  const POINT2D position = component->GetGroupPosition(offset.group);
  return {position.x + offset.x, position.y + offset.y};
}

}  // namespace

template <typename FlagOfBit>
void CSegDigitElement::SetFlags(uint32_t byte, FlagOfBit flag_of_bit) {
  // A segment_count of 7 leaves the point as it was, and 8 includes it. Flags beyond the count
  // keep their old values.
  for (int position = 0; position < segment_count && position <= kPointBit; ++position) {
    const uint32_t bit = (byte >> position) & 1;
    // Lit means equal to the polarity: with polarity 0 a 0 bit lights its segment, so the byte
    // 0x00 lights everything counted.
    flag_of_bit(position) = bit == static_cast<uint32_t>(polarity) ? 1 : 0;
  }
}

void CSegDigitElement::SetStatus(uint32_t byte) {
  SetFlags(byte, [this](int bit) -> int32_t& {
    // Reversed order: bit 0 goes to flag 6 and bit 6 to flag 0, while bit 7 is the point in both
    // orders.
    return bit == kPointBit ? point_flag : segment_flags[kSegments - 1 - bit];
  });
}

void CSegDigitElement::SetStatusInGroupOrder(uint32_t byte) {
  SetFlags(byte, [this](int bit) -> int32_t& {
    return bit == kPointBit ? point_flag : segment_flags[bit];
  });
}

void CSegDigitElement::Configure(ICOMPONENT* owner, const DisplayColours& owner_colours,
                                 int32_t digit_polarity, int32_t digit_dot_style, double shift,
                                 int32_t flag) {
  component = owner;
  colours = owner_colours;
  polarity = digit_polarity;
  dot_style = digit_dot_style;
  // Needs the component stored above, because the anchors are read from its groups.
  TakeStandardAnchors();
  x_shift = shift;
  SetAllFlags(flag);
}

void CSegDigitElement::SetAllFlags(int32_t flag) {
  segment_flags.fill(flag);
  point_flag = flag;
}

template <typename PlaceOf>
void CSegDigitElement::TakeAnchors(PlaceOf place_of) {
  for (int k = 0; k < kSegments; ++k) {
    const AnchorOffset& place = kSegmentOffsets[place_of(k)];
    // The position comes from segment k's own group and only the offset from the chosen place.
    // Reversed, segment 0 uses group 2's position plus (20.0, 56.0), the offset of segment 6.
    segment_anchors[k] = AnchorOf(component, {kSegmentOffsets[k].group, place.x, place.y});
  }
  point_anchor = AnchorOf(component, kPointOffset);
  colon_anchor = AnchorOf(component, kColonOffset);
  upper_point_anchor = AnchorOf(component, kUpperPointOffset);
}

void CSegDigitElement::TakeStandardAnchors() {
  TakeAnchors([](int k) { return k; });
}

void CSegDigitElement::TakeReversedAnchors() {
  // Segment 3 maps to itself, so its anchor is the same in both arrangements.
  TakeAnchors([](int k) { return kSegments - 1 - k; });
}

void CSegDigitElement::DrawSegments() const {
  for (int k = 0; k < kSegments; ++k) {
    DrawLitOrDark(component, colours, kFirstSegmentGroup + k, segment_flags[k] != 0,
                  segment_anchors[k].x + x_shift, segment_anchors[k].y);
  }
  // One flag, point_flag, lights whichever mark the style picks. Any style other than colon or
  // upper point falls back to the lower point.
  INT group = kPointGroup;
  POINT2D anchor = point_anchor;
  if (dot_style == kColon) {
    group = kColonGroup;
    anchor = colon_anchor;
  } else if (dot_style == kUpperPoint) {
    // Only the anchor changes; the shape stays that of the point group.
    anchor = upper_point_anchor;
  }
  DrawLitOrDark(component, colours, group, point_flag != 0, anchor.x + x_shift, anchor.y);
}

}  // namespace models
