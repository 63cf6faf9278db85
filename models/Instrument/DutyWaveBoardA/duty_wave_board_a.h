// DutyWaveBoardA: the front panel of a PWM generator on the keypad panel.
// The user sets the frequency, the period count Ts and the on-time count
// Ton, or picks one of five stored schemes, and switches the output; each
// change goes to the remote module as 40-bit DutyWaveWords, serially on
// SCK/SDA or, in bus mode, in four 10-bit pieces on D0..D9.
#pragma once

#include "models/common/keypad_panel.h"
#include "models/common/panel_words.h"
#include "sdk/kestrolin_sdk.h"

class DutyWaveBoardA final : public CDSIMMODEL {
 public:
  DutyWaveBoardA();
  DutyWaveBoardA(const DutyWaveBoardA&) = delete;
  DutyWaveBoardA& operator=(const DutyWaveBoardA&) = delete;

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
  models::KeypadPanel panel_;
  models::DutyWaveLink link_{false};
};
