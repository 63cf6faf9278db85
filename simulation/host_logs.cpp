// The two logs of a component: the step log, whose lines the main frame
// moves into the output pane after each single step, and the run-information
// log, moved after every step pass while the sheet shows run information.
// Models add lines on their threads, the main frame pops them on the
// user-interface thread, both under the component's host lock.
#include "schematic/drawing_object.h"

#include <cstdlib>
#include <cstring>

namespace {

// A log keeps only its newest lines: while nobody moves them into the
// output pane (a run that shows no run information, a run without single
// steps) a model's lines would pile up for good.
constexpr size_t kLogLineLimit = 10000;

void Append(std::list<std::wstring>& log, LPCWSTR line) {
  log.emplace_back(line != nullptr ? line : L"");
  if (log.size() > kLogLineLimit) log.pop_front();
}

// Moves the oldest line into a heap string that the caller frees.
BOOL PopOldest(std::list<std::wstring>& log, LPWSTR* out) {
  if (out == nullptr || log.empty()) return FALSE;
  const std::wstring& line = log.front();
  const size_t bytes = (line.size() + 1) * sizeof(wchar_t);
  auto* copy = static_cast<LPWSTR>(std::malloc(bytes));
  if (copy == nullptr) return FALSE;
  std::memcpy(copy, line.c_str(), bytes);
  log.pop_front();
  *out = copy;
  return TRUE;
}

}  // namespace

void CDrawingObject::AddRunLog(LPCWSTR line) {
  std::lock_guard<std::mutex> guard(Host().hostLock);
  Append(Host().runLog, line);
}

void CDrawingObject::AddInfoLog(LPCWSTR line) {
  if (GetRunInfo() == 0) return;
  std::lock_guard<std::mutex> guard(Host().hostLock);
  Append(Host().infoLog, line);
}

BOOL CDrawingObject::PopRunLog(LPWSTR* out) {
  std::lock_guard<std::mutex> guard(Host().hostLock);
  return PopOldest(Host().runLog, out);
}

BOOL CDrawingObject::PopInfoLog(LPWSTR* out) {
  std::lock_guard<std::mutex> guard(Host().hostLock);
  return PopOldest(Host().infoLog, out);
}
