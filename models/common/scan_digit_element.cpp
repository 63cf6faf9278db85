/*
 * Turns scan words into segment flags: the select level is stored, then tested against the
 * polarity, and only a match lets the byte through.
 */
#include "models/common/scan_digit_element.h"

namespace models {

bool CScanDigitElement::IsSelected() const { return select_flag == (polarity != 0 ? 0 : 1); }

void CScanDigitElement::SetSegments(uint32_t byte) {
  if (IsSelected()) SetStatusInGroupOrder(byte);
}

void CScanDigitElement::ClearAll() { SetAllFlags(0); }

void CScanDigitElement::Take(int32_t select_level, uint32_t byte) {
  // Has to precede SetSegments, which tests this level.
  select_flag = select_level;
  SetSegments(byte);
}

void CScanDigitElement::Idle() {
  select_flag = 0;
  if (polarity == 1) ClearAll();
}

}  // namespace models
