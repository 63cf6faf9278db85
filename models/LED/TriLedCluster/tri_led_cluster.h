// TriLedCluster: three LEDs on pins "1", "2" and "3". Each new set of levels
// sampled on the pins is queued as a data record (pin "1" in bit 0); each
// step shows one record of the queue, pre-set rows included. An LED lights
// when its bit equals the active level: low, or high when property 105 is
// "高".
//
// Not modelled: LED brightness; the model writes no log lines or tables.
#pragma once

#include <cstdint>

#include "models/common/model_step.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class CTriLedCluster final : public CDSIMMODEL {
 public:
  CTriLedCluster();
  ~CTriLedCluster();
  CTriLedCluster(const CTriLedCluster&) = delete;
  CTriLedCluster& operator=(const CTriLedCluster&) = delete;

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
  ICOMPONENT* component_ = nullptr;
  PINSTATE pins_[3] = {};  // "1" to "3"
  PINLIST bus_ = {};
  // The levels shown, pin "1" in bit 0; guarded by shown_.
  int32_t state_ = 0;
  int32_t active_high_ = 0;
  FILLDATA body_fill_ = {};
  // Fills of the lit LEDs of pins "1", "2" and "3".
  FILLDATA lit_fills_[3] = {};
  PENDATA led_pen_ = {};
  models::SampledValue sampled_;
  // The dirty flag starts 0: nothing is drawn before the first record.
  models::ShownState shown_;
};
