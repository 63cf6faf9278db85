/*
 * Shows one pin as a lamp in either of two fill colours. Initialize reads the colours, the
 * position and the active level; each step samples the pin and takes at most one record, from
 * which it decides whether the lamp is lit. Draw reads that result through the shown state and
 * picks the fill.
 */
#include "models/LED/LAMP/lamp.h"

#include "models/common/model_colour.h"
#include "models/common/model_exports.h"
#include "models/common/model_pins.h"
#include "models/common/model_text.h"

namespace {

constexpr INT kLitColourProperty = 100;
constexpr INT kDarkColourProperty = 101;
constexpr INT kActiveLevelProperty = 102;
constexpr INT kLampGroup = 1;
// Colours hold red in the low byte, so this is pure red.
constexpr INT kRed = 0x0000FF;
constexpr INT kBlack = 0x000000;

}  // namespace

// Marked as changed at once, so the unlit lamp can be drawn before any record arrives.
CLamp::CLamp() { shown_.dirty = 1; }

CDSIMMODEL* CLamp::GetSelf() noexcept { return this; }

ICOMPONENT* CLamp::GetComponent() noexcept { return component_; }

INT CLamp::GetInterval(INT) noexcept { return -1; }

BOOL CLamp::IntervalProcess(INT) noexcept { return 0; }

BOOL CLamp::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  anchor_ = component_->GetGroupPosition(kLampGroup);
  INT lit_colour = kRed;
  lit_fill_ = models::FillOf(models::ReadColour(component_, kLitColourProperty, &lit_colour));
  INT dark_colour = kBlack;
  dark_fill_ = models::FillOf(models::ReadColour(component_, kDarkColourProperty, &dark_colour));
  // True only for the word meaning "high"; another setting makes the lamp active low.
  active_high_ = models::PropertyIsWord(component_, kActiveLevelProperty, "高");
  return TRUE;
}

BOOL CLamp::Setup(INT) noexcept {
  models::BindPinsByNumber(component_, &pin_, 1);
  return TRUE;
}

INT CLamp::StepProcess(INT, INT) noexcept {
  PRODATA record = {};
  if (!models::SamplePinAndPop(component_, sampled_, &pin_, &record)) return 0;
  // Lit when the level equals the active level: a low pin gives 0, which lights an active-low lamp
  // and leaves an active-high one dark.
  models::ChangeShown(shown_, [&] { lit_ = (record.lldata & 1) == active_high_; });
  return 1;
}

void CLamp::Reserved() noexcept {}

INT CLamp::Reserved2() noexcept { return 0; }

void* CLamp::Draw(void*, void*, void*) noexcept {
  const bool lit = models::ReadShown(shown_, [this] { return lit_ != 0; });
  component_->BeginFrame();
  component_->DrawGroup(kLampGroup, NULL, lit ? &lit_fill_ : &dark_fill_, NULL, anchor_.x,
                        anchor_.y);
  return component_->EndFrame();
}

BOOL CLamp::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CLamp::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CLamp>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CLamp>(model); }
