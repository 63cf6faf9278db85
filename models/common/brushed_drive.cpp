/*
 * Turns a rotor by a fixed number of degrees on each host tick while a sampled pin level says the
 * motor is on. Setup binds the pins, StepProcess takes queued records and sets the running and
 * direction flags, IntervalProcess advances the angle from them, and Draw paints a copy of that
 * angle. The angle is shared with drawing, so both sides reach it through the shown state's
 * helpers. The pin variant is fixed at compile time.
 */
#include "models/common/brushed_drive.h"

#include <string>

#include "models/common/model_pins.h"
#include "models/common/model_text.h"
#include "platform/format.h"

namespace {

// Property ids that differ between the variants.
struct BrushedProperties {
  INT direction;  // 0: the direction comes from the pin "DR"
  INT speed;
  INT active_level;
};
constexpr BrushedProperties kOnePinProperties = {103, 104, 105};
constexpr BrushedProperties kEnableAndDirectionProperties = {0, 105, 106};

constexpr INT kTickInterval = 10;
constexpr double kOnePinCentreY = -62.5;
constexpr double kTwoPinCentreY = -82.5;
constexpr double kAngleTextX = 10;
constexpr double kAngleTextY = 69;

// "00%d" below 10, "0%d" below 100, else "%d".
std::string AngleText(int32_t angle) {
  if (angle < 10) return platform::FormatC("00%d", angle);
  if (angle < 100) return platform::FormatC("0%d", angle);
  return platform::FormatC("%d", angle);
}

// A turn by `speed` degrees, as 0 .. 359: a negative or huge speed turns as
// far as the whole turns it stands for, and the angle stays in range.
int32_t TurnOfSpeed(int32_t speed) { return (speed % 360 + 360) % 360; }

}  // namespace

template <BrushedPins kPins>
CDSIMMODEL* CBrushedDrive<kPins>::GetSelf() noexcept {
  return this;
}

template <BrushedPins kPins>
ICOMPONENT* CBrushedDrive<kPins>::GetComponent() noexcept {
  return component_;
}

template <BrushedPins kPins>
INT CBrushedDrive<kPins>::GetInterval(INT) noexcept {
  return kTickInterval;
}

template <BrushedPins kPins>
BOOL CBrushedDrive<kPins>::IntervalProcess(INT run_state) noexcept {
  if (!running_ || run_state == Paused) return 0;
  models::ChangeShown(shown_, [this] {
    if (clockwise_) {
      // Both terms are at most 359, so one remainder is enough: 350 + 20 gives 10.
      angle_ = (angle_ + speed_) % 360;
    } else {
      int32_t d = angle_ - speed_;
      // The difference is never below -359, so adding one turn is enough: 10 - 20 gives -10, then
      // 350.
      if (d < 0) d += 360;
      angle_ = d % 360;
    }
  });
  return 0;
}

template <BrushedPins kPins>
BOOL CBrushedDrive<kPins>::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  constexpr BrushedProperties ids =
      kHasDirectionPin ? kEnableAndDirectionProperties : kOnePinProperties;
  dial_.ReadColours(component_, kHasDirectionPin);
  dial_.centre_y = kHasDirectionPin ? kTwoPinCentreY : kOnePinCentreY;
  INT speed = 1;
  component_->GetPropertyDecimalById(ids.speed, &speed);
  // IntervalProcess relies on this range; a property of -90 is kept as 270.
  speed_ = TurnOfSpeed(speed);
  active_high_ = models::PropertyIsWord(component_, ids.active_level, "高");
  // With a "DR" pin the direction arrives in each record instead, so the placeholder id 0 is never
  // read.
  if constexpr (!kHasDirectionPin) {
    clockwise_ = !models::PropertyIsWord(component_, ids.direction, "逆时针");
  }
  return TRUE;
}

template <BrushedPins kPins>
BOOL CBrushedDrive<kPins>::Setup(INT) noexcept {
  if constexpr (kHasDirectionPin) {
    // The order fixes the record bits that StepProcess decodes: "EN" is bit 0 and "DR" bit 1.
    models::BindPinsByName(component_, pins_, {"EN", "DR"});
    models::AppendToBus(component_, &bus_.list(), pins_, kPinCount);
  } else {
    models::BindPinsByNumber(component_, pins_, kPinCount);
  }
  return TRUE;
}

template <BrushedPins kPins>
INT CBrushedDrive<kPins>::StepProcess(INT, INT) noexcept {
  PRODATA record = {};
  if constexpr (kHasDirectionPin) {
    // Without a record the running and direction flags keep their last values.
    if (!models::SampleBusAndPop(component_, sampled_, &bus_.list(), 3, &record)) return 0;
    clockwise_ = (record.lldata >> 1) & 1;
  } else {
    if (!models::SamplePinAndPop(component_, sampled_, &pins_[0], &record)) return 0;
  }
  // Bit 0 is the enable level in both variants; with active_high_ 0, a low pin compares equal and
  // the motor runs.
  running_ = (record.lldata & 1) == active_high_;
  models::MarkDirty(shown_);
  return 1;
}

template <BrushedPins kPins>
void CBrushedDrive<kPins>::Reserved() noexcept {}

template <BrushedPins kPins>
INT CBrushedDrive<kPins>::Reserved2() noexcept {
  return 0;
}

template <BrushedPins kPins>
void* CBrushedDrive<kPins>::Draw(void*, void*, void*) noexcept {
  // The angle is copied first, so the drawing calls below work on one consistent value.
  const int32_t angle = models::ReadShown(shown_, [this] { return angle_; });
  component_->BeginFrame();
  dial_.DrawRotor(component_, angle);
  if constexpr (kHasDirectionPin) {
    dial_.DrawAngle(component_, AngleText(angle), kAngleTextX, kAngleTextY);
  }
  return component_->EndFrame();
}

template <BrushedPins kPins>
BOOL CBrushedDrive<kPins>::Refresh(INT) noexcept {
  return models::RefreshShown(*this, shown_);
}

template <BrushedPins kPins>
INT CBrushedDrive<kPins>::OnInput(INT, const double*, INT) noexcept {
  return 0;
}

// The member templates are defined in this source, so both variants are instantiated here for
// other sources to link against.
template class CBrushedDrive<BrushedPins::kOnePin>;
template class CBrushedDrive<BrushedPins::kEnableAndDirection>;
