/*
 * Plays each stored record as one read or write cycle on a parallel bus. A step first asks read_
 * whether an earlier read is still open and, if so, ends there; otherwise it pops one record,
 * queues the opening of the cycle and leaves the rest to read_.EndCycle. That call also tells
 * read_ whether there is now a byte to wait for, which is what holds back the steps that follow.
 */
#include "models/Interface/RdWrBusMasterB/rdwr_bus_master_b.h"

#include "models/common/bus_master_log.h"
#include "models/common/model_exports.h"
#include "models/common/model_step.h"

namespace {

constexpr INT kFillProperty = 102;
constexpr INT kLineColourProperty = 103;
constexpr INT kLanguageProperty = 104;
constexpr INT kPeriod = 100;
// The bit just above the data byte: 0x13C asks for a read, 0x03C writes 0x3C.
constexpr INT64 kReadBit = 0x100;
// Bit 9 rides along in the bus value but reaches no pin of the 8-pin bus.
constexpr INT64 kBusValueMask = 0x3FF;

}  // namespace

CRdWrBusMasterB::CRdWrBusMasterB() = default;

CDSIMMODEL* CRdWrBusMasterB::GetSelf() noexcept { return this; }

ICOMPONENT* CRdWrBusMasterB::GetComponent() noexcept { return frame_.component; }

INT CRdWrBusMasterB::GetInterval(INT) noexcept { return kPeriod; }

// The panel is redrawn every period.
BOOL CRdWrBusMasterB::IntervalProcess(INT) noexcept { return 1; }

BOOL CRdWrBusMasterB::Initialize(ICOMPONENT* component, INT) noexcept {
  frame_.Initialize(component, {kFillProperty, kLineColourProperty, 0});
  chinese_ = models::ReadChineseSwitch(component, kLanguageProperty);
  return TRUE;
}

BOOL CRdWrBusMasterB::Setup(INT) noexcept {
  bus_.Setup(frame_.component, frame_.queue);
  frame_.KeepReference();
  return TRUE;
}

INT CRdWrBusMasterB::StepProcess(INT, INT) noexcept {
  const models::ReadWriteTexts& texts = models::ReadWriteTextsIn(chinese_);
  PRODATA record = {};
  // This test must stay ahead of the pop, since a record popped while a read is open would be
  // dropped by the return.
  if (read_.Waiting(frame_, texts, bus_.bus.list(), bus_.rd)) return 0;
  if (!models::PopRecord(frame_.component, &record)) return 0;
  const bool read = (record.lldata & kReadBit) != 0;
  // Only the command type pulls RS low; a record of any other type is treated as data.
  const bool command = record.type == models::kCommandRecord;
  models::PinSequence& queue = frame_.queue;
  queue.Low(bus_.cs);
  queue.D1();
  // The bus mode is set before either strobe falls, so the direction is settled when the device
  // starts to drive or take the byte.
  queue.BusMode(bus_.bus.list(), read ? 0 : 4);
  queue.D1();
  queue.D1();
  queue.Level(bus_.rs, !command);
  queue.D1();
  queue.Low(read ? bus_.rd : bus_.wr);
  queue.D1();
  queue.Bus(bus_.bus.list(), static_cast<UINT64>(record.lldata & kBusValueMask));
  queue.D1();
  // EndCycle gets the same flag that chose the strobe above; the two must agree, or the strobe
  // that was lowered would not be matched by the one the cycle ends with.
  read_.EndCycle(frame_, read, bus_.rd, bus_.wr, bus_.cs);
  if (read) {
    // The byte is not known yet, so the panel can only say that a read is under way.
    frame_.panel.Compose(chinese_ ? "【%s】" : "【%s 】",
                         chinese_ ? "数据读取中..." : "DATA READING...");
  } else {
    // The kind word is the same in both languages.
    frame_.panel.Compose(texts.write_message, texts.writing, command ? "指令" : "数据",
                         static_cast<unsigned>(record.lldata & 0xFF));
  }
  models::AnnounceMessage(frame_);
  return 1;
}

void CRdWrBusMasterB::Reserved() noexcept {}

INT CRdWrBusMasterB::Reserved2() noexcept { return 0; }

void* CRdWrBusMasterB::Draw(void*, void*, void*) noexcept { return frame_.Draw(); }

BOOL CRdWrBusMasterB::Refresh(INT) noexcept { return frame_.Refresh(*this); }

INT CRdWrBusMasterB::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CRdWrBusMasterB>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CRdWrBusMasterB>(model); }
