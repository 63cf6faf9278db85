/*
 * Implements one model class for push keys, toggle switches and the pulse button, with the variant
 * choosing the behaviour at compile time. Initialize reads the face, shortcut and polarity, and
 * Setup binds the pin. After that all work happens in OnInput: it decides what the event means,
 * changes on_ through shown_ and drives the pin at once, while StepProcess does nothing. Draw only
 * reads on_ and passes it to the face.
 */
#include "models/common/key_switch.h"

#include <algorithm>

#include "models/common/model_text.h"

namespace {

constexpr INT kPolarityProperty = 103;
constexpr INT kPulseCountProperty = 104;
constexpr INT kPulseDelayProperty = 105;
constexpr INT kMaxPulses = 1000;

}  // namespace

// The member bodies are here and not in the header, so a new variant needs its own explicit
// instantiation at the end, or code that uses it will not link.
template <KeySwitchVariant kVariant>
CKeySwitch<kVariant>::CKeySwitch() {
  shown_.dirty = 1;
}

template <KeySwitchVariant kVariant>
CDSIMMODEL* CKeySwitch<kVariant>::GetSelf() noexcept {
  return this;
}

template <KeySwitchVariant kVariant>
ICOMPONENT* CKeySwitch<kVariant>::GetComponent() noexcept {
  return component_;
}

template <KeySwitchVariant kVariant>
INT CKeySwitch<kVariant>::GetInterval(INT) noexcept {
  return -1;
}

template <KeySwitchVariant kVariant>
BOOL CKeySwitch<kVariant>::IntervalProcess(INT) noexcept {
  return 0;
}

template <KeySwitchVariant kVariant>
BOOL CKeySwitch<kVariant>::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  face_.Read(component_, kVariant.face, kVariant.first_colour);
  shortcut_ = models::ReadShortcut(component_, kVariant.shortcut);
  // The pulse button takes its polarity from kPolarityProperty; its kVariant.active_level is 0 and
  // goes unused.
  if constexpr (kVariant.behaviour == KeyBehaviour::kPulse) {
    // A pulse goes to the pin's active level and back.
    pin_.active_high = models::PropertyIsWord(component_, kPolarityProperty, "正脉冲");
    INT count = 1;
    component_->GetPropertyDecimalById(kPulseCountProperty, &count);
    // A count of 0 or less becomes 1, and 5000 becomes 1000.
    pulse_count_ = std::clamp(count, 1, kMaxPulses);
    INT delay = 0;
    component_->GetPropertyDecimalById(kPulseDelayProperty, &delay);
    // Keeps the low 16 bits, so 70000 becomes 4464.
    pulse_delay_ = delay & 0xFFFF;
  } else {
    pin_.active_high = models::PropertyIsWord(component_, kVariant.active_level, "高");
  }
  return TRUE;
}

template <KeySwitchVariant kVariant>
BOOL CKeySwitch<kVariant>::Setup(INT) noexcept {
  pin_.Bind(component_);
  // The pin has to be bound first. The pulse button drives no level here; its pin is first driven
  // by a pulse train.
  if constexpr (kVariant.behaviour != KeyBehaviour::kPulse) pin_.DriveDefaultLevel(component_);
  return TRUE;
}

template <KeySwitchVariant kVariant>
INT CKeySwitch<kVariant>::StepProcess(INT, INT) noexcept {
  return 0;
}

template <KeySwitchVariant kVariant>
void CKeySwitch<kVariant>::Reserved() noexcept {}

template <KeySwitchVariant kVariant>
INT CKeySwitch<kVariant>::Reserved2() noexcept {
  return 0;
}

template <KeySwitchVariant kVariant>
void* CKeySwitch<kVariant>::Draw(void*, void*, void*) noexcept {
  const bool on = models::ReadShown(shown_, [this] { return on_ != 0; });
  return face_.Draw(component_, on);
}

template <KeySwitchVariant kVariant>
BOOL CKeySwitch<kVariant>::Refresh(INT) noexcept {
  return models::RefreshShown(*this, shown_);
}

template <KeySwitchVariant kVariant>
INT CKeySwitch<kVariant>::OnInput(INT code, const double* point, INT flags) noexcept {
  if constexpr (kVariant.behaviour == KeyBehaviour::kToggle) {
    ToggleInput(code, point, flags);
  } else {
    PushButtonInput(code, point, flags);
  }
  return 0;
}

template <KeySwitchVariant kVariant>
void CKeySwitch<kVariant>::PushButtonInput(INT code, const double* point, INT flags) {
  const models::KeyEvent event = models::PushButtonEvent(component_, shortcut_, code, point, flags);
  if (event.action == models::KeyAction::kNone) {
    // An event inside the symbol that changes nothing still asks for a redraw; one outside is
    // ignored.
    if (event.inside) models::MarkDirty(shown_);
    return;
  }
  // on_ is not checked first, so a release without an earlier press just sets the idle state
  // again, and each press event of a pulse button sends a whole train.
  const bool press = event.action == models::KeyAction::kPress;
  models::ChangeShown(shown_, [&] { on_ = press; });
  if constexpr (kVariant.behaviour == KeyBehaviour::kPulse) {
    // A release of the pulse button only changes the picture; it neither cuts short nor repeats
    // the train.
    if (press) SendPulseTrain();
  } else {
    pin_.Drive(component_, press);
  }
}

template <KeySwitchVariant kVariant>
void CKeySwitch<kVariant>::ToggleInput(INT code, const double* point, INT flags) {
  if (!models::IsToggleEvent(component_, shortcut_, code, point, flags)) return;
  // Worked out once, so the picture and the pin get the same state.
  const bool on = !on_;
  models::ChangeShown(shown_, [&] { on_ = on; });
  pin_.Drive(component_, on);
}

template <KeySwitchVariant kVariant>
void CKeySwitch<kVariant>::SendPulseTrain() {
  const auto hold = [this] {
    // With a delay of 0 nothing is queued and the levels follow each other directly.
    if (pulse_delay_ != 0) component_->QueueDelay(pulse_delay_);
  };
  // For 2 high-going pulses with a delay of 100 the pin goes low, high, low, high and, after the
  // loop, low, with a delay of 100 queued after each of the five levels.
  for (int32_t pulse = 0; pulse < pulse_count_; ++pulse) {
    pin_.Drive(component_, false);
    hold();
    pin_.Drive(component_, true);
    hold();
  }
  pin_.Drive(component_, false);
  hold();
}

// The library's own model class, named by the build: CPushKeyB, CPushKeyA,
// CSlideSwitchC, CSlideSwitchA, CSlideSwitchB or CPulseButton.

template class CKeySwitch<kPushKeyB>;
template class CKeySwitch<kPushKeyA>;
template class CKeySwitch<kSlideSwitchC>;
template class CKeySwitch<kSlideSwitchA>;
template class CKeySwitch<kSlideSwitchB>;
template class CKeySwitch<kPulseButton>;
