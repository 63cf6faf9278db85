// CScanLines: the pins of a directly scanned display: eight data lines
// (segments or rows) and the select lines named "1" to "8". Each time a select
// line changes, both buses are read into one ScanSampleWord, queued as a
// data record: bits 15..8 the select levels in the order of the select list
// (the select pins the symbol has, so a missing one shifts the later ones
// down), bits 7..0 the data lines (bit 0 the first).
#pragma once

#include <array>
#include <span>

#include "models/common/pin_bus.h"
#include "sdk/icomponent.h"

namespace models {

class CScanLines {
 public:
  static constexpr int kLines = 8;
  static constexpr int kSelectShift = 8;

  // Binds the data lines and the select lines by name. The data bus takes the
  // first `always_listed` lines, then each later one the symbol has; the
  // select bus each select line the symbol has.
  void Bind(ICOMPONENT* component, std::span<const char* const, kLines> line_names,
            int always_listed);
  // When the inputs changed, the select bus reads and a select line has an
  // edge: queues the word. A change of the data lines alone queues nothing.
  void Sample(ICOMPONENT* component);

 private:
  std::array<PINSTATE, kLines> lines_{};
  std::array<PINSTATE, kLines> selects_{};
  PinBus line_bus_;
  PinBus select_bus_;
};

}  // namespace models
