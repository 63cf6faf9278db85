// PpiPortMaster: drives an 8255-class programmable peripheral interface from
// its 8080-style side, one access per pre-set record (a PpiRequestWord):
// bits 7..0 the byte on D0-D7, bits 9..8 the port on A1 A0 (A, B, C or the
// control register), bit 10 set for a read. A read's byte is taken back on
// a later step and logged; no record is taken until then.
#pragma once

#include "models/common/bus_master_frame.h"
#include "models/common/pending_read.h"
#include "models/common/pin_bus.h"
#include "sdk/kestrolin_sdk.h"

class CPpiPortMaster final : public CDSIMMODEL {
 public:
  CPpiPortMaster();
  CPpiPortMaster(const CPpiPortMaster&) = delete;
  CPpiPortMaster& operator=(const CPpiPortMaster&) = delete;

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
  PINSTATE data_[8] = {};
  PINSTATE address_[2] = {};  // A0, A1
  PINSTATE rst_ = {};         // reset, active high
  PINSTATE cs_ = {};
  PINSTATE wr_ = {};
  PINSTATE rd_ = {};            // read-backs sample on it
  models::PinBus data_bus_;     // D0 .. D7
  models::PinBus address_bus_;  // A0, A1
};
