/*
 * Plays pre-set records out as SPI transfers and logs the words read back. Initialize reads the
 * word length, clock mode and bit order and builds the text formats from them; Setup binds the
 * pins. Each step first collects a returned MISO level, then queues a whole transfer if a record
 * is waiting. Sending and reading back share bits_ and msb_first_, so both directions use the same
 * length and bit order.
 */
#include "models/Interface/FourWireMaster/four_wire_master.h"

#include "models/common/bus_master_log.h"
#include "models/common/master_hex_format.h"
#include "models/common/model_exports.h"
#include "models/common/model_pins.h"
#include "models/common/model_step.h"
#include "models/common/model_text.h"

namespace {

constexpr INT kCpolProperty = 103;
constexpr INT kCphaProperty = 104;
constexpr INT kMsbFirstProperty = 105;
constexpr INT kFillProperty = 106;
constexpr INT kFirstLineColourProperty = 107;
constexpr INT kStartBits = 16;
constexpr INT kMostBits = 63;

// A clock setting is 0 only when its text is "0"; absent or empty is 1.
INT ReadClockSetting(ICOMPONENT* component, INT id) {
  return models::PropertyIsWord(component, id, "0") ? 0 : 1;
}

}  // namespace

CFourWireMaster::CFourWireMaster() = default;

CDSIMMODEL* CFourWireMaster::GetSelf() noexcept { return this; }

ICOMPONENT* CFourWireMaster::GetComponent() noexcept { return frame_.component; }

INT CFourWireMaster::GetInterval(INT) noexcept { return -1; }

BOOL CFourWireMaster::IntervalProcess(INT) noexcept { return 0; }

BOOL CFourWireMaster::Initialize(ICOMPONENT* component, INT) noexcept {
  frame_.Initialize(component, {kFillProperty, kFirstLineColourProperty, 0});
  bits_ = models::ReadBitCount(component, kStartBits, kMostBits);
  cpol_ = ReadClockSetting(component, kCpolProperty);
  cpha_ = ReadClockSetting(component, kCphaProperty);
  component->GetPropertyBoolById(kMsbFirstProperty, &msb_first_);
  // Needs bits_, so it follows ReadBitCount. The read-back format appends this one after its own
  // %s, so its arguments are the reference and then the word.
  word_format_ = models::WidthHexFormat(bits_);
  read_back_format_ = "【%s】读出的串行数据为" + word_format_;
  return TRUE;
}

BOOL CFourWireMaster::Setup(INT) noexcept {
  ICOMPONENT* component = frame_.component;
  models::BindPinsByName(component, &ssel_, {"SSEL"});
  models::BindPinsByName(component, &sclk_, {"SCLK"});
  models::BindPinsByName(component, &mosi_, {"MOSI"});
  models::BindPinsByName(component, &miso_, {"MISO"});
  frame_.KeepReference();
  return TRUE;
}

void CFourWireMaster::TakeReadBack() {
  BYTE level = 0;
  UINT64 word = 0;
  // Without a new level there is nothing to gather, and a level must not be counted twice.
  if (!models::ReadNewLevel(frame_.component, miso_, sclk_, &level)) return;
  const models::BitOrder order =
      msb_first_ ? models::BitOrder::kMsbFirst : models::BitOrder::kLsbFirst;
  // Add reports a word only once bits_ levels are in; until then nothing is logged.
  if (!read_back_.Add(level, bits_, order, &word)) return;
  models::MasterLogLine line;
  line.Compose(read_back_format_.c_str(), frame_.reference.c_str(),
               static_cast<unsigned long long>(word));
  models::AddInfoLog(frame_.component, line.text());
}

// MOSI takes the bit; the sample request follows the edge on which the
// slave's output is taken: the leading edge in modes 0 and 2, the trailing
// edge in modes 1 and 3.
void CFourWireMaster::QueueBit(UINT64 bit) {
  models::PinSequence& queue = frame_.queue;
  queue.Level(mosi_, bit);
  // With CPOL 0 and CPHA 0 the queue gets SCLK 1, sample, SCLK 0; with CPOL 1 and CPHA 1 it gets
  // SCLK 0, SCLK 1, sample. Either way the clock ends at its idle level, ready for the next bit.
  queue.Level(sclk_, !cpol_);
  if (!cpha_) queue.Sample(sclk_);
  queue.Level(sclk_, cpol_);
  if (cpha_) queue.Sample(sclk_);
}

INT CFourWireMaster::StepProcess(INT, INT) noexcept {
  models::PinSequence& queue = frame_.queue;
  // Puts the clock at its idle level once, even if no record ever arrives.
  if (first_step_) {
    queue.Level(sclk_, cpol_);
    first_step_ = 0;
  }
  // Runs before the record check, so levels of the last transfer are still gathered when no
  // records remain.
  TakeReadBack();
  PRODATA record = {};
  if (!models::PopRecord(frame_.component, &record)) return 0;
  const UINT64 value = static_cast<UINT64>(record.lldata);
  frame_.panel.Compose(word_format_.c_str(), static_cast<unsigned long long>(value));
  frame_.panel.ScrollLogPanel();
  // The clock has to idle before SSEL falls, or the slave could see an extra edge while selected.
  queue.Level(sclk_, cpol_);
  queue.Low(ssel_);
  // With N = 8 and value 0x35, most significant first sends 0 0 1 1 0 1 0 1 and least significant
  // first 1 0 1 0 1 1 0 0. Bits above N are not sent.
  for (int n = 0; n < bits_; ++n) QueueBit(models::BitOf(value, msb_first_ ? bits_ - 1 - n : n));
  queue.High(ssel_);
  return 1;
}

void CFourWireMaster::Reserved() noexcept {}

INT CFourWireMaster::Reserved2() noexcept { return 0; }

void* CFourWireMaster::Draw(void*, void*, void*) noexcept { return frame_.Draw(); }

BOOL CFourWireMaster::Refresh(INT) noexcept { return frame_.Refresh(*this); }

INT CFourWireMaster::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CFourWireMaster>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CFourWireMaster>(model); }
