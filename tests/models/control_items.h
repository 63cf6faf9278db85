// A key's, switch's or switch bank's component for the model tests: its
// pins "1" .. N, pin n assigned to remote pin n of a connected module, and
// the items the model queued for the module, read back as pin levels.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tests/common/test_component.h"

namespace controltest {

// Pins "1" .. count (named "P1" ...): bit i of `defaults` is pin i + 1's
// default level, `types[i]` its electrical type (1, output, when missing).
void AddRemotePins(testhost::TestComponent& component, int count, UINT64 defaults = 0,
                   const std::vector<BYTE>& types = {});

// The items queued since the last call, readable: "1+" and "1-" a pin's
// level by its number, "d10" a delay, "=3A5" the levels of a bus of all the
// pins (bit i: pin i + 1), "? 05 ..." anything else.
class ItemReader {
 public:
  std::vector<std::string> Take(const testhost::TestComponent& component);

 private:
  size_t taken_ = 0;
};

}  // namespace controltest
