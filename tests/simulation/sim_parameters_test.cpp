/*
 * Pins down the simulation parameters' starting values and the limits Clamped() puts on them,
 * working on the plain struct with no sheet or model.
 */
#include <gtest/gtest.h>

#include "simulation/sim_parameters.h"

namespace {

TEST(SimParameters, DefaultsAreThoseOfANewSheet) {
  // A const object without an initializer compiles only while the struct itself gives its members
  // their values.
  const SimParameters p;
  EXPECT_EQ(p.SimType, 0);
  EXPECT_EQ(p.SimExecCountPerTime, 10);
  EXPECT_EQ(p.SimRefreshInterval, 100);
  EXPECT_EQ(p.SimPeriodInterval, 1000);
  EXPECT_EQ(p.SimTimeAfterExec, 10);
  EXPECT_EQ(p.WriteRemoteInterval, 1);
  EXPECT_EQ(p.WriteRemoteTimeOut, 1000);
  EXPECT_EQ(p.ReadRemoteTimeOut, 1000);
  EXPECT_EQ(p.DecodeRemoteCount, 1);
  EXPECT_EQ(p.AllowShowRunInfo, 0);
}

TEST(SimParameters, ClampedKeepsEveryPeriodAndCountInItsRange) {
  SimParameters low;
  // Member pointers let one loop zero all twelve ranged fields; six are read back below, each
  // raised from 0 to 1.
  for (int32_t SimParameters::*field :
       {&SimParameters::SimExecCountPerTime, &SimParameters::SimRefreshInterval,
        &SimParameters::SimPeriodInterval, &SimParameters::SimTimeAfterExec,
        &SimParameters::WriteRemoteInterval, &SimParameters::ReadRemoteInterval,
        &SimParameters::DecodeRemoteInterval, &SimParameters::EncodeRemoteInterval,
        &SimParameters::WriteRemoteTimeOut, &SimParameters::ReadRemoteTimeOut,
        &SimParameters::DecodeRemoteCount, &SimParameters::EncodeRemoteCount}) {
    low.*field = 0;
  }
  // These two have no range: negatives must come back untouched, as -1 is the flag's stored true.
  low.SimType = -7;
  low.AllowShowRunInfo = -1;
  const SimParameters a = low.Clamped();
  EXPECT_EQ(a.SimExecCountPerTime, 1);
  EXPECT_EQ(a.SimRefreshInterval, 1);
  EXPECT_EQ(a.SimPeriodInterval, 1);
  EXPECT_EQ(a.SimTimeAfterExec, 1);
  EXPECT_EQ(a.WriteRemoteInterval, 1);
  EXPECT_EQ(a.EncodeRemoteCount, 1);
  EXPECT_EQ(a.SimType, -7);
  EXPECT_EQ(a.AllowShowRunInfo, -1);

  // Upper limits differ by field: 200000 drops to 99999, but 20000 to 10000.
  SimParameters high;
  high.SimExecCountPerTime = 200000;
  high.SimRefreshInterval = 200000;
  high.SimPeriodInterval = 5000;
  high.SimTimeAfterExec = 20000;
  high.ReadRemoteTimeOut = 5000;
  high.EncodeRemoteCount = 20000;
  const SimParameters b = high.Clamped();
  EXPECT_EQ(b.SimExecCountPerTime, 99999);
  EXPECT_EQ(b.SimRefreshInterval, 99999);
  // The limit equals the default, so a new sheet's period can only be shortened.
  EXPECT_EQ(b.SimPeriodInterval, 1000);
  EXPECT_EQ(b.SimTimeAfterExec, 10000);
  EXPECT_EQ(b.ReadRemoteTimeOut, 1000);
  EXPECT_EQ(b.EncodeRemoteCount, 10000);
}

}  // namespace
