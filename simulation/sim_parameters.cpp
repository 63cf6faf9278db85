/*
 * Brings simulation parameters into their permitted ranges, on a copy, so the caller's own values
 * stay as they were.
 */
#include "simulation/sim_parameters.h"

#include <algorithm>

// A value on a bound stays; the range must have low no greater than high, as std::clamp requires.
int32_t ClampToRange(int32_t value, SimParameterRange range) {
  return std::clamp(value, range.low, range.high);
}

SimParameters SimParameters::Clamped() const {
  SimParameters out = *this;
  out.SimExecCountPerTime = ClampToRange(SimExecCountPerTime, kExecCountRange);
  out.SimRefreshInterval = ClampToRange(SimRefreshInterval, kRefreshRange);
  out.SimPeriodInterval = ClampToRange(SimPeriodInterval, kPeriodRange);
  out.SimTimeAfterExec = ClampToRange(SimTimeAfterExec, kTimeAfterExecRange);
  // These six times share one range, so member pointers walk them.
  for (int32_t SimParameters::*field :
       {&SimParameters::WriteRemoteInterval, &SimParameters::ReadRemoteInterval,
        &SimParameters::DecodeRemoteInterval, &SimParameters::EncodeRemoteInterval,
        &SimParameters::WriteRemoteTimeOut, &SimParameters::ReadRemoteTimeOut}) {
    out.*field = ClampToRange(this->*field, kRemoteTimeRange);
  }
  out.DecodeRemoteCount = ClampToRange(DecodeRemoteCount, kRemoteCountRange);
  out.EncodeRemoteCount = ClampToRange(EncodeRemoteCount, kRemoteCountRange);
  return out;
}
