// The rows (or pages) a display model's memory pane lists, chosen by two
// component properties: the first row, which falls back to the last row
// when it lies outside the memory (negative too), and the count, at most
// the memory's size; the end (exclusive) stays within the memory. A count
// that is negative or 0 lists nothing.
#pragma once

#include <algorithm>
#include <cstdint>

#include "sdk/icomponent.h"

namespace models {

struct MemoryWindow {
  int32_t first;
  int32_t count;
  int32_t end;
};

// The two properties as the model's Setup reads them, -1 when absent.
struct MemoryWindowProperties {
  INT first = -1;
  INT count = -1;
};

inline MemoryWindowProperties ReadMemoryWindowProperties(ICOMPONENT* component, INT first_id,
                                                         INT count_id) {
  MemoryWindowProperties read;
  component->GetPropertyDecimalById(first_id, &read.first);
  component->GetPropertyDecimalById(count_id, &read.count);
  return read;
}

inline MemoryWindow ClampMemoryWindow(int32_t first, int32_t count, int32_t rows) {
  MemoryWindow window;
  window.first = first >= 0 && first < rows ? first : rows - 1;
  window.count = std::min(count, rows);
  window.end = std::min(window.first + window.count, rows);
  return window;
}

}  // namespace models
