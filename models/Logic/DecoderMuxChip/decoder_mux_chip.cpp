/*
 * Evaluates one of two logic chips from queued input words and drives the resulting output levels.
 * Initialize picks the chip, and Setup then binds that chip's pins and builds its input bus, so
 * the two must run in this order. Each StepProcess samples the bus, takes at most one record and
 * passes it to the evaluator of the chosen chip, which takes address or data bits from the record
 * and asks EnableLevel for the enable pins. The truth tables themselves are pure functions in
 * logic_chips.h; the evaluators add the pin access and the log line.
 */
#include "models/Logic/DecoderMuxChip/decoder_mux_chip.h"

#include "models/Logic/DecoderMuxChip/logic_chips.h"
#include "models/common/model_colour.h"
#include "models/common/model_exports.h"
#include "models/common/model_log.h"
#include "models/common/model_pins.h"
#include "models/common/model_text.h"
#include "platform/format.h"

namespace {

constexpr INT kPartProperty = 5;
constexpr INT kBodyProperty = 100;
constexpr INT kBodyGroup = 1;
// Input word bits: 74HC138 A2..A0, E1#, E2#, E3; 74HC151 I7..I0, S2..S0, E#.
constexpr UINT64 kDecoderInputMask = 0x3F;
// The masks must cover exactly the inputs that Setup puts on the bus: 6 bits for the decoder, 12
// for the multiplexer.
constexpr UINT64 kMuxInputMask = 0xFFF;
constexpr int kE1 = 3;
constexpr int kE2 = 4;
constexpr int kE3 = 5;
constexpr int kS0 = 8;
constexpr int kEnable = 11;

}  // namespace

CDSIMMODEL* CDecoderMuxChip::GetSelf() noexcept { return this; }

ICOMPONENT* CDecoderMuxChip::GetComponent() noexcept { return component_; }

INT CDecoderMuxChip::GetInterval(INT) noexcept { return -1; }

BOOL CDecoderMuxChip::IntervalProcess(INT) noexcept { return 0; }

BOOL CDecoderMuxChip::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  INT colour = 0;
  body_fill_ = models::FillOf(models::ReadColour(component_, kBodyProperty, &colour));
  // Any other part text keeps the decoder.
  if (!models::PropertyIsWord(component_, kPartProperty, "74HC138") &&
      models::PropertyIsWord(component_, kPartProperty, "74HC151")) {
    // This has to be settled before Setup, which binds one chip's pins, and StepProcess, which
    // picks the mask and the evaluator by it.
    multiplexer_ = true;
  }
  return TRUE;
}

void CDecoderMuxChip::Setup74HC138() {
  models::BindPinsByName(component_, decoder_outputs_.data(),
                         {"Y0#", "Y1#", "Y2#", "Y3#", "Y4#", "Y5#", "Y6#", "Y7#"});
  // The order of the names is the bit order of the input word: A0 to A2 in bits 0 to 2, the
  // enables in bits 3 to 5. The constants kE1, kE2 and kE3 index both this array and the word, so
  // names and constants must change together.
  models::BindPinsByName(component_, decoder_inputs_.data(), {"A0", "A1", "A2", "E1#", "E2#", "E3"});
  models::AppendToBus(component_, &input_bus_.list(), decoder_inputs_.data(),
                      static_cast<int>(decoder_inputs_.size()));
  // The outputs are appended from Y0# to Y7#, matching bits 0 to 7 of the byte that Decode74HC138
  // returns.
  models::AppendToBus(component_, &output_bus_.list(), decoder_outputs_.data(),
                      static_cast<int>(decoder_outputs_.size()));
}

void CDecoderMuxChip::Setup74HC151() {
  models::BindPinsByName(component_, &y_, {"Y"});
  models::BindPinsByName(component_, &y_n_, {"Y#"});
  models::BindPinsByName(component_, mux_inputs_.data(),
                         {"I0", "I1", "I2", "I3", "I4", "I5", "I6", "I7"});
  models::BindPinsByName(component_, &mux_inputs_[kEnable], {"E#"});
  // Fills elements 8 to 10. With I0 to I7 in 0 to 7 and E# in 11, all twelve elements are bound
  // before they are appended to the bus below.
  models::BindPinsByName(component_, &mux_inputs_[kS0], {"S0", "S1", "S2"});
  models::AppendToBus(component_, &input_bus_.list(), mux_inputs_.data(),
                      static_cast<int>(mux_inputs_.size()));
}

