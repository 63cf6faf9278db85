// CScanDigitElement: one digit of a directly scanned row of seven-segment
// digits: the seven-segment digit element with the level its select line
// had in the word consumed last. A common-cathode digit (polarity 1) is
// selected by a low select line, a common-anode one (polarity 0) by a high
// one; only a selected digit takes the segment byte of a word.
#pragma once

#include <cstdint>

#include "models/common/seg_digit_element.h"

namespace models {

class CScanDigitElement : public CSegDigitElement {
 public:
  // 0 low, 1 high.
  int32_t select_flag = 0;

  bool IsSelected() const;
  // When selected: bit k to segment flag k (group 2 + k), bit 7 to the
  // point, lit when the bit equals the polarity.
  void SetSegments(uint32_t byte);

  // The steps of a scan cycle: the cycle's start darkens the digit; a word
  // sets the select level and offers the segment byte; a step without a
  // word deselects the digit, and a common-cathode digit goes dark at once.
  void ClearAll();
  void Take(int32_t select_level, uint32_t byte);
  void Idle();
};

}  // namespace models
