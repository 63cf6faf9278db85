// The run state of a view, its executed-step count, whether its models have
// run out of work and the display thread's finished passes, shared by the
// user-interface thread and the worker threads. Every change of the state is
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

  // Step cycles that did work: a model answered non-zero or took a pre-set
  // record.
  uint64_t ExecutedSteps() const { return executedSteps_.load(); }
  // Clears the executed-step count and what OutOfWork knows.
  void ClearSteps();
  // The step thread runs no further cycle once `steps` cycles have done
  // work, whatever the state; there is no such limit unless one is set.
  void LimitSteps(uint64_t steps) { stepLimit_.store(steps); }
  bool HasStepsLeft() const { return executedSteps_.load() < stepLimit_.load(); }

  // The step thread, after each cycle: whether a model did work, whether
  // every model was called (none threw) and how many interval passes had
  // ended when the cycle began. A cycle that did work counts as a step. A
  // cycle cut short by a model that threw may have ended before the work:
  // only a second one in a row shows, as one whole cycle does, that the
  // models have none left.
  void EndCycle(bool worked, bool whole, uint64_t passesAtStart);
  // The interval thread, after each whole pass.
  void EndIntervalPass() { intervalPasses_.fetch_add(1); }
  uint64_t IntervalPasses() const { return intervalPasses_.load(); }
  // Whether the models have run out of work of their own: since the last
  // cycle that did work, an interval pass ran whole and a cycle begun after
  // it did no work. Only input (from a module, from the user) can give them
  // more after that.
  bool OutOfWork() const { return outOfWork_.load(); }

  // Passes in which the display thread refreshed every model: a pass begun
  // after a change has drawn it once the count has moved past the pass in
  // progress at the change.
  uint64_t DisplayPasses() const { return displayPasses_.load(); }
  void CountDisplayPass() { displayPasses_.fetch_add(1); }

  // The display and interval threads, as they begin a pass over the models,
  // whatever becomes of it. Both begin one as soon as the run starts; until
  // they have, a model's Refresh or IntervalProcess may not have been
  // called yet. Cleared with the steps.
  void BeginDisplayPass() { displayBegun_.store(true); }
  void BeginIntervalPass() { intervalBegun_.store(true); }
  bool HaveTheThreadsBegunTheirPasses() const { return displayBegun_.load() && intervalBegun_.load(); }

 private:
  IRemoteLink& link_;
  std::atomic<int32_t> state_{Stopped};
  std::atomic<uint64_t> executedSteps_{0};
  std::atomic<uint64_t> stepLimit_{UINT64_MAX};
  std::atomic<uint64_t> displayPasses_{0};
  std::atomic<uint64_t> intervalPasses_{0};
  // The interval passes counted when the last cycle that did work ended;
  // the step thread's own.
  uint64_t passesAtWork_ = 0;
  std::atomic<bool> outOfWork_{false};
  // A cycle without work that a model cut short came last; the step
  // thread's own.
  bool idleCutShort_ = false;
  std::atomic<bool> displayBegun_{false};
  std::atomic<bool> intervalBegun_{false};
};
