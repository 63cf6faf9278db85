#include "models/LED/SevenSegDigit/seven_seg_digit.h"

#include "models/common/dot_style.h"
#include "models/common/model_exports.h"
#include "models/common/model_pins.h"

namespace {

constexpr INT kColourProperty = 100;  // body fill, lit fill, lit pen, dark fill, dark pen
constexpr INT kPolarityProperty = 105;
constexpr INT kDotStyleProperty = 106;
constexpr double kDigitShift = 13.2;
constexpr UINT64 kByteMask = 0xFF;

}  // namespace

CSevenSegDigit::CSevenSegDigit() { shown_.dirty = 1; }

CDSIMMODEL* CSevenSegDigit::GetSelf() noexcept { return this; }

ICOMPONENT* CSevenSegDigit::GetComponent() noexcept { return component_; }

INT CSevenSegDigit::GetInterval(INT) noexcept { return -1; }

BOOL CSevenSegDigit::IntervalProcess(INT) noexcept { return 0; }

BOOL CSevenSegDigit::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  colours_ = models::ReadDisplayColours(component_, kColourProperty);
  // Every segment and the point lit until the first record.
  digit_.Configure(component_, colours_, models::ReadPolarity(component_, kPolarityProperty),
                   models::ReadDotStyle(component_, kDotStyleProperty), kDigitShift, 1);
  // Segments a to g are groups 8 down to 2: group 8 sits at the top bar.
  digit_.TakeReversedAnchors();
  return TRUE;
}

BOOL CSevenSegDigit::Setup(INT) noexcept {
  models::BindPinsByName(component_, pins_.data(), {"A", "B", "C", "D", "E", "F", "G", "H"});
  models::AppendToBus(component_, &bus_.list(), pins_.data(), static_cast<int>(pins_.size()));
  return TRUE;
}

// Pin A is segment a, the top bar: the byte lights groups 8 down to 2 (bit 0
// group 8, bit 6 group 2), so a "2" on the pins shows a 2.
INT CSevenSegDigit::StepProcess(INT, INT) noexcept {
  PRODATA record = {};
  if (!models::SampleBusAndPop(component_, sampled_, &bus_.list(), kByteMask, &record)) return 0;
  models::ChangeShown(shown_, [&] {
    digit_.SetStatus(static_cast<uint32_t>(record.lldata & kByteMask));
  });
  return 1;
}

void CSevenSegDigit::Reserved() noexcept {}

INT CSevenSegDigit::Reserved2() noexcept { return 0; }

void* CSevenSegDigit::Draw(void*, void*, void*) noexcept {
  const models::CSegDigitElement digit = models::ReadShown(shown_, [this] { return digit_; });
  component_->BeginFrame();
  models::DrawBody(component_, colours_);
  digit.DrawSegments();
  return component_->EndFrame();
}

BOOL CSevenSegDigit::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CSevenSegDigit::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CSevenSegDigit>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CSevenSegDigit>(model); }
