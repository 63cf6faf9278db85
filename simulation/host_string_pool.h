// Texts that the host keeps for the records of a component: the pin numbers
// and controller names its PINSTATE records point to, and the notes of its
// pre-set data rows. A text, once added, stays at its address for the life
// of the pool, which a component shares with its copies: records copied byte
// for byte (into a model, into a copy of the component) stay valid, and no
// list ever frees a string another list still points to.
#pragma once

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

class HostStringPool {
 public:
  // The pool's text equal to `text`, added when missing. Safe from any
  // thread.
  const wchar_t* Intern(std::wstring_view text);

 private:
  std::mutex lock_;
  std::set<std::wstring, std::less<>> texts_;
};
