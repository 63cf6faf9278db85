/*
 * Draws a multi-segment digit from a layout table. TakeLayout turns the table's offsets into
 * anchor points, SetSegments turns a data word into lit flags, and DrawSegments combines both with
 * the shifts and colours. The component must be set before TakeLayout, which asks it for group
 * positions without a null check. Moving a group after that does not move the digit until
 * TakeLayout runs again.
 */
#include "models/common/multi_seg_element.h"

#include "models/common/dot_style.h"

namespace models {

// Each row holds the group drawn, the group that anchors it, and the x and y offsets from that
// anchor. The row index is the segment's bit number.
const MultiSegLayout kFourteenSegLayout = {
    14,
    {{
        {2, 2, 17.8, 48.0},
        {3, 3, 67.7, 54.3},
        {4, 4, 57.49, 115.2},
        {5, 5, -2.7, 166.3},
        {6, 6, -6.6, 115.2},
        {7, 7, 4.35, 52.0},
        {8, 8, 10.5, 107.2},
        {9, 9, 42.0, 107.1},
        {10, 10, 22.9, 63.2},
        {11, 11, 38.6, 56.0},
        {12, 12, 42.5, 63.0},
        {13, 13, 41.5, 115.2},
        {14, 14, 25.53, 116.2},
        {15, 15, 8.4, 115.3},
    }},
    {16, 16, 75.3, 166.0},
    {17, 17, 81.5, 86.3},
    {16, 16, 94.5, 55.0},
};

const MultiSegLayout kSixteenSegLayout = {
    16,
    {{
        {2, 2, 17.6, 49.2},
        {3, 3, 52.8, 49.2},
        {4, 4, 67.7, 54.3},
        {5, 5, 57.49, 115.2},
        {7, 6, -2.9, 166.3},
        {6, 7, 31.6, 166.3},
        {8, 8, -6.6, 115.2},
        {9, 9, 4.35, 52.0},
        {10, 10, 10.5, 108.2},
        {11, 11, 42.0, 107.1},
        {12, 12, 22.9, 63.2},
        {13, 13, 38.6, 56.0},
        {14, 14, 42.5, 63.0},
        {15, 15, 41.5, 115.2},
        {16, 16, 25.53, 116.2},
        {17, 17, 7.75, 115.3},
    }},
    {18, 18, 75.3, 166.0},
    {19, 19, 81.5, 86.3},
    {18, 18, 94.5, 55.0},
};

namespace {

// With the anchor group at (10, 20), offsets 17.8 and 48.0 give (27.8, 68.0).
POINT2D AnchorOf(ICOMPONENT* component, const MultiSegLayout::Part& part) {
  const POINT2D position = component->GetGroupPosition(part.anchor_group);
  return {position.x + part.x, position.y + part.y};
}

}  // namespace

void CMultiSegElement::TakeLayout(const MultiSegLayout& digit_layout) {
  layout = &digit_layout;
  // The point counts as one more bit: 14 segments give 15.
  segment_count = digit_layout.segments + 1;
  for (int i = 0; i < digit_layout.segments; ++i) {
    segment_anchors[i] = AnchorOf(component, digit_layout.parts[i]);
  }
  point_anchor = AnchorOf(component, digit_layout.point);
  colon_anchor = AnchorOf(component, digit_layout.colon);
  upper_point_anchor = AnchorOf(component, digit_layout.upper_point);
}

void CMultiSegElement::SetSegments(uint32_t word) {
  // segment_count is a public field, so the second bound keeps the index inside flags whatever it
  // holds.
  for (int i = 0; i < segment_count && i < kMaxFlags; ++i) {
    // Word 0b101 gives flags 1, 0, 1 for its low three bits with polarity 1, and 0, 1, 0 with
    // polarity 0.
    flags[i] = ((word >> i) & 1) == static_cast<uint32_t>(polarity) ? 1 : 0;
  }
}

void CMultiSegElement::DrawSegments() const {
  if (component == nullptr || layout == nullptr) return;
  for (int i = 0; i < layout->segments; ++i) {
    DrawLitOrDark(component, colours, layout->parts[i].group, flags[i] != 0,
                  segment_anchors[i].x + x_shift, segment_anchors[i].y + y_shift);
  }
  // The lower point is the default, so a dot_style that is neither colon nor upper point also
  // draws it.
  const MultiSegLayout::Part* point = &layout->point;
  POINT2D anchor = point_anchor;
  if (dot_style == kColon) {
    point = &layout->colon;
    anchor = colon_anchor;
  } else if (dot_style == kUpperPoint) {
    point = &layout->upper_point;
    anchor = upper_point_anchor;
  }
  // All three styles share one flag, the one after the last segment: index 14 or 16 by layout.
  DrawLitOrDark(component, colours, point->group, flags[layout->segments] != 0,
                anchor.x + x_shift, anchor.y + y_shift);
}

}  // namespace models
