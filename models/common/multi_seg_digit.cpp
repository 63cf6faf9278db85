/*
 * Shows the levels of the target's pins as a lit segment digit. Initialize reads the properties
 * and anchors, Setup binds the pins and puts them on the bus, and StepProcess samples that bus and
 * turns the record it pops into segment flags. Draw works from a copy of the digit taken through
 * shown_, the same object that StepProcess changes the digit through. The kKind parameter supplies
 * the layout and pin names, so both digits share all of this code.
 */
#include "models/common/multi_seg_digit.h"

#include "models/common/dot_style.h"
#include "models/common/model_pins.h"

namespace {

constexpr INT kColourProperty = 100;  // body fill, lit fill, lit pen, dark fill, dark pen
constexpr INT kPolarityProperty = 105;
constexpr INT kDotStyleProperty = 106;
// Added to the x of each segment and of the point when they are drawn; the body does not get it.
constexpr double kDigitShift = 13.2;
// The body is drawn this far below its own place.
constexpr double kBodyDrop = 30.6;

// The position in the list is the bit number, so the order must follow the parts of the layout,
// with the point last: "DP" is index 16, the flag after segments 0 to 15.
constexpr const char* kSixteenPins[] = {"A1", "A2", "B", "C", "D1", "D2", "E", "F", "G1",
                                        "G2", "H",  "J", "K", "L",  "M",  "N", "DP"};
constexpr const char* kFourteenPins[] = {"A", "B", "C", "D", "E", "F", "G1", "G2",
                                         "H", "J", "K", "L", "M", "N", "DP"};

// Bits 0 to count - 1.
constexpr UINT64 MaskOf(size_t count) { return (UINT64{1} << count) - 1; }

}  // namespace

// The header's extern declaration gives these const objects external linkage, which lets other
// sources name them as template arguments. Each list needs one pin more than its layout has
// segments: 16 + 1 = 17 here, 14 + 1 = 15 below.
const MultiSegDigitKind kSixteenSegDigit = {&models::kSixteenSegLayout, kSixteenPins};
const MultiSegDigitKind kFourteenSegDigit = {&models::kFourteenSegLayout, kFourteenPins};

template <const MultiSegDigitKind& kKind>
CDSIMMODEL* CMultiSegDigit<kKind>::GetSelf() noexcept {
  return this;
}

template <const MultiSegDigitKind& kKind>
ICOMPONENT* CMultiSegDigit<kKind>::GetComponent() noexcept {
  return component_;
}

template <const MultiSegDigitKind& kKind>
INT CMultiSegDigit<kKind>::GetInterval(INT) noexcept {
  return -1;
}

template <const MultiSegDigitKind& kKind>
BOOL CMultiSegDigit<kKind>::IntervalProcess(INT) noexcept {
  return 0;
}

template <const MultiSegDigitKind& kKind>
BOOL CMultiSegDigit<kKind>::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  colours_ = models::ReadDisplayColours(component_, kColourProperty);
  digit_.component = component_;
  digit_.colours = colours_;
  digit_.polarity = models::ReadPolarity(component_, kPolarityProperty);
  digit_.dot_style = models::ReadDotStyle(component_, kDotStyleProperty);
  // Needs digit_.component set above, because the anchors are computed from that component's group
  // positions.
  digit_.TakeLayout(*kKind.layout);
  digit_.x_shift = kDigitShift;
  return TRUE;
}

template <const MultiSegDigitKind& kKind>
BOOL CMultiSegDigit<kKind>::Setup(INT) noexcept {
  // pins_ has room for 17 pins; the fourteen-segment digit uses the first 15.
  models::BindPinsByName(component_, pins_.data(), kKind.pin_names);
  models::AppendToBus(component_, &bus_.list(), pins_.data(),
                      static_cast<int>(kKind.pin_names.size()));
  return TRUE;
}

template <const MultiSegDigitKind& kKind>
INT CMultiSegDigit<kKind>::StepProcess(INT, INT) noexcept {
  // 17 pins give 0x1FFFF and 15 give 0x7FFF. The same mask later cuts record bits that have no
  // pin.
  const UINT64 mask = MaskOf(kKind.pin_names.size());
  PRODATA record = {};
  if (!models::SampleBusAndPop(component_, sampled_, &bus_.list(), mask, &record)) return 0;
  models::ChangeShown(shown_,
                      [&] { digit_.SetSegments(static_cast<uint32_t>(record.lldata & mask)); });
  return 1;
}

template <const MultiSegDigitKind& kKind>
void CMultiSegDigit<kKind>::Reserved() noexcept {}

template <const MultiSegDigitKind& kKind>
INT CMultiSegDigit<kKind>::Reserved2() noexcept {
  return 0;
}

template <const MultiSegDigitKind& kKind>
void* CMultiSegDigit<kKind>::Draw(void*, void*, void*) noexcept {
  // Copying first means the host drawing calls below work on one fixed set of flags.
  const models::CMultiSegElement digit = models::ReadShown(shown_, [this] { return digit_; });
  component_->BeginFrame();
  models::DrawBody(component_, colours_, kBodyDrop);
  digit.DrawSegments();
  return component_->EndFrame();
}

template <const MultiSegDigitKind& kKind>
BOOL CMultiSegDigit<kKind>::Refresh(INT) noexcept {
  return models::RefreshShown(*this, shown_);
}

template <const MultiSegDigitKind& kKind>
INT CMultiSegDigit<kKind>::OnInput(INT, const double*, INT) noexcept {
  return 0;
}

// The member definitions are in this source, not in the header, so a further kind needs its own
// instantiation here to link.
template class CMultiSegDigit<kSixteenSegDigit>;
template class CMultiSegDigit<kFourteenSegDigit>;
