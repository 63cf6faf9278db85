// BrushedDriveA and BrushedDriveB: a DC motor whose rotor turns at a fixed
// speed while it is powered, the core of both, parameterised by the pins.
// B has an enable pin "EN" and a
// direction pin "DR" (high: clockwise, the angle increasing); A has one pin
// "1" and its direction from property 103. Each new level sampled on the pins
// (any sample kind) is queued as a data record; each step takes one record of
// the queue, pre-set rows included: the motor runs while the enable bit is at
// its active level (low, or high when the level property is "高"). Each
// interval tick of a running motor turns the rotor by the speed in degrees;
// a pause keeps the angle. The rotor is drawn as two markers, and B shows
// its angle as text.
//
// Not modelled: acceleration, load and current; the model drives no pin and
// writes no log lines or pane tables.
#pragma once

#include <cstdint>

#include "models/common/model_step.h"
#include "models/common/pin_bus.h"
#include "models/common/rotor_dial.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

enum class BrushedPins { kOnePin, kEnableAndDirection };

template <BrushedPins kPins>
class CBrushedDrive : public CDSIMMODEL {
 public:
  CBrushedDrive() = default;
  CBrushedDrive(const CBrushedDrive&) = delete;
  CBrushedDrive& operator=(const CBrushedDrive&) = delete;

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
  static constexpr bool kHasDirectionPin = kPins == BrushedPins::kEnableAndDirection;
  static constexpr int kPinCount = kHasDirectionPin ? 2 : 1;

  ICOMPONENT* component_ = nullptr;
  // "EN", "DR" (B) or "1" (A).
  PINSTATE pins_[kPinCount] = {};
  models::PinBus bus_;
  models::SampledValue sampled_;
  // Written by StepProcess and read by IntervalProcess, both under the
  // host's simulation lock.
  int32_t running_ = 0;
  // 1: clockwise, the angle increasing.
  int32_t clockwise_ = 1;
  // Degrees a tick, 0 .. 359.
  int32_t speed_ = 1;
  int32_t active_high_ = 0;
  models::RotorDial dial_;
  // Guarded by shown_: whole degrees, 0 .. 359.
  int32_t angle_ = 0;
  // The dirty flag starts 0: the first record or turning tick draws.
  models::ShownState shown_;
};