BOOL CDecoderMuxChip::Setup(INT) noexcept {
  reference_ = models::ReferenceText(component_);
  if (multiplexer_) {
    Setup74HC151();
  } else {
    Setup74HC138();
  }
  return TRUE;
}

int CDecoderMuxChip::EnableLevel(PINSTATE& pin, INT64 word, int bit) {
  // A symbol without this pin leaves the record as the source of the level: for word 0x28 and bit
  // 5, 0x28 >> 5 is 1, so the result is 1.
  if (!models::HasPinNumber(component_, pin)) return static_cast<int>(word >> bit & 1);
  BYTE usable = 0;
  component_->IsRemotePin(&usable, &pin, TRUE);
  // An unassigned pin reads low, which has opposite effects by pin: it enables through E1#, E2#
  // and E#, but a low E3 disables the decoder and sets its outputs high.
  if (usable == 0) return 0;
  BYTE level = 0;
  // This is the level at the moment of evaluation, not of sampling. A record that has waited in
  // the queue is evaluated with the enables as they are now.
  component_->ReadPin(&level, &pin);
  return level != 0 ? 1 : 0;
}

void CDecoderMuxChip::Evaluate74HC138(INT64 word) {
  const uint32_t address = static_cast<uint32_t>(word & 0x7);
  const int e1_n = EnableLevel(decoder_inputs_[kE1], word, kE1);
  const int e2_n = EnableLevel(decoder_inputs_[kE2], word, kE2);
  const int e3 = EnableLevel(decoder_inputs_[kE3], word, kE3);
  // For address 5 with the decoder enabled the result is 0xFF & ~0x20 = 0xDF, so Y5# alone is low.
  const uint8_t outputs = logic::Decode74HC138(address, e1_n, e2_n, e3);
  component_->SetBusLevels(&output_bus_.list(), outputs);
  models::AddInfoLog(
      component_, platform::FormatC("【%s】74HC138([A2:A0]=%XH, E1#=%d,E2#=%d,E3=%d,[Y7:Y0]=%02XH)",
                                    reference_.c_str(), address, e1_n, e2_n, e3, outputs));
}

void CDecoderMuxChip::Evaluate74HC151(INT64 word) {
  const uint32_t inputs = static_cast<uint32_t>(word & 0xFF);
  const uint32_t select = static_cast<uint32_t>(word >> kS0 & 0x7);
  const int enable_n = EnableLevel(mux_inputs_[kEnable], word, kEnable);
  // Word 0x308 gives inputs 0x08 and select 3; with E# low, bit 3 of 0x08 is picked and y is 1.
  const int y = logic::Select74HC151(inputs, select, enable_n);
  component_->SetPinLevel(&y_, static_cast<BYTE>(y));
  // Select74HC151 returns 0 or 1, so 1 - y is the inverse. While E# is high this holds Y low and
  // Y# high.
  component_->SetPinLevel(&y_n_, static_cast<BYTE>(1 - y));
  models::AddInfoLog(component_,
                     platform::FormatC("【%s】74HC151([I7:I0]=%XH,[S2:S0]=%XH, E#=%d,Y=%d)",
                                       reference_.c_str(), inputs, select, enable_n, y));
}

INT CDecoderMuxChip::StepProcess(INT, INT) noexcept {
  PRODATA record = {};
  const UINT64 mask = multiplexer_ ? kMuxInputMask : kDecoderInputMask;
  if (!models::SampleBusAndPop(component_, sampled_, &input_bus_.list(), mask, &record)) return 0;
  if (multiplexer_) {
    Evaluate74HC151(record.lldata);
  } else {
    Evaluate74HC138(record.lldata);
  }
  // Draw uses none of the evaluated values, so marking the symbol dirty is enough and no shown
  // state has to be changed.
  models::MarkDirty(shown_);
  return 1;
}

void CDecoderMuxChip::Reserved() noexcept {}

INT CDecoderMuxChip::Reserved2() noexcept { return 0; }

void* CDecoderMuxChip::Draw(void*, void*, void*) noexcept {
  component_->BeginFrame();
  const POINT2D body = component_->GetGroupPosition(kBodyGroup);
  component_->DrawGroup(kBodyGroup, NULL, &body_fill_, NULL, body.x, body.y);
  return component_->EndFrame();
}

BOOL CDecoderMuxChip::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CDecoderMuxChip::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CDecoderMuxChip>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CDecoderMuxChip>(model); }
