/*
 * Turns coil patterns into rotor movement. StepProcess queues a changed sample, then takes the
 * oldest record, which may be an earlier one; ClassifyStep compares its pattern with the previous
 * one and TurnRotor moves the angle. Draw shows a copy of that angle, taken under the lock of
 * shown_. Initialize and Setup must run first, since they supply the component, the step angle and
 * the coil bus.
 */
#include "models/common/model_log.h"
#include "models/common/stepper_drive.h"

#include <array>
#include <span>

#include "models/common/model_pins.h"
#include "models/common/model_text.h"
#include "platform/format.h"

namespace {

constexpr INT kStepAngleProperty = 105;
constexpr UINT64 kPatternMask = 0xF;
// Where the markers' circle lies, and the angle text from group 4.
constexpr double kMarkerCentreY = -82.5;
constexpr double kAngleTextX = 0;
constexpr double kAngleTextY = 70;

// The half-step cycles, A = bit 0: A, AB, B, BC, C, CD, D, DA and A, AB, B,
// BC, C, CA.
constexpr std::array<int32_t, 8> kFourCoilCycle = {1, 3, 2, 6, 4, 12, 8, 9};
constexpr std::array<int32_t, 6> kThreeCoilCycle = {1, 3, 2, 6, 4, 5};

// A count other than 4 would get the three-coil cycle; only 4 and 3 are instantiated at the end.
template <int kCoils>
constexpr std::span<const int32_t> Cycle() {
  if constexpr (kCoils == 4) {
    return kFourCoilCycle;
  } else {
    return kThreeCoilCycle;
  }
}

// The place of `pattern` in the cycle; -1 when it is not in it.
int IndexInCycle(std::span<const int32_t> cycle, int32_t pattern) {
  for (size_t i = 0; i < cycle.size(); ++i) {
    if (cycle[i] == pattern) return static_cast<int>(i);
  }
  return -1;
}

// The step angles the motor takes, as the single-precision values they are
// stored in: 200 steps of 1.8 come to 359.99999046325684 degrees, not 360.
struct StepAngle {
  const char* word;
  float degrees;
};
constexpr StepAngle kStepAngles[] = {
    {"1.8", 1.8f}, {"3.6", 3.6f}, {"5.625", 5.625f}, {"7.2", 7.2f}};

// "00%3.3f" below 10, "0%3.3f" below 100, else "%3.3f".
std::string AngleText(double angle) {
  // The zeros are literal because the width 3 is already exceeded by three decimals: 7.2 gives
  // "007.200" and 45 gives "045.000".
  if (angle < 10) return platform::FormatC("00%3.3f", angle);
  if (angle < 100) return platform::FormatC("0%3.3f", angle);
  return platform::FormatC("%3.3f", angle);
}

}  // namespace

template <int kCoils>
CDSIMMODEL* CStepperDrive<kCoils>::GetSelf() noexcept {
  return this;
}

template <int kCoils>
ICOMPONENT* CStepperDrive<kCoils>::GetComponent() noexcept {
  return component_;
}

template <int kCoils>
INT CStepperDrive<kCoils>::GetInterval(INT) noexcept {
  return -1;
}

template <int kCoils>
BOOL CStepperDrive<kCoils>::IntervalProcess(INT) noexcept {
  return 0;
}

template <int kCoils>
BOOL CStepperDrive<kCoils>::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  dial_.ReadColours(component_, true);
  dial_.centre_y = kMarkerCentreY;
  // When the property matches none of the words, step_angle_ keeps its default of 0.9.
  for (const StepAngle& angle : kStepAngles) {
    if (models::PropertyIsWord(component_, kStepAngleProperty, angle.word)) {
      step_angle_ = angle.degrees;
      break;
    }
  }
  return TRUE;
}

template <int kCoils>
BOOL CStepperDrive<kCoils>::Setup(INT) noexcept {
  if constexpr (kCoils == 4) {
    models::BindPinsByName(component_, coils_, {"A", "B", "C", "D"});
  } else {
    models::BindPinsByName(component_, coils_, {"A", "B", "C"});
  }
  // The coils join the bus in array order, A first; the cycle tables rely on A being bit 0.
  models::AppendToBus(component_, &coil_bus_.list(), coils_, kCoils);
  reference_ = models::ReferenceText(component_);
  return TRUE;
}

