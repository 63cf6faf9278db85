// The ranges of the simulation parameters that a sheet keeps among its
// options (times in milliseconds): the 仿真参数 dialog keeps its rows
// within them, a design file's values are brought into them as the file is
// read, and a run keeps to them whatever the sheet holds.
#pragma once

#include <cstdint>

struct SimParameterRange {
  int32_t low;
  int32_t high;
};
inline constexpr SimParameterRange kExecCountRange{1, 99999};
inline constexpr SimParameterRange kRefreshRange{1, 99999};
inline constexpr SimParameterRange kPeriodRange{1, 1000};
inline constexpr SimParameterRange kTimeAfterExecRange{1, 10000};
// The remote intervals and time-outs.
inline constexpr SimParameterRange kRemoteTimeRange{1, 1000};
// The remote decode and encode counts.
inline constexpr SimParameterRange kRemoteCountRange{1, 10000};
