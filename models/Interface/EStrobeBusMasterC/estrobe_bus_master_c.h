// EStrobeBusMasterC: the 6800-bus master of EStrobeBusMasterB with a reset
// pin: RST# is held low around the start levels of RW and E and then left
// high; PSB is bound and neither driven nor read. Each pre-set record is one
// write cycle, with the busy check on followed by status reads until the
// busy bits clear; a 20-line panel shows the messages.
#pragma once

#include "models/common/estrobe_master.h"
#include "sdk/kestrolin_sdk.h"

class CEStrobeBusMasterC final : public CDSIMMODEL {
 public:
  CEStrobeBusMasterC();
  CEStrobeBusMasterC(const CEStrobeBusMasterC&) = delete;
  CEStrobeBusMasterC& operator=(const CEStrobeBusMasterC&) = delete;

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
  models::EStrobeMaster master_;
};
