/*
 * Queues the level of one pin and shows it as a lit or dark LED. StepProcess samples the pin,
 * takes one record from the queue and sets lit_ under shown_; Draw reads that flag back under the
 * same shown_ and adds the text over the body when it is set. Initialize has to run first, because
 * it stores the component that the other steps work on.
 */
#include "models/LED/SoloIndicator/solo_indicator.h"

#include "models/common/model_colour.h"
#include "models/common/model_exports.h"
#include "models/common/model_pins.h"
#include "models/common/model_text.h"

namespace {

constexpr INT kBodyProperty = 100;
constexpr INT kTextColourProperty = 101;
constexpr INT kTextProperty = 102;
constexpr INT kActiveLevelProperty = 103;
constexpr INT kBodyGroup = 1;
constexpr INT kLightGroup = 2;
constexpr INT kGreen = 0x00F600;

}  // namespace

CSoloIndicator::CSoloIndicator() { shown_.dirty = 1; }

CDSIMMODEL* CSoloIndicator::GetSelf() noexcept { return this; }

ICOMPONENT* CSoloIndicator::GetComponent() noexcept { return component_; }

INT CSoloIndicator::GetInterval(INT) noexcept { return -1; }

BOOL CSoloIndicator::IntervalProcess(INT) noexcept { return 0; }

BOOL CSoloIndicator::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  INT body_colour = 0;
  body_fill_ = models::FillOf(models::ReadColour(component_, kBodyProperty, &body_colour));
  INT text_colour = kGreen;
  lit_text_.color = models::ReadColour(component_, kTextColourProperty, &text_colour);
  lit_text_.text = component_->GetPropertyStringById(kTextProperty);
  active_high_ = models::PropertyIsWord(component_, kActiveLevelProperty, "高");
  return TRUE;
}

BOOL CSoloIndicator::Setup(INT) noexcept {
  models::BindPinsByName(component_, &pin_, {"LED"});
  return TRUE;
}

INT CSoloIndicator::StepProcess(INT, INT) noexcept {
  PRODATA record = {};
  // Without a record lit_ keeps its last value and the step reports 0.
  if (!models::SamplePinAndPop(component_, sampled_, &pin_, &record)) return 0;
  // The comparison needs active_high_ to be exactly 0 or 1. With bit 0 at 0 and active_high_ at 0
  // the two are equal and the LED lights; with active_high_ at 1 the same record leaves it dark.
  models::ChangeShown(shown_, [&] { lit_ = (record.lldata & 1) == active_high_; });
  return 1;
}

void CSoloIndicator::Reserved() noexcept {}

INT CSoloIndicator::Reserved2() noexcept { return 0; }

void* CSoloIndicator::Draw(void*, void*, void*) noexcept {
  // The flag is copied out before the frame begins, so a step that changes it meanwhile cannot
  // split one drawing between two states.
  const bool lit = models::ReadShown(shown_, [this] { return lit_ != 0; });
  component_->BeginFrame();
  POINT2D anchor = component_->GetGroupPosition(kBodyGroup);
  anchor.x += 70.0;
  anchor.y += 10.0;
  component_->DrawGroup(kBodyGroup, NULL, &body_fill_, NULL, anchor.x, anchor.y);
  if (lit) {
    // The text is placed from the shifted body anchor: 70 - 24 and 10 - 5 put it 46 and 5 from the
    // group's own position. Moving the anchor moves body and text together.
    component_->DrawGroup(kLightGroup, NULL, NULL, &lit_text_, anchor.x - 24.0, anchor.y - 5.0);
  }
  return component_->EndFrame();
}

BOOL CSoloIndicator::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CSoloIndicator::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CSoloIndicator>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CSoloIndicator>(model); }
