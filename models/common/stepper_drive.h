// StepperDriveA and StepperDriveB: a stepper motor on four coils "A" to "D"
// (A) or three coils "A" to "C" (B), the core of both, parameterised by the
// number of coils. Each new coil pattern sampled on the
// coils (kind-4 samples of every coil) is queued as a data record; each step
// takes one pattern of the queue, pre-set rows included, and classifies the
// change from the previous pattern in the motor's half-step cycle: one or
// two places on turns the rotor by one or two step angles clockwise (the
// angle increasing), one or two places back turns it counter-clockwise, any
// other change turns nothing. Every pattern taken is logged with the
// direction. The rotor is drawn as two markers and its angle as text.
//
// Not modelled: torque, inertia, missed steps and micro-stepping; the model
// drives no pin and fills no pane table.
#pragma once

#include <cstdint>
#include <string>

#include "models/common/model_step.h"
#include "models/common/pin_bus.h"
#include "models/common/rotor_dial.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

template <int kCoils>
class CStepperDrive : public CDSIMMODEL {
 public:
  CStepperDrive() = default;
  CStepperDrive(const CStepperDrive&) = delete;
  CStepperDrive& operator=(const CStepperDrive&) = delete;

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
  // Sets the direction and double-step flags from the change from the
  // previous pattern to the new one, and turns the rotor when it was a step.
  void ClassifyStep();
  void TurnRotor();

  ICOMPONENT* component_ = nullptr;
  PINSTATE coils_[kCoils] = {};
  models::PinBus coil_bus_;
  std::string reference_;
  models::SampledValue sampled_;
  int32_t previous_pattern_ = 1;
  int32_t new_pattern_ = 1;
  // 1: clockwise, the angle increasing.
  int32_t clockwise_ = 1;
  int32_t double_step_ = 1;
  double step_angle_ = 0.9;
  models::RotorDial dial_;
  // Guarded by shown_: degrees, 0 <= angle < 360.
  double angle_ = 0;
  // The dirty flag starts 0: the rotor is first drawn after the first
  // pattern taken.
  models::ShownState shown_;
};
