// TwoWireExpanderMaster: an I2C master for a PCF8574-class 8-bit I/O
// expander. Each pre-set record is an ExpanderRequestWord: bits 7..0 the
// port byte, bit 8 set to read the port, clear to write it. The device
// address A2..A0 comes from property 102. The record is played one phase per
// step, each phase logged.
#pragma once

#include "models/common/two_wire_master.h"
#include "sdk/kestrolin_sdk.h"

class CTwoWireExpanderMaster final : public CDSIMMODEL {
 public:
  CTwoWireExpanderMaster();
  CTwoWireExpanderMaster(const CTwoWireExpanderMaster&) = delete;
  CTwoWireExpanderMaster& operator=(const CTwoWireExpanderMaster&) = delete;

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
  models::TwoWireMaster master_;
};
