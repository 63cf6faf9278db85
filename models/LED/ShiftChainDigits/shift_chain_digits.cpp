#include "models/LED/ShiftChainDigits/shift_chain_digits.h"

#include "models/common/dot_style.h"
#include "models/common/model_exports.h"
#include "models/common/model_log.h"
#include "models/common/model_pins.h"
#include "models/common/model_step.h"
#include "models/common/model_text.h"
#include "platform/format.h"

namespace {

constexpr INT kColourProperty = 100;  // body fill, lit fill, lit pen, dark fill, dark pen
constexpr INT kSimParamProperty = 5;
constexpr INT kPolarityProperty = 105;
constexpr INT kDotStyleProperty = 106;
constexpr double kDigitPitch = 73.1;

// The digit counts SimParam chooses; any other text leaves one digit.
constexpr models::WordChoice kDigitCounts[] = {{"1X1", 1}, {"2X1", 2}, {"4X1", 4}, {"8X1", 8}};

// Whether the pin is assigned to a remote module pin the platform can use.
bool IsUsableRemotePin(ICOMPONENT* component, const PINSTATE& pin) {
  BYTE usable = 0;
  return component->IsRemotePin(&usable, &pin, TRUE) != 0 && usable != 0;
}

}  // namespace

ShiftChainDigits::ShiftChainDigits() { shown_.dirty = 1; }

CDSIMMODEL* ShiftChainDigits::GetSelf() noexcept { return this; }

ICOMPONENT* ShiftChainDigits::GetComponent() noexcept { return component_; }

INT ShiftChainDigits::GetInterval(INT) noexcept { return -1; }

BOOL ShiftChainDigits::IntervalProcess(INT) noexcept { return 0; }

BOOL ShiftChainDigits::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  reference_ = models::ReferenceText(component_);
  digit_count_ = models::ReadWordChoice(component_, kSimParamProperty, kDigitCounts, 1);
  colours_ = models::ReadDisplayColours(component_, kColourProperty);
  const int32_t polarity = models::ReadPolarity(component_, kPolarityProperty);
  const int32_t dot_style = models::ReadDotStyle(component_, kDotStyleProperty);
  for (Digits* digits : {&shown_digits_, &blank_digits_}) {
    // Digit 0, the low byte, is the rightmost; all start dark.
    for (int i = 0; i < digit_count_; ++i) {
      (*digits)[i].Configure(component_, colours_, polarity, dot_style,
                             (digit_count_ - 1 - i) * kDigitPitch, 0);
    }
  }
  return TRUE;
}

BOOL ShiftChainDigits::Setup(INT) noexcept {
  models::BindPinsByName(component_, pins_.data(), {"MR#", "OE#", "SH_CP", "ST_CP", "DS"});
  // Off the module MR# and OE# are never read: shifting and the outputs
  // stay on. On it, both wait for their first active reading.
  master_reset_remote_ = IsUsableRemotePin(component_, pins_[kMasterReset]) ? 1 : 0;
  shift_on_ = master_reset_remote_ ? 0 : 1;
  output_enable_remote_ = IsUsableRemotePin(component_, pins_[kOutputEnable]) ? 1 : 0;
  models::ChangeShown(shown_, [&] { outputs_on_ = output_enable_remote_ ? 0 : 1; });
  return TRUE;
}

void ShiftChainDigits::SamplePins() {
  BYTE level = 0;
  if (master_reset_remote_ && component_->ReadPin(&level, &pins_[kMasterReset])) {
    shift_on_ = level != 0 ? 1 : 0;
  }
  if (output_enable_remote_ && component_->ReadPin(&level, &pins_[kOutputEnable])) {
    const int32_t on = level == 0 ? 1 : 0;
    models::ChangeShown(shown_, [&] { outputs_on_ = on; });
  }
  // The falling edge of ST_CP latches; either edge stops this sample from
  // shifting. Every other kind-4 sample of SH_CP is one clock, whatever its
  // level.
  if (component_->ReadPinKind4(&level, &pins_[kStorageClock])) {
    if (component_->IsFallingEdge(&pins_[kStorageClock])) {
      models::PushRecord(component_, models::kDataRecord, static_cast<INT64>(shift_register_));
      return;
    }
    if (component_->IsRisingEdge(&pins_[kStorageClock])) return;
  }
  if (component_->ReadPinKind4(&level, &pins_[kShiftClock]) && shift_on_ &&
      component_->ReadPinKind4(&level, &pins_[kData])) {
    shift_register_ = shift_register_ << 1 | (level & 1);
  }
}

// The record's value as two hexadecimal digits per digit of the row.
void ShiftChainDigits::LogRecord(const PRODATA& record) const {
  const auto value = static_cast<unsigned long long>(record.lldata);
  std::string line;
  switch (digit_count_) {
    case 2:
      line = platform::FormatC("【%s】【%04llX】显示数据", reference_.c_str(), value & 0xFFFF);
      break;
    case 4:
      line = platform::FormatC("【%s】【%08llX】显示数据", reference_.c_str(), value & 0xFFFFFFFF);
      break;
    case 8:
      line = platform::FormatC("【%s】【%016llX】显示数据", reference_.c_str(), value);
      break;
    default:
      line = platform::FormatC("【%s】【%02llX】显示数据", reference_.c_str(), value & 0xFF);
      break;
  }
  models::AddInfoLog(component_, line);
}

INT ShiftChainDigits::StepProcess(INT, INT) noexcept {
  if (component_->IsInputChanged()) SamplePins();
  PRODATA record = {};
  const bool popped = models::PopRecord(component_, &record);
  if (popped) LogRecord(record);
  // Redrawn every step, with or without a record.
  models::ChangeShown(shown_, [&] {
    if (!popped) return;
    for (int i = 0; i < digit_count_; ++i) {
      const auto byte = static_cast<uint32_t>(static_cast<uint64_t>(record.lldata) >> (8 * i));
      shown_digits_[i].SetStatusInGroupOrder(byte & 0xFF);
    }
  });
  return popped ? 1 : 0;
}

void ShiftChainDigits::Reserved() noexcept {}

INT ShiftChainDigits::Reserved2() noexcept { return 0; }

void* ShiftChainDigits::Draw(void*, void*, void*) noexcept {
  const Digits digits =
      models::ReadShown(shown_, [this] { return outputs_on_ ? shown_digits_ : blank_digits_; });
  component_->BeginFrame();
  models::DrawBody(component_, colours_);
  for (int i = 0; i < digit_count_; ++i) digits[i].DrawSegments();
  return component_->EndFrame();
}

BOOL ShiftChainDigits::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT ShiftChainDigits::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<ShiftChainDigits>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<ShiftChainDigits>(model); }
