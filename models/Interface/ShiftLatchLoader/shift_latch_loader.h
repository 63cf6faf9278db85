// ShiftLatchLoader: loads a 74HC595-class serial-in, parallel-out shift
// register, or a chain of them: each pre-set record is shifted in as N bits,
// most significant first, on rising edges of SH_CP, then latched to the
// outputs with one ST_CP pulse. OE# and MR# are driven only at the start of
// the run. The record's type is not used; a 4-line panel shows the words
// sent.
#pragma once

#include "models/common/bus_master_frame.h"
#include "models/common/word_loader.h"
#include "sdk/kestrolin_sdk.h"

class CShiftLatchLoader final : public CDSIMMODEL {
 public:
  CShiftLatchLoader();
  CShiftLatchLoader(const CShiftLatchLoader&) = delete;
  CShiftLatchLoader& operator=(const CShiftLatchLoader&) = delete;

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
  models::BusMasterFrame frame_{4};
  models::WordLoader loader_;
  PINSTATE st_cp_ = {};  // storage clock: a rising edge latches
  PINSTATE sh_cp_ = {};  // shift clock: data taken on its rising edge
  PINSTATE ds_ = {};
  PINSTATE oe_ = {};  // output enable, active low
  PINSTATE mr_ = {};  // master reset, active low
};
