#include "models/LED/ScannedDigitRow/scanned_digit_cell.h"

#include <span>

#include "models/common/dot_style.h"
#include "models/common/model_exports.h"
#include "models/common/model_text.h"

namespace {

constexpr INT kSimParamProperty = 5;
constexpr INT kColourProperty = 100;  // body fill, lit fill, lit pen, dark fill, dark pen
constexpr INT kPolarityProperty = 105;
constexpr INT kDotStyleProperty = 106;
constexpr double kDigitPitch = 73.1;

// The digit counts SimParam chooses; any other text leaves two digits.
constexpr models::WordChoice kDigitCounts[] = {{"2X1", 2}, {"4X1", 4}, {"8X1", 8}};
constexpr const char* kSegmentNames[models::CScanLines::kLines] = {"A", "B", "C", "D",
                                                                   "E", "F", "G", "DP"};

}  // namespace

CDSIMMODEL* CScannedDigitCell::GetSelf() noexcept { return this; }

ICOMPONENT* CScannedDigitCell::GetComponent() noexcept { return component_; }

INT CScannedDigitCell::GetInterval(INT) noexcept { return -1; }

BOOL CScannedDigitCell::IntervalProcess(INT) noexcept { return 0; }

BOOL CScannedDigitCell::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  reference_ = models::ReferenceText(component_);
  digit_count_ = models::ReadWordChoice(component_, kSimParamProperty, kDigitCounts, 2);
  colours_ = models::ReadDisplayColours(component_, kColourProperty);
  const int32_t polarity = models::ReadPolarity(component_, kPolarityProperty);
  const int32_t dot_style = models::ReadDotStyle(component_, kDotStyleProperty);
  for (int i = 0; i < digit_count_; ++i) {
    models::CScanDigitElement& digit = digits_[i];
    digit.Configure(component_, colours_, polarity, dot_style, (digit_count_ - 1 - i) * kDigitPitch,
                    1);
    // The level that does not select a digit of this polarity.
    digit.select_flag = polarity != 0 ? 0 : 1;
  }
  return TRUE;
}

BOOL CScannedDigitCell::Setup(INT) noexcept {
  lines_.Bind(component_, kSegmentNames, models::CScanLines::kLines);
  return TRUE;
}

INT CScannedDigitCell::StepProcess(INT, INT) noexcept {
  return models::StepScannedDisplay(component_, reference_, lines_, cycle_,
                                    std::span(digits_.data(), static_cast<size_t>(digit_count_)),
                                    shown_);
}

void CScannedDigitCell::Reserved() noexcept {}

INT CScannedDigitCell::Reserved2() noexcept { return 0; }

void* CScannedDigitCell::Draw(void*, void*, void*) noexcept {
  const Digits digits = models::ReadShown(shown_, [this] { return digits_; });
  component_->BeginFrame();
  models::DrawBody(component_, colours_);
  for (int i = 0; i < digit_count_; ++i) digits[i].DrawSegments();
  return component_->EndFrame();
}

BOOL CScannedDigitCell::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CScannedDigitCell::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CScannedDigitCell>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CScannedDigitCell>(model); }
