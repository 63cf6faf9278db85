/*
 * Sends each pre-set record to a synthesis chip as one serial word. Initialize hands frame_ and
 * the component to loader_, Setup binds the three pins on that component, and each step then
 * passes at most one record to loader_, which does the shifting. frame_ is shared by both sides:
 * the loader works on it, and Draw and Refresh show it.
 */
#include "models/Interface/DdsWordLoader/dds_word_loader.h"

#include "models/common/model_exports.h"
#include "models/common/model_pins.h"
#include "models/common/model_step.h"

CDdsWordLoader::CDdsWordLoader() = default;

CDSIMMODEL* CDdsWordLoader::GetSelf() noexcept { return this; }

ICOMPONENT* CDdsWordLoader::GetComponent() noexcept { return frame_.component; }

INT CDdsWordLoader::GetInterval(INT) noexcept { return -1; }

BOOL CDdsWordLoader::IntervalProcess(INT) noexcept { return 0; }

BOOL CDdsWordLoader::Initialize(ICOMPONENT* component, INT) noexcept {
  loader_.Initialize(frame_, component);
  return TRUE;
}

BOOL CDdsWordLoader::Setup(INT) noexcept {
  ICOMPONENT* component = frame_.component;
  models::BindPinsByName(component, &fq_ud_, {"FQ_UD"});
  models::BindPinsByName(component, &w_clk_, {"W_CLK"});
  models::BindPinsByName(component, &data_, {"DATA"});
  return TRUE;
}

INT CDdsWordLoader::StepProcess(INT, INT) noexcept {
  PRODATA record = {};
  // With no record left the step drives nothing and returns 0.
  if (!models::PopRecord(frame_.component, &record)) return 0;
  // The pins go in as clock, data, then update pulse, an order that differs from the one in Setup.
  loader_.Load(frame_, w_clk_, data_, fq_ud_, record, models::BitOrder::kLsbFirst);
  return 1;
}

void CDdsWordLoader::Reserved() noexcept {}

INT CDdsWordLoader::Reserved2() noexcept { return 0; }

void* CDdsWordLoader::Draw(void*, void*, void*) noexcept { return frame_.Draw(); }

BOOL CDdsWordLoader::Refresh(INT) noexcept { return frame_.Refresh(*this); }

INT CDdsWordLoader::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CDdsWordLoader>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CDdsWordLoader>(model); }
