// WideWordWriter: puts one pre-set record per step on D0-D15, a plain 16-bit
// port without strobes, and waits d1; its 20-line panel lists the words as
// numbered lines, in hexadecimal or in base 2. It writes no log lines.
#pragma once

#include <cstdint>

#include "models/common/bus_master_frame.h"
#include "models/common/wide_word_port.h"
#include "sdk/kestrolin_sdk.h"

class CWideWordWriter final : public CDSIMMODEL {
 public:
  CWideWordWriter();
  CWideWordWriter(const CWideWordWriter&) = delete;
  CWideWordWriter& operator=(const CWideWordWriter&) = delete;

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
  models::BusMasterFrame frame_{20};
  bool base2_ = false;
  int64_t counter_ = 0;  // the number of the last line
  PINSTATE data_[16] = {};
  models::PinBus bus_;  // D0 .. D15
};
