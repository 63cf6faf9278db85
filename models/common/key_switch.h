// The core of the keys and switches with one control on pin "1", one
// instance per library, parameterised by its variant: the push keys PushKeyB
// and PushKeyA drive the pin to its active level while pressed; the switches
// SlideSwitchC, SlideSwitchA and SlideSwitchB toggle it on each press; the
// PulseButton sends a train of pulses on each press. Each is worked with the
// left mouse button on the symbol or with one keyboard key, drives the pin
// on the remote module directly from OnInput and shows its state; none takes
// pre-set data or writes a log.
//
// Not modelled: contact bounce.
#pragma once

#include <cstdint>

#include "models/common/key_control.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

enum class KeyBehaviour { kMomentary, kToggle, kPulse };

// What tells the libraries apart: how the control works, how it is drawn,
// and the ids of its properties (0: none).
struct KeySwitchVariant {
  KeyBehaviour behaviour;
  models::KeyFaceStyle face;
  INT first_colour;
  INT active_level;
  INT shortcut;
};

inline constexpr KeySwitchVariant kPushKeyB = {KeyBehaviour::kMomentary,
                                               models::KeyFaceStyle::kPlate, 100, 103, 104};
inline constexpr KeySwitchVariant kPushKeyA = {KeyBehaviour::kMomentary,
                                               models::KeyFaceStyle::kTwoLayer, 100, 103, 104};
inline constexpr KeySwitchVariant kSlideSwitchC = {KeyBehaviour::kToggle,
                                                   models::KeyFaceStyle::kPlate, 100, 103, 104};
inline constexpr KeySwitchVariant kSlideSwitchA = {KeyBehaviour::kToggle,
                                                   models::KeyFaceStyle::kTwoLayer, 100, 103, 104};
inline constexpr KeySwitchVariant kSlideSwitchB = {
    KeyBehaviour::kToggle, models::KeyFaceStyle::kShownWhileOn, 0, 100, 101};
inline constexpr KeySwitchVariant kPulseButton = {KeyBehaviour::kPulse,
                                                  models::KeyFaceStyle::kPlate, 100, 0, 106};

template <KeySwitchVariant kVariant>
class CKeySwitch : public CDSIMMODEL {
 public:
  CKeySwitch();
  CKeySwitch(const CKeySwitch&) = delete;
  CKeySwitch& operator=(const CKeySwitch&) = delete;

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
  void PushButtonInput(INT code, const double* point, INT flags);
  void ToggleInput(INT code, const double* point, INT flags);
  // N pulses from the idle level to the active level and back, each level
  // held for the delay; the pin is left at the idle level.
  void SendPulseTrain();

  ICOMPONENT* component_ = nullptr;
  models::KeyPin pin_;
  BYTE shortcut_ = 0;
  models::KeyFace face_;
  // The pulse button's pulse count (1 .. 1000) and delay (16 bits); its
  // polarity is the pin's active level ("正脉冲": pulses go high).
  int32_t pulse_count_ = 1;
  int32_t pulse_delay_ = 0;
  // Guarded by shown_: pressed, or switched on. Written by OnInput only, under
  // the host's simulation lock, which reads it without shown_.
  int32_t on_ = 0;
  // The dirty flag starts 1: the control is shown from the first refresh.
  models::ShownState shown_;
};
