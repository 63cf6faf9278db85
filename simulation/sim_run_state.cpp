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