template <int kCoils>
INT CStepperDrive<kCoils>::StepProcess(INT, INT) noexcept {
  UINT64 bits = 0;
  // A sample is queued only when an input changed and the bus could be read; otherwise the step
  // goes on with whatever the queue already holds.
  if (component_->IsInputChanged() && component_->ReadBusKind4(&bits, &coil_bus_.list())) {
    models::QueueIfChanged(component_, sampled_, static_cast<INT64>(bits & kPatternMask));
  }
  PRODATA record = {};
  if (!models::PopRecord(component_, &record)) return 0;
  // The previous pattern moves on even if it is not in the cycle. In the sequence 1, 0, 3 neither
  // change turns the rotor, because each has 0 at one end.
  previous_pattern_ = new_pattern_;
  new_pattern_ = static_cast<int32_t>(record.lldata & kPatternMask);
  ClassifyStep();
  const std::string line =
      platform::FormatC("【%s】【%XH】%s", reference_.c_str(), static_cast<unsigned>(new_pattern_),
                        clockwise_ ? "顺时针旋转" : "逆时针旋转");
  models::AddInfoThenRunLog(component_, line);
  // Marks the display even when nothing turned, so the first pattern taken gets the rotor drawn
  // whatever it is.
  models::MarkDirty(shown_);
  return 1;
}

// The change d = (i(new) - i(previous)) mod n in the cycle of n patterns: 1
// and 2 are one and two places clockwise, n - 1 and n - 2 counter-clockwise.
template <int kCoils>
void CStepperDrive<kCoils>::ClassifyStep() {
  const std::span<const int32_t> cycle = Cycle<kCoils>();
  const int n = static_cast<int>(cycle.size());
  const int from = IndexInCycle(cycle, previous_pattern_);
  const int to = IndexInCycle(cycle, new_pattern_);
  // A pattern outside the cycle, such as all coils off, leaves the direction as it was, and the
  // log line repeats the last one.
  if (from < 0 || to < 0) return;
  // Adding n brings a negative remainder back into 0 to n - 1. From pattern 9 (place 7) to pattern
  // 1 (place 0) of eight, -7 becomes 1, one place clockwise. The arithmetic must stay signed,
  // hence the int n.
  const int d = ((to - from) % n + n) % n;
  if (d == 1 || d == 2) {
    clockwise_ = 1;
  } else if (d == n - 1 || d == n - 2) {
    clockwise_ = 0;
  } else {
    // No change, or a jump too near half the cycle to have a direction: d of 0, 3, 4 or 5 with
    // eight patterns, 0 or 3 with six.
    return;
  }
  // Full-step driving 1, 2, 4, 8 moves two places each time, so a 1.8 step angle turns the rotor
  // by 3.6 degrees per pattern.
  double_step_ = d == 2 || d == n - 2;
  TurnRotor();
}

template <int kCoils>
void CStepperDrive<kCoils>::TurnRotor() {
  const double turn = double_step_ ? 2 * step_angle_ : step_angle_;
  models::ChangeShown(shown_, [&] {
    if (clockwise_) {
      angle_ += turn;
      // One correction is enough in either direction, since a turn is at most about 14.4 degrees
      // (twice 7.2).
      if (angle_ >= 360) angle_ -= 360;
    } else {
      angle_ -= turn;
      if (angle_ < 0) angle_ += 360;
    }
  });
}

template <int kCoils>
void CStepperDrive<kCoils>::Reserved() noexcept {}

template <int kCoils>
INT CStepperDrive<kCoils>::Reserved2() noexcept {
  return 0;
}

template <int kCoils>
void* CStepperDrive<kCoils>::Draw(void*, void*, void*) noexcept {
  const double angle = models::ReadShown(shown_, [this] { return angle_; });
  component_->BeginFrame();
  dial_.DrawRotor(component_, angle);
  dial_.DrawAngle(component_, AngleText(angle), kAngleTextX, kAngleTextY);
  return component_->EndFrame();
}

template <int kCoils>
BOOL CStepperDrive<kCoils>::Refresh(INT) noexcept {
  return models::RefreshShown(*this, shown_);
}

template <int kCoils>
INT CStepperDrive<kCoils>::OnInput(INT, const double*, INT) noexcept {
  return 0;
}

// The member definitions live in this source file, so another coil count needs its own
// instantiation here to link.
template class CStepperDrive<4>;
template class CStepperDrive<3>;
