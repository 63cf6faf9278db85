#include "simulation/sim_run_state.h"

#include "simulation/remote_link.h"

void CSimRunState::Set(int32_t state) {
  state_.store(state);
  link_.SetRunState(state);
}

bool CSimRunState::Replace(int32_t from, int32_t to) {
  if (!state_.compare_exchange_strong(from, to)) return false;
  link_.SetRunState(to);
  return true;
}

void CSimRunState::ClearSteps() {
  executedSteps_.store(0);
  intervalPasses_.store(0);
  passesAtWork_ = 0;
  idleCutShort_ = false;
  outOfWork_.store(false);
  displayBegun_.store(false);
  intervalBegun_.store(false);
}

// A pass and a cycle each hold SimLock while they call the models, and a
// pass is counted before it lets go of it: a pass counted after the cycle
// that did work ended called its models after that cycle did.
void CSimRunState::EndCycle(bool worked, bool whole, uint64_t passesAtStart) {
  if (worked) {
    executedSteps_.fetch_add(1);
    passesAtWork_ = intervalPasses_.load();
    outOfWork_.store(false);
    idleCutShort_ = false;
  } else if (passesAtStart > passesAtWork_) {
    if (whole || idleCutShort_) outOfWork_.store(true);
    idleCutShort_ = !whole;
  }
}
