// The run state of a view, its executed-step count and the display thread's
// finished passes, shared by the user-interface thread and the worker
// threads. Every change of the state is
// also written to the remote link's mirror.
#pragma once

#include <atomic>
#include <cstdint>

#include "sdk/dsim_model.h"

class IRemoteLink;

class CSimRunState {
 public:
  explicit CSimRunState(IRemoteLink& link) : link_(link) {}

  int32_t Get() const { return state_.load(); }
  void Set(int32_t state);
  // Sets `to` only while the state is still `from` (a single step ending in
  // Paused must not undo a stop that came meanwhile).
  bool Replace(int32_t from, int32_t to);

  // Step cycles in which at least one model did work.
  uint64_t ExecutedSteps() const { return executedSteps_.load(); }
  void CountStep() { executedSteps_.fetch_add(1); }
  void ClearSteps() { executedSteps_.store(0); }

  // Passes in which the display thread refreshed every model: a pass begun
  // after a change has drawn it once the count has moved past the pass in
  // progress at the change.
  uint64_t DisplayPasses() const { return displayPasses_.load(); }
  void CountDisplayPass() { displayPasses_.fetch_add(1); }

 private:
  IRemoteLink& link_;
  std::atomic<int32_t> state_{Stopped};
  std::atomic<uint64_t> executedSteps_{0};
  std::atomic<uint64_t> displayPasses_{0};
};
