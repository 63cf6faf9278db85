/*
 * Turns a pin level into a buzzer's mark and a looping sound. StepProcess samples the pin, takes
 * one record and stores in sounding_ whether its level is the active one. Draw reads that state
 * through shown_, paints the matching mark and starts or stops the sound. Initialize has to come
 * first, as it sets the component that the other steps use.
 */
#include "models/Sound/BeeperSounder/beeper_sounder.h"

#include "models/common/model_colour.h"
#include "models/common/model_exports.h"
#include "models/common/model_pins.h"
#include "models/common/model_text.h"

namespace {

constexpr INT kBodyColourProperty = 100;
constexpr INT kMarkColourProperty = 101;
constexpr INT kSoundSwitchProperty = 102;
constexpr INT kSoundFileProperty = 103;
constexpr INT kActiveLevelProperty = 104;
constexpr INT kTickInterval = 10;
constexpr INT kBodyGroup = 1;
constexpr INT kSilentGroup = 2;
constexpr INT kSoundingGroup = 3;
constexpr INT kMarkPenWidth = 2;

}  // namespace

CBeeperSounder::~CBeeperSounder() {
  // component_ is null until Initialize has run, so a model deleted before that has no sound to
  // stop.
  if (component_ != nullptr) component_->StopSound();
}

CDSIMMODEL* CBeeperSounder::GetSelf() noexcept { return this; }

ICOMPONENT* CBeeperSounder::GetComponent() noexcept { return component_; }

INT CBeeperSounder::GetInterval(INT) noexcept { return kTickInterval; }

BOOL CBeeperSounder::IntervalProcess(INT) noexcept { return 0; }

BOOL CBeeperSounder::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  INT colour = 0;
  body_fill_ = models::FillOf(models::ReadColour(component_, kBodyColourProperty, &colour));
  mark_pen_ =
      PENDATA{0, kMarkPenWidth, models::ReadColour(component_, kMarkColourProperty, &colour)};
  component_->GetPropertyBoolById(kSoundSwitchProperty, &sound_on_);
  // Stored as a number because StepProcess compares it directly with bit 0 of a record.
  active_high_ = models::PropertyIsWord(component_, kActiveLevelProperty, "高");
  return TRUE;
}

BOOL CBeeperSounder::Setup(INT) noexcept {
  models::BindPinsByNumber(component_, &pin_, 1);
  return TRUE;
}

INT CBeeperSounder::StepProcess(INT, INT) noexcept {
  PRODATA record = {};
  // Without a record the step ends here and sounding_ keeps its last value.
  if (!models::SamplePinAndPop(component_, sampled_, &pin_, &record)) return 0;
  // The comparison needs active_high_ to be 0 or 1. With active_high_ 0, a record of 0 sounds and
  // 1 is silent; with 1, a record of 3 sounds, since 3 & 1 is 1, and 2 is silent.
  models::ChangeShown(shown_, [&] { sounding_ = (record.lldata & 1) == active_high_; });
  return 1;
}

void CBeeperSounder::Reserved() noexcept {}

INT CBeeperSounder::Reserved2() noexcept { return 0; }

// The sound is started and stopped here, on the display thread, once per
// drawn change.
void* CBeeperSounder::Draw(void*, void*, void*) noexcept {
  // One reading decides both the mark and the sound, so the two agree within a frame even if a
  // step changes sounding_ meanwhile.
  const bool sounding = models::ReadShown(shown_, [this] { return sounding_ != 0; });
  component_->BeginFrame();
  const POINT2D body = component_->GetGroupPosition(kBodyGroup);
  component_->DrawGroup(kBodyGroup, NULL, &body_fill_, NULL, body.x, body.y);
  if (sounding) {
    const POINT2D mark = component_->GetGroupPosition(kSoundingGroup);
    component_->DrawGroup(kSoundingGroup, &mark_pen_, NULL, NULL, mark.x + 4.5, mark.y + 16.3);
    // The sound switch gates the playing alone: with it off, the sounding mark is still drawn.
    if (sound_on_) component_->PlayLoopById(kSoundFileProperty);
  } else {
    const POINT2D mark = component_->GetGroupPosition(kSilentGroup);
    component_->DrawGroup(kSilentGroup, &mark_pen_, NULL, NULL, mark.x + 24.5, mark.y + 25.3);
    // Runs whatever sound_on_ says.
    component_->StopSound();
  }
  return component_->EndFrame();
}

BOOL CBeeperSounder::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CBeeperSounder::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CBeeperSounder>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CBeeperSounder>(model); }
