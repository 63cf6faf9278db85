// BarGraphLeds: a 16-step bar of 15 LEDs fed by a 4-bit value on pins "1" to
// "4" (pin "1" the lowest bit). Each new value sampled on the pins is queued
// as a data record; each step shows one record of the queue, pre-set rows
// included: bar k lights when the value is k or more. Property 105 turns the
// value upside down (15 - value).
//
// Not modelled: LED brightness; the model writes no log lines or tables.
#pragma once

#include <cstdint>

#include "models/common/model_step.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class CBarGraphLeds final : public CDSIMMODEL {
 public:
  CBarGraphLeds();
  ~CBarGraphLeds();
  CBarGraphLeds(const CBarGraphLeds&) = delete;
  CBarGraphLeds& operator=(const CBarGraphLeds&) = delete;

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
  PINSTATE pins_[4] = {};  // "1" to "4"
  PINLIST bus_ = {};
  // The bar height shown, 0 to 15; guarded by shown_.
  int32_t value_ = 0;
  int32_t invert_ = 0;
  // Distance between two bars; Draw sets it.
  double bar_pitch_ = 0.0;
  const TEXTDATA empty_text_ = {};
  FILLDATA body_fill_ = {};
  FILLDATA lit_fill_ = {};
  PENDATA lit_pen_ = {};
  FILLDATA dark_fill_ = {};
  PENDATA dark_pen_ = {};
  models::SampledValue sampled_;
  // The dirty flag starts 0: nothing is drawn before the first record.
  models::ShownState shown_;
};
