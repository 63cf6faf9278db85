/*
 * Configures a row of multiplexed digits and leaves its running to display_, which holds the
 * component, the lines, the digits and the shown state. Initialize reads the properties and
 * prepares as many digits as SimParam asks for; Setup then binds the segment lines on the
 * component kept in display_. Steps, drawing and refreshes all work on that one object, so this
 * class keeps no state of its own.
 */
#include "models/LED/ScannedDigitRow/scanned_digit_cell.h"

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
// The order fixes the segment byte: index 0 is bit 0 (line A) and index 7 is bit 7 (DP, 0x80).
constexpr const char* kSegmentNames[models::CScanLines::kLines] = {"A", "B", "C", "D",
                                                                   "E", "F", "G", "DP"};

}  // namespace

CDSIMMODEL* CScannedDigitCell::GetSelf() noexcept { return this; }

ICOMPONENT* CScannedDigitCell::GetComponent() noexcept { return display_.component; }

INT CScannedDigitCell::GetInterval(INT) noexcept { return -1; }

BOOL CScannedDigitCell::IntervalProcess(INT) noexcept { return 0; }

BOOL CScannedDigitCell::Initialize(ICOMPONENT* component, INT) noexcept {
  // Comes first because the loop below takes its digit count and colours from display_.
  display_.Initialize(component, kSimParamProperty, kDigitCounts, 2, kColourProperty);
  const int32_t polarity = models::ReadPolarity(component, kPolarityProperty);
  const int32_t dot_style = models::ReadDotStyle(component, kDotStyleProperty);
  const int32_t count = display_.count;
  for (int i = 0; i < count; ++i) {
    models::CScanDigitElement& digit = display_.elements[i];
    // The shift falls as the index rises: with four digits, digit 0 gets 3 x 73.1 = 219.3 and
    // digit 3 gets 0, which puts digit 0 at the right.
    digit.Configure(component, display_.colours, polarity, dot_style,
                    (count - 1 - i) * kDigitPitch, 1);
    // The level that does not select a digit of this polarity.
    digit.select_flag = polarity != 0 ? 0 : 1;
  }
  return TRUE;
}

BOOL CScannedDigitCell::Setup(INT) noexcept {
  // The count takes in all eight names, so DP is listed on the same terms as A to G.
  display_.lines.Bind(display_.component, kSegmentNames, models::CScanLines::kLines);
  return TRUE;
}

INT CScannedDigitCell::StepProcess(INT, INT) noexcept { return display_.Step(); }

void CScannedDigitCell::Reserved() noexcept {}

INT CScannedDigitCell::Reserved2() noexcept { return 0; }

void* CScannedDigitCell::Draw(void*, void*, void*) noexcept {
  return display_.Draw([](const models::CScanDigitElement& digit) { digit.DrawSegments(); });
}

BOOL CScannedDigitCell::Refresh(INT) noexcept {
  return models::RefreshShown(*this, display_.shown);
}

INT CScannedDigitCell::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CScannedDigitCell>(); }

// A base pointer does not name its class, so the type given here must match the one in
// CreatedSimModel.
extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CScannedDigitCell>(model); }
