/*
 * Turns fresh input samples into numbered lines on a panel. Initialize hands the component to
 * frame_ and reads the display and listing settings; Setup then binds the pins through
 * frame_.component, so it has to run second. StepProcess needs both, as it reads the pins through
 * bus_ and writes to the panel inside frame_. Drawing and refreshing are passed straight on to
 * frame_.
 */
#include "models/Interface/WideWordReader/wide_word_reader.h"

#include "models/common/model_exports.h"

namespace {

constexpr INT kFillProperty = 100;
constexpr INT kLineColourProperty = 101;
constexpr INT kDisplayProperty = 102;
constexpr INT kListEveryProperty = 103;

}  // namespace

CWideWordReader::CWideWordReader() = default;

CDSIMMODEL* CWideWordReader::GetSelf() noexcept { return this; }

ICOMPONENT* CWideWordReader::GetComponent() noexcept { return frame_.component; }

INT CWideWordReader::GetInterval(INT) noexcept { return -1; }

BOOL CWideWordReader::IntervalProcess(INT) noexcept { return 0; }

BOOL CWideWordReader::Initialize(ICOMPONENT* component, INT) noexcept {
  frame_.Initialize(component, {kFillProperty, kLineColourProperty, 0});
  base2_ = models::ReadBase2Switch(component, kDisplayProperty);
  component->GetPropertyBoolById(kListEveryProperty, &list_every_);
  return TRUE;
}

BOOL CWideWordReader::Setup(INT) noexcept {
  models::BindWideWordPort(frame_.component, data_, bus_);
  return TRUE;
}

// The pins' present levels, whatever the kind of their last sample.
INT CWideWordReader::StepProcess(INT, INT) noexcept {
  ICOMPONENT* component = frame_.component;
  UINT64 levels = 0;
  // The bus is read only if an input changed. With no change, or when the read fails, the step
  // ends with 0 before counter_ or last_value_ is touched.
  if (!component->IsInputChanged() || !component->ReadBus(&levels, &bus_.list())) return 0;
  const unsigned word = static_cast<unsigned>(levels & 0xFFFF);
  // A repeated value leaves before counter_ rises, so the line numbers stay consecutive. It still
  // returns 1, because samples were read.
  if (!list_every_ && word == last_value_) return 1;
  last_value_ = word;
  models::ComposeWordLine(frame_.panel, ++counter_, word, base2_);
  frame_.panel.ScrollLogPanel();
  return 1;
}

void CWideWordReader::Reserved() noexcept {}

INT CWideWordReader::Reserved2() noexcept { return 0; }

void* CWideWordReader::Draw(void*, void*, void*) noexcept { return frame_.Draw(); }

BOOL CWideWordReader::Refresh(INT) noexcept { return frame_.Refresh(*this); }

INT CWideWordReader::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CWideWordReader>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CWideWordReader>(model); }
