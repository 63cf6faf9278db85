// The state a model shows, shared between two threads.
//
// StepProcess, IntervalProcess and OnInput change what a model shows on their
// threads under the host's simulation lock; Refresh and the Draw it calls
// read it on the display thread without that lock. Every model guards that
// state and its dirty flag with its own mutex, through the functions below.
// The mutex is never held across a call into the host: a locked operation
// changes the state under it and talks to the host afterwards, and Draw takes
// a copy of what it shows under it and draws from the copy.
#pragma once

#include <cstdint>
#include <mutex>

#include "sdk/dsim_model.h"

namespace models {

struct ShownState {
  std::mutex lock;
  // 1 when the display must be drawn again; cleared only by Refresh.
  int32_t dirty = 0;
};

// Runs `change` under the lock and sets the dirty flag.
template <typename Change>
void ChangeShown(ShownState& shown, Change change) {
  std::lock_guard<std::mutex> guard(shown.lock);
  change();
  shown.dirty = 1;
}

inline void MarkDirty(ShownState& shown) {
  ChangeShown(shown, [] {});
}

// Refresh's rule: when the dirty flag is set, clears it and returns true (the
// caller draws); otherwise false.
inline bool TakeDirty(ShownState& shown) {
  std::lock_guard<std::mutex> guard(shown.lock);
  const bool dirty = shown.dirty != 0;
  shown.dirty = 0;
  return dirty;
}

// Refresh of every model: when the dirty flag was set, draws the model and
// returns 1 (the view must be repainted); otherwise 0.
inline BOOL RefreshShown(CDSIMMODEL& model, ShownState& shown) {
  if (!TakeDirty(shown)) return 0;
  model.Draw(NULL, NULL, NULL);
  return 1;
}

// What `read` returns, read under the lock: the consistent copy Draw shows.
template <typename Read>
auto ReadShown(ShownState& shown, Read read) {
  std::lock_guard<std::mutex> guard(shown.lock);
  return read();
}

}  // namespace models
