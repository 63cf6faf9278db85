// WideWordReader: a probe on D0-D15 that reads the pins' levels on every step
// on which new samples arrived and lists the value as a numbered line in its
// 20-line panel, in hexadecimal or in base 2; with listing every sample off,
// only values that differ from the last one listed. It takes no records, so
// its component's pre-set data stays in the queue, and writes no log
// lines.
#pragma once

#include <cstdint>

#include "models/common/bus_master_frame.h"
#include "models/common/wide_word_port.h"
#include "sdk/kestrolin_sdk.h"

class CWideWordReader final : public CDSIMMODEL {
 public:
  CWideWordReader();
  CWideWordReader(const CWideWordReader&) = delete;
  CWideWordReader& operator=(const CWideWordReader&) = delete;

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
  INT list_every_ = 1;
  int64_t counter_ = 0;  // the number of the last line
  unsigned last_value_ = 0;
  PINSTATE data_[16] = {};
  models::PinBus bus_;  // D0 .. D15
};
