// TwoWireEepromMaster: an I2C master for a 24C01-class serial EEPROM. Each
// pre-set record is an EepromRequestWord: bits 7..0 the data byte, bits
// 15..8 the word address, bit 16 set for a random read (the word address is
// written, the bus stopped and started again, and the byte read); clear for
// a byte write. The device address A2..A0 comes from property 102. The
// record is played one phase per step, each phase logged.
#pragma once

#include "models/common/two_wire_master.h"
#include "sdk/kestrolin_sdk.h"

class CTwoWireEepromMaster final : public CDSIMMODEL {
 public:
  CTwoWireEepromMaster();
  CTwoWireEepromMaster(const CTwoWireEepromMaster&) = delete;
  CTwoWireEepromMaster& operator=(const CTwoWireEepromMaster&) = delete;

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
