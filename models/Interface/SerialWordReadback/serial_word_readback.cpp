/*
 * Shifts each stored record out bit by bit and collects the levels sampled along the way into
 * words for the run log. Each step has two independent halves: TakeReadBack handles a level that
 * has come in, then at most one record is popped and its whole cycle queued. A read-back word
 * builds up in read_back_ over many steps. The same bits_ sets the length in both directions, so
 * Initialize must fix it before the first step.
 */
#include "models/Interface/SerialWordReadback/serial_word_readback.h"

#include "models/common/bus_master_log.h"
#include "models/common/master_hex_format.h"
#include "models/common/model_exports.h"
#include "models/common/model_pins.h"
#include "models/common/model_step.h"

namespace {

constexpr INT kFillProperty = 103;
constexpr INT kFirstLineColourProperty = 104;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr INT kStartBits = 16;
constexpr INT kMostBits = 48;

}  // namespace

CSerialWordReadback::CSerialWordReadback() = default;

CDSIMMODEL* CSerialWordReadback::GetSelf() noexcept { return this; }

ICOMPONENT* CSerialWordReadback::GetComponent() noexcept { return frame_.component; }

INT CSerialWordReadback::GetInterval(INT) noexcept { return -1; }

BOOL CSerialWordReadback::IntervalProcess(INT) noexcept { return 0; }

BOOL CSerialWordReadback::Initialize(ICOMPONENT* component, INT) noexcept {
  frame_.Initialize(component, {kFillProperty, kFirstLineColourProperty, kWhite});
  bits_ = models::ReadBitCount(component, kStartBits, kMostBits);
  // Built after bits_ is read, since the format depends on the word length.
  word_format_ = models::LengthHexFormat(bits_, "%XH");
  return TRUE;
}

BOOL CSerialWordReadback::Setup(INT) noexcept {
  ICOMPONENT* component = frame_.component;
  models::BindPinsByName(component, &ld_, {"LD"});
  models::BindPinsByName(component, &clk_, {"CLK"});
  models::BindPinsByName(component, &din_, {"DIN"});
  models::BindPinsByName(component, &do_, {"DO"});
  frame_.KeepReference();
  frame_.queue.High(ld_);
  return TRUE;
}

// DIN's levels, sampled on DIN's own edges.
void CSerialWordReadback::TakeReadBack() {
  BYTE level = 0;
  UINT64 word = 0;
  // Without a new level the partly gathered word is left as it is for the next step.
  if (!models::ReadNewLevel(frame_.component, din_, din_, &level)) return;
  // With N = 16 the first 15 levels return here, and the sixteenth completes the word and lets the
  // log line out.
  if (!read_back_.Add(level, bits_, models::BitOrder::kMsbFirst, &word)) return;
  models::MasterLogLine line;
  // The word is padded to at least four hex digits, so 0x5A is logged as 005A; longer words simply
  // take more.
  line.Compose("【%s】%d个时钟后读到的数据是%04llX", frame_.reference.c_str(), bits_,
               static_cast<unsigned long long>(word));
  models::AddInfoLog(frame_.component, line.text());
}

INT CSerialWordReadback::StepProcess(INT, INT) noexcept {
  // Runs before the pop, so levels are still gathered when there are no more records to send.
  TakeReadBack();
  PRODATA record = {};
  if (!models::PopRecord(frame_.component, &record)) return 0;
  const UINT64 value = static_cast<UINT64>(record.lldata);
  frame_.panel.Compose(word_format_.c_str(), static_cast<unsigned>(value & 0xFFFFFFFF));
  frame_.panel.ScrollLogPanel();
  models::PinSequence& queue = frame_.queue;
  queue.Low(ld_);
  queue.D1();
  // For N = 16 this runs from bit 15 down to bit 0; higher bits of the record are not sent.
  for (int bit = bits_ - 1; bit >= 0; --bit) {
    queue.Low(clk_);
    queue.D1();
    // DIN changes while CLK is low, one delay ahead of the rising edge that takes it.
    queue.Level(din_, models::BitOf(value, bit));
    queue.D1();
    queue.High(clk_);
    queue.D1();
    // One sample per clock, queued before the next bit changes DIN, so that N clocks ask for the N
    // levels of one word.
    queue.Sample(din_);
    queue.D1();
  }
  // LD rises only after the last bit, so the devices latch a complete word.
  queue.High(ld_);
  queue.D1();
  return 1;
}

void CSerialWordReadback::Reserved() noexcept {}

INT CSerialWordReadback::Reserved2() noexcept { return 0; }

void* CSerialWordReadback::Draw(void*, void*, void*) noexcept { return frame_.Draw(); }

BOOL CSerialWordReadback::Refresh(INT) noexcept { return frame_.Refresh(*this); }

INT CSerialWordReadback::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CSerialWordReadback>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) {
  models::FreeModel<CSerialWordReadback>(model);
}
