// The samples the remote module reports for one cycle of a parallel bus: the
// control pins as given, then the eight data pins numbered from `first_data`
// (bit 0 first), every one of the same kind.
#pragma once

#include <string>
#include <vector>

#include "tests/common/test_component.h"

namespace testhost {

inline std::vector<PinSample> BusSamples(std::vector<PinSample> control, int first_data,
                                         uint8_t byte, INT kind = 4) {
  for (int bit = 0; bit < 8; ++bit) {
    control.push_back(
        {std::to_wstring(first_data + bit), kind, static_cast<BYTE>((byte >> bit) & 1)});
  }
  return control;
}

}  // namespace testhost
