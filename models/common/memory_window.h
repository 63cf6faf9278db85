// The rows (or pages) a display model's memory pane lists, chosen by two
// component properties: the first row, which falls back to the last row
// when it lies outside the memory (negative too), and the count, at most
// the memory's size; the end (exclusive) stays within the memory. A count
// that is negative or 0 lists nothing.
#pragma once

#include <algorithm>
#include <cstdint>

namespace models {

struct MemoryWindow {
  int32_t first;
  int32_t count;
  int32_t end;
};

inline MemoryWindow ClampMemoryWindow(int32_t first, int32_t count, int32_t rows) {
  MemoryWindow window;
  window.first = first >= 0 && first < rows ? first : rows - 1;
  window.count = std::min(count, rows);
  window.end = std::min(window.first + window.count, rows);
  return window;
}

}  // namespace models
