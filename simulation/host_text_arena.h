// The strings that the host operations hand to a running model: heap copies
// that belong to the host (the plug-in contract tells models never to free
// them). The arena remembers each one and frees them all when the run ends
// (Release, after the model is deleted) or with the component, so that a
// long session does not grow with every run.
#pragma once

#include <mutex>
#include <string_view>
#include <vector>

#include "sdk/types.h"

class HostTextArena {
 public:
  HostTextArena() = default;
  HostTextArena(const HostTextArena&) = delete;
  HostTextArena& operator=(const HostTextArena&) = delete;
  ~HostTextArena();

  // A terminated copy of `text` in a zero-filled allocation of at least
  // `capacity` characters (never fewer than the text and its terminator).
  // Null when the memory cannot be had.
  LPWSTR HandOut(std::wstring_view text, size_t capacity = 0);
  LPSTR HandOut(std::string_view text);
  // Frees one string handed out before, which the host took back itself;
  // a pointer the arena did not hand out is left alone.
  void Reclaim(void* text);
  // Frees every string handed out so far.
  void Release();
  // The number of strings handed out and not yet released.
  size_t Count() const;

 private:
  void* Keep(void* text);

  mutable std::mutex lock_;
  std::vector<void*> texts_;
};
