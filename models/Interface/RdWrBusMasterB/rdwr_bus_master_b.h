// RdWrBusMasterB: an 8080-bus master that plays records of the form
// BusRequestWord: bits 7..0 the byte on D0-D7, bit 8 set for a read cycle,
// the record's type 0 for a command (RS low), any other for data. A read's
// byte is taken back on a later step and logged; no record is taken until
// then. A 20-line panel shows the messages and is redrawn every period.
#pragma once

#include "models/common/bus_master_frame.h"
#include "models/common/pending_read.h"
#include "models/common/rdwr_bus.h"
#include "sdk/kestrolin_sdk.h"

class CRdWrBusMasterB final : public CDSIMMODEL {
 public:
  CRdWrBusMasterB();
  CRdWrBusMasterB(const CRdWrBusMasterB&) = delete;
  CRdWrBusMasterB& operator=(const CRdWrBusMasterB&) = delete;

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
  models::PendingRead read_;
  bool chinese_ = false;
  models::RdWrBus bus_;
};
