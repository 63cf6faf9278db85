// The write position of the colour display controllers inside their column
// and page window: MV chooses which of the two steps first, MX and MY turn
// the column and the page direction round; the position wraps inside the
// window for ever. Nothing moves while the window is inverted by more than
// one (SP > EP + 1 or SC > EC + 1).
#pragma once

#include <cstdint>

namespace models {

struct AddressWindow {
  int32_t SC, EC, SP, EP;
};

struct ScanOrder {
  int32_t MV, MX, MY;
};

// Where a memory write starts: the window's first column and page, or the
// last where MX or MY turn that direction round.
inline void StartWindowAddress(const AddressWindow& w, const ScanOrder& order, int32_t& column,
                               int32_t& page) {
  page = order.MY != 0 ? w.EP : w.SP;
  column = order.MX != 0 ? w.EC : w.SC;
}

// Moves (column, page) on by one pixel.
inline void StepWindowAddress(const AddressWindow& w, const ScanOrder& order, int32_t& column,
                              int32_t& page) {
  if (w.EP - w.SP + 1 < 0 || w.EC - w.SC + 1 < 0) return;
  // One step of a counter inside first..last: true when it wrapped.
  const auto step = [](int32_t& counter, int32_t first, int32_t last, int32_t reversed) {
    if (reversed == 0 ? ++counter > last : --counter < first) {
      counter = reversed == 0 ? first : last;
      return true;
    }
    return false;
  };
  if (order.MV == 0) {
    if (step(column, w.SC, w.EC, order.MX)) step(page, w.SP, w.EP, order.MY);
  } else if (step(page, w.SP, w.EP, order.MY)) {
    step(column, w.SC, w.EC, order.MX);
  }
}

}  // namespace models
