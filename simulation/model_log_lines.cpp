/*
 * Pops a component's log lines one at a time, hands them on and frees them, until the log is empty
 * or the limit per call is reached.
 */
#include "simulation/model_log_lines.h"

#include <cstdlib>

namespace {

constexpr int kLinesPerCall = 1001;

}  // namespace

int MoveModelLogLines(ICOMPONENT& component, intptr_t list,
                      const std::function<void(const std::wstring&)>& append) {
  if (list != kOutputRunList && list != kOutputInfoList) return 0;
  int taken = 0;
  LPWSTR line = nullptr;
  while (taken < kLinesPerCall &&
         (list == kOutputRunList ? component.PopInfoLog(&line) : component.PopRunLog(&line))) {
    // An empty line counts towards the limit too, though it is not appended.
    ++taken;
    if (line[0] != L'\0') append(line);
    std::free(line);
  }
  return taken;
}
