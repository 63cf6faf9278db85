#include "models/VFD/Pt6312Display/pt6312_display.h"

#include <string>

#include "models/common/dot_style.h"
#include "models/common/model_exports.h"
#include "models/common/model_log.h"
#include "models/common/model_pins.h"
#include "models/common/model_step.h"
#include "models/common/model_table.h"
#include "models/common/model_text.h"

namespace {

constexpr INT kColourProperty = 100;  // body fill, lit fill, lit pen, dark fill, dark pen
constexpr INT kDotStyleProperty = 105;
constexpr double kDigitPitch = 100.0;
constexpr double kFirstDigitX = 23.0;
constexpr double kDigitY = -37.5;

// The RAM byte of a digit's segments 9 to 16 keeps as many of them as the
// display mode drives: 11 segments keep 3 bits, 16 keep all 8.
uint32_t HighByteMask(int32_t segments) {
  return segments >= 16 ? 0xFF : (1u << (segments - 8)) - 1;
}

}  // namespace

CDSIMMODEL* CPt6312Display::GetSelf() noexcept { return this; }

ICOMPONENT* CPt6312Display::GetComponent() noexcept { return component_; }

INT CPt6312Display::GetInterval(INT) noexcept { return -1; }

BOOL CPt6312Display::IntervalProcess(INT) noexcept { return 0; }

BOOL CPt6312Display::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  core_.reference = models::ReferenceText(component_);
  colours_ = models::ReadDisplayColours(component_, kColourProperty);
  const int32_t dot_style = models::ReadDotStyle(component_, kDotStyleProperty);
  for (int d = 0; d < kDigits; ++d) {
    CVfdDigit& digit = digits_[d];
    digit.component = component_;
    digit.colours = colours_;
    digit.dot_style = dot_style;
    digit.x_shift = kFirstDigitX + kDigitPitch * d;
    digit.y_shift = kDigitY;
    digit.TakeLayout(models::kFourteenSegLayout);
  }
  return TRUE;
}

BOOL CPt6312Display::Setup(INT) noexcept {
  models::BindPinsByName(component_, &stb_, {"STB"});
  models::BindPinsByName(component_, &din_, {"DIN"});
  models::BindPinsByName(component_, &do_, {"DO"});
  models::BindPinsByName(component_, &clk_, {"CLK"});
  return TRUE;
}

// A bit per clock sample while STB is low (a missing STB sample counts as
// low), least significant first; every eighth bit queues the byte, the
// frame's first as a command.
void CPt6312Display::SampleBit() {
  BYTE stb = 0;
  if (component_->ReadPinKind4(&stb, &stb_) && stb != 0) {
    bit_count_ = 0;
    shift_ = 0;
  }
  BYTE clk = 0;
  if (!component_->ReadPinKind4(&clk, &clk_) || stb != 0) return;
  ++bit_count_;
  BYTE din = 0;
  if (component_->ReadPinKind4(&din, &din_)) {
    shift_ = static_cast<uint16_t>((shift_ >> 1) | ((din & 1) << 7));
  }
  if (bit_count_ != 0 && bit_count_ % 8 == 0) {
    models::PushRecord(component_, bit_count_ > 8 ? models::kDataRecord : models::kCommandRecord,
                       shift_ & 0xFF);
  }
}

void CPt6312Display::LoadDigits() {
  for (int d = 0; d < kDigits; ++d) {
    uint32_t low = 0;
    uint32_t high = 0;
    if (core_.test_mode) {
      low = high = 0xFF;
    } else if (core_.display_on && d < core_.digits) {
      low = core_.ram[2 * d];
      high = core_.ram[2 * d + 1] & HighByteMask(core_.segments);
    }
    // Segments 1 to 14 on bits 0 to 13, segment 15 (the point) on bit 14;
    // segment 16 has nothing to light.
    digits_[d].SetSegments(low | ((high & 0x7F) << 8));
  }
}

INT CPt6312Display::StepProcess(INT, INT) noexcept {
  if (component_->IsInputChanged()) SampleBit();
  PRODATA record = {};
  if (!models::PopRecord(component_, &record)) return 0;
  core_.ProcessRecord(record.type, record.lldata);
  models::ChangeShown(shown_, [this] { LoadDigits(); });
  // The panes follow every record, whatever the run state.
  models::ModelTable registers;
  models::ModelTable memory;
  core_.BuildRegisterTable(registers);
  core_.BuildMemoryTable(memory);
  models::HandOverTables(component_, &registers, &memory, nullptr);
  models::AddRunThenInfoLog(component_, core_.log_line);
  return 1;
}

void CPt6312Display::Reserved() noexcept {}

INT CPt6312Display::Reserved2() noexcept { return 0; }

void* CPt6312Display::Draw(void*, void*, void*) noexcept {
  const auto digits = models::ReadShown(shown_, [this] { return digits_; });
  component_->BeginFrame();
  models::DrawBody(component_, colours_);
  for (const CVfdDigit& digit : digits) digit.DrawSegments();
  return component_->EndFrame();
}

BOOL CPt6312Display::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CPt6312Display::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CPt6312Display>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CPt6312Display>(model); }
