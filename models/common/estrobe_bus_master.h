// The core of EStrobeBusMasterA and EStrobeBusMasterB: 6800-bus masters that
// write their pre-set records to a peripheral with an E strobe and, with the
// busy check on, read its status after every write until the busy bits
// clear. The variant sets the panel: A shows a 4-line panel with a colour per
// line, B a 20-line panel in one colour that is redrawn every period.
//
// Not modelled: the peripheral's timing; the master waits only the delays of
// its properties.
#pragma once

#include "models/common/estrobe_master.h"
#include "sdk/kestrolin_sdk.h"

// What tells the libraries apart: the panel's layout and whether it is
// redrawn every period.
struct EStrobeBusVariant {
  models::EStrobeMaster::Layout layout;
  BOOL repaint_every_period;
};

class CEStrobeBusMaster : public CDSIMMODEL {
 public:
  explicit CEStrobeBusMaster(const EStrobeBusVariant& variant);
  CEStrobeBusMaster(const CEStrobeBusMaster&) = delete;
  CEStrobeBusMaster& operator=(const CEStrobeBusMaster&) = delete;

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
  BOOL repaint_every_period_;
};
