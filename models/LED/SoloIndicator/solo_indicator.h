// SoloIndicator: one LED on the pin named "LED". Each new level sampled on
// the pin is queued as a data record; each step shows one record of the
// queue, pre-set rows included. The LED lights when bit 0 of the record
// equals the active level: low, or high when property 103 is "高"; a lit LED
// shows the text of property 102 in the colour of property 101.
//
// Not modelled: brightness; the model writes no log lines or tables.
#pragma once

#include <cstdint>

#include "models/common/model_step.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class CSoloIndicator final : public CDSIMMODEL {
 public:
  CSoloIndicator();
  CSoloIndicator(const CSoloIndicator&) = delete;
  CSoloIndicator& operator=(const CSoloIndicator&) = delete;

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
  PINSTATE pin_ = {};  // "LED"
  // Guarded by shown_.
  int32_t lit_ = 0;
  int32_t active_high_ = 1;
  FILLDATA body_fill_ = {};
  // The lit LED's text and its colour; the text is the host's string.
  TEXTDATA lit_text_ = {};
  models::SampledValue sampled_;
  // The dirty flag starts 1: the first Refresh draws the LED dark.
  models::ShownState shown_;
};
