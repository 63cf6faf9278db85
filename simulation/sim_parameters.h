// The pace of a run: the fourteen simulation parameters of a sheet (times in
// milliseconds), and the sampling interval the start report hands to the
// remote module. A run takes one copy when it starts.
#pragma once

#include <cstdint>

#include "document/sim_parameter_ranges.h"

struct SimParameters {
  int32_t SimType = 0;
  // Step cycles that run back to back while models report work.
  int32_t SimExecCountPerTime = 10;
  int32_t SimRefreshInterval = 100;
  int32_t SimPeriodInterval = 1000;
  // The step thread's rest after a burst.
  int32_t SimTimeAfterExec = 10;
  int32_t WriteRemoteInterval = 1;
  int32_t ReadRemoteInterval = 1;
  int32_t DecodeRemoteInterval = 1;
  int32_t EncodeRemoteInterval = 1;
  int32_t WriteRemoteTimeOut = 1000;
  int32_t ReadRemoteTimeOut = 1000;
  int32_t DecodeRemoteCount = 1;
  int32_t EncodeRemoteCount = 1;
  // Nonzero: the step thread asks for the run-information lines.
  int32_t AllowShowRunInfo = 0;
  // Sampling interval of the remote module: a value and its unit (0 s, 1 ms,
  // 2 us, 3 ns).
  int32_t SampleTimeValue = 100;
  int32_t SampleTimeUnit = 1;

  // Every count and period kept within its range (SimType and
  // AllowShowRunInfo as they are), so that no value read from a file can
  // make a thread spin or wait for ever.
  SimParameters Clamped() const;
};

int32_t ClampToRange(int32_t value, SimParameterRange range);
