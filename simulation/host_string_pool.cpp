/*
 * Interns texts in a node-based set, where later insertions never move a stored string.
 */
#include "simulation/host_string_pool.h"

const wchar_t* HostStringPool::Intern(std::wstring_view text) {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = texts_.find(text);
  if (found == texts_.end()) found = texts_.emplace(text).first;
  return found->c_str();
}
