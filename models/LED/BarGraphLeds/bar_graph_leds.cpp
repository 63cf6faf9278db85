/*
 * Shows a 4-bit pin value as a column of fifteen bars. Setup ties the pins to a bus, each step
 * samples it and takes at most one record, and Draw compares the stored value with each bar's
 * number. The value passes from step to drawing through the shown state, which also tells Refresh
 * about changes.
 */
#include "models/LED/BarGraphLeds/bar_graph_leds.h"

#include "models/common/model_colour.h"
#include "models/common/model_exports.h"
#include "models/common/model_pins.h"

namespace {

constexpr INT kBodyProperty = 100;  // then lit fill, lit pen, dark fill, dark pen
constexpr INT kInvertProperty = 105;
constexpr INT kBodyGroup = 1;
constexpr INT kBarGroup = 2;
constexpr int kBars = 15;
constexpr int32_t kValueMask = 0xF;

}  // namespace

CBarGraphLeds::CBarGraphLeds() { ListInit(&bus_); }

CBarGraphLeds::~CBarGraphLeds() { ListFree(&bus_); }

CDSIMMODEL* CBarGraphLeds::GetSelf() noexcept { return this; }

ICOMPONENT* CBarGraphLeds::GetComponent() noexcept { return component_; }

// A period is asked for, but the interval brings no work.
INT CBarGraphLeds::GetInterval(INT) noexcept { return 10; }

BOOL CBarGraphLeds::IntervalProcess(INT) noexcept { return 0; }

BOOL CBarGraphLeds::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  INT colour = 0;
  body_fill_ = models::FillOf(models::ReadColour(component_, kBodyProperty, &colour));
  lit_fill_ = models::FillOf(models::ReadColour(component_, kBodyProperty + 1, &colour));
  lit_pen_ = models::PenOf(models::ReadColour(component_, kBodyProperty + 2, &colour));
  dark_fill_ = models::FillOf(models::ReadColour(component_, kBodyProperty + 3, &colour));
  dark_pen_ = models::PenOf(models::ReadColour(component_, kBodyProperty + 4, &colour));
  // Read once here, so the inversion choice holds until the next Initialize.
  component_->GetPropertyBoolById(kInvertProperty, &invert_);
  return TRUE;
}

BOOL CBarGraphLeds::Setup(INT) noexcept {
  models::BindPinsByNumber(component_, pins_, 4);
  models::AppendToBus(component_, &bus_, pins_, 4);
  return TRUE;
}

INT CBarGraphLeds::StepProcess(INT, INT) noexcept {
  PRODATA record = {};
  // Without a record to take, the step reports 0 and the bars keep their last value.
  if (!models::SampleBusAndPop(component_, sampled_, &bus_, kValueMask, &record)) return 0;
  models::ChangeShown(shown_, [&] {
    // The mask is applied again because a queued record need not come from the pins; it keeps the
    // value in 0 to 15.
    value_ = static_cast<int32_t>(record.lldata & kValueMask);
    // Flipping all four bits equals 15 minus the value: 3 becomes 12.
    if (invert_) value_ ^= kValueMask;
  });
  return 1;
}

void CBarGraphLeds::Reserved() noexcept {}

INT CBarGraphLeds::Reserved2() noexcept { return 0; }

void* CBarGraphLeds::Draw(void*, void*, void*) noexcept {
  // One copy serves the whole loop, so a step cannot change the height halfway through a drawing.
  const int32_t value = models::ReadShown(shown_, [this] { return value_; });
  component_->BeginFrame();
  const POINT2D body = component_->GetGroupPosition(kBodyGroup);
  component_->DrawGroup(kBodyGroup, NULL, &body_fill_, NULL, body.x, body.y);
  // Must be set before the loop, which multiplies by it; the member starts at 0.
  bar_pitch_ = 15.0;
  const POINT2D bars = component_->GetGroupPosition(kBarGroup);
  // Bar 1 is the lowest, bar 15 the highest.
  for (int bar = 1; bar <= kBars; ++bar) {
    // Value 0 lights no bar and 15 lights them all; value 4 lights bars 1 to 4.
    const bool lit = value >= bar;
    // The vertical position grows downwards: bar 15 lies 10.05 below the group's y and bar 1 lies
    // 220.05 below it.
    component_->DrawGroup(kBarGroup, lit ? &lit_pen_ : &dark_pen_, lit ? &lit_fill_ : &dark_fill_,
                          &empty_text_, bars.x + 10.0,
                          bars.y - 4.95 + bar_pitch_ * (kBars + 1 - bar));
  }
  return component_->EndFrame();
}

BOOL CBarGraphLeds::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CBarGraphLeds::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CBarGraphLeds>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CBarGraphLeds>(model); }
