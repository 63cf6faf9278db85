// BeeperSounder: a buzzer on pin "1". Each new level sampled on the pin (any
// sample kind) is queued as a data record; each step takes one record of the
// queue, pre-set rows included: the buzzer sounds while bit 0 is at the
// active level (low, or high when property 104 is "高"). The drawing of a
// changed state shows the sounding or the silent mark and, with the sound
// switch on, loops the sound file that property 103 names while sounding;
// drawing the silent mark, and deleting the model, stop the sound.
//
// Not modelled: pitch and loudness (the file is played as it is); the model
// drives no pin and writes no log.
#pragma once

#include <cstdint>

#include "models/common/model_step.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class CBeeperSounder final : public CDSIMMODEL {
 public:
  CBeeperSounder() = default;
  ~CBeeperSounder();
  CBeeperSounder(const CBeeperSounder&) = delete;
  CBeeperSounder& operator=(const CBeeperSounder&) = delete;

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
  PINSTATE pin_ = {};  // "1"
  models::SampledValue sampled_;
  int32_t sound_on_ = 0;
  int32_t active_high_ = 0;
  FILLDATA body_fill_ = {};
  PENDATA mark_pen_ = {};
  // Guarded by shown_.
  int32_t sounding_ = 0;
  // The dirty flag starts 0: the first record taken draws.
  models::ShownState shown_;
};
