/*
 * Turns scan words into the dot flags of one column, gating each byte by the select level and the
 * polarity, and leaves the drawing to the dot row it holds.
 */
#include "models/common/scan_dot_element.h"

#include <algorithm>

namespace models {

namespace {

constexpr int kAlwaysDrawn = 7;

// A negative count gives no rows, and one above kDots, kDots.
int RowsOf(int32_t row_count) { return std::clamp<int>(row_count, 0, CDotRowElement::kDots); }

}  // namespace

bool CScanDotElement::IsSelected() const { return select_flag == (polarity != 0 ? 0 : 1); }

void CScanDotElement::SetDots(uint32_t byte) {
  if (!IsSelected()) return;
  for (int j = 0; j < RowsOf(row_count); ++j) {
    // With polarity 1 the byte 0x05 lights dots 0 and 2; with polarity 0 it lights all the others
    // in use.
    dots.dot_flags[j] = ((byte >> j) & 1) == static_cast<uint32_t>(polarity) ? 1 : 0;
  }
}

void CScanDotElement::DrawDots() const { dots.DrawDots(std::max(kAlwaysDrawn, RowsOf(row_count))); }

void CScanDotElement::ClearAll() { dots.dot_flags.fill(0); }

void CScanDotElement::Take(int32_t select_level, uint32_t byte) {
  select_flag = select_level;
  SetDots(byte);
}

void CScanDotElement::Idle() {
  select_flag = 0;
  if (polarity != 1) return;
  // Unlike ClearAll, this darkens just the rows in use.
  for (int j = 0; j < RowsOf(row_count); ++j) dots.dot_flags[j] = 0;
}

}  // namespace models
