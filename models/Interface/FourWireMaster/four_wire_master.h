// FourWireMaster: an SPI master in any of the four clock modes. Each pre-set
// record is one N-bit transfer on MOSI under SSEL, most or least significant
// bit first; on the sampling edge of every bit the module is asked to sample
// MISO, and the levels that come back are gathered into N-bit words for the
// run log. The record's type is not used; no delays are queued. A 4-line
// panel shows the words sent.
#pragma once

#include <string>

#include "models/common/bus_master_frame.h"
#include "models/common/fresh_sample.h"
#include "sdk/kestrolin_sdk.h"

class CFourWireMaster final : public CDSIMMODEL {
 public:
  CFourWireMaster();
  CFourWireMaster(const CFourWireMaster&) = delete;
  CFourWireMaster& operator=(const CFourWireMaster&) = delete;

  CDSIMMODEL* GetSelf() noexcept override;
  ICOMPONENT* GetComponent() noexcept override;
  INT GetInterval(INT reserved) noexcept override;
  BOOL IntervalProcess(INT run_state) noexcept override;
  BOOL Initialize(ICOMPONENT* component, INT mode) noexcept override;
  BOOL Setup(INT reserved) noexcept override;
  INT StepProcess(INT reserved, INT run_state) noexcept override;
  void Reserved() noexcept override;
  INT Reserved2() noexcept override;
  void* Draw(void* reserved1, void* reserved2, void* reserved3) noexcept override;
  BOOL Refresh(INT reserved) noexcept override;
  INT OnInput(INT code, const double* point, INT flags) noexcept override;

 private:
  void QueueBit(UINT64 bit);
  void TakeReadBack();

  models::BusMasterFrame frame_{4};
  int bits_ = 16;  // N
  // The mode is CPOL * 2 + CPHA.
  INT cpol_ = 1;  // the clock's idle level
  INT cpha_ = 1;  // 1: the slave's output is taken on the trailing edge
  INT msb_first_ = 1;
  int32_t first_step_ = 1;
  models::ReadbackWord read_back_;
  std::string word_format_;       // the panel's
  std::string read_back_format_;  // the run log's line
  PINSTATE ssel_ = {};            // slave select, active low
  PINSTATE sclk_ = {};
  PINSTATE mosi_ = {};
  PINSTATE miso_ = {};  // read back on SCLK
};
