/*
 * Turns serial words into a drawn row of digits. Each step lets the receiver sample the pins,
 * which may queue a word, then pops one record into the driver core and copies the core's segment
 * bytes into the digits. Drawing works on a copy of those digits taken through the same shown_
 * state. Initialize has to run before Setup, which binds the pins on the component stored there.
 */
#include "models/LED/Max7219DigitRow/max7219_digit_row.h"

#include "models/common/model_exports.h"
#include "models/common/model_text.h"

namespace {

constexpr INT kColourProperty = 100;  // body fill, lit fill, lit pen, dark fill, dark pen
constexpr INT kDotStyleProperty = 105;
constexpr double kDigitPitch = 73.1;

}  // namespace

// Starts dirty, so the all-lit start state counts as a change before a record arrives.
CMax7219DigitRow::CMax7219DigitRow() { shown_.dirty = 1; }

CDSIMMODEL* CMax7219DigitRow::GetSelf() noexcept { return this; }

ICOMPONENT* CMax7219DigitRow::GetComponent() noexcept { return component_; }

INT CMax7219DigitRow::GetInterval(INT) noexcept { return -1; }

BOOL CMax7219DigitRow::IntervalProcess(INT) noexcept { return 0; }

BOOL CMax7219DigitRow::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  core_.reference = models::ReferenceText(component_);
  colours_ = models::ReadDisplayColours(component_, kColourProperty);
  const int32_t dot_style = models::ReadDotStyle(component_, kDotStyleProperty);
  for (int n = 0; n < kDigits; ++n) {
    models::CSegDigitElement& digit = digits_[n];
    digit.component = component_;
    digit.colours = colours_;
    digit.dot_style = dot_style;
    // The driver's bytes light a segment for every set bit.
    digit.polarity = 1;
    // Positions run left to right: digit 0 is unshifted and digit 7 sits at 7 x 73.1 = 511.7.
    digit.x_shift = kDigitPitch * n;
    digit.TakeStandardAnchors();
  }
  return TRUE;
}

BOOL CMax7219DigitRow::Setup(INT) noexcept {
  pins_.Bind(component_);
  return TRUE;
}

INT CMax7219DigitRow::StepProcess(INT, INT run_state) noexcept {
  // Sampling waits for a changed input, but the queue below is served on every step, so pre-set
  // rows advance without pin activity.
  if (component_->IsInputChanged()) receiver_.Sample(component_, pins_);
  return ApplyMax7219Record(component_, core_, shown_, run_state,
                            [this](const CMax7219Controller& core) {
                              // The callback is not told which register the record wrote, so it
                              // takes all eight positions again.
                              for (int n = 0; n < kDigits; ++n) {
                                digits_[n].SetStatusInGroupOrder(core.GetSegmentDataByDigit(n));
                              }
                            })
             ? 1
             : 0;
}

void CMax7219DigitRow::Reserved() noexcept {}

INT CMax7219DigitRow::Reserved2() noexcept { return 0; }

void* CMax7219DigitRow::Draw(void*, void*, void*) noexcept {
  // The copy lets the drawing calls below run outside the lock while a step may be changing
  // digits_.
  const auto digits = models::ReadShown(shown_, [this] { return digits_; });
  component_->BeginFrame();
  models::DrawBody(component_, colours_);
  for (const models::CSegDigitElement& digit : digits) digit.DrawSegments();
  return component_->EndFrame();
}

BOOL CMax7219DigitRow::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CMax7219DigitRow::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CMax7219DigitRow>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CMax7219DigitRow>(model); }
