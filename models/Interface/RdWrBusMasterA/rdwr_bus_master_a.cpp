/*
 * Plays stored records as write cycles on a parallel bus and, when the poll calls for it, puts a
 * status read cycle between them. Each step asks poll_ first, handing it QueueStatusRead as the
 * way to start a read, and pops a record only when poll_ allows a write. Both kinds of cycle are
 * appended to the one queue in frame_ as pin changes and delays, so they play out in the order
 * they were queued. Initialize has to come before Setup and StepProcess, which use the component
 * and texts_ it sets.
 */
#include "models/Interface/RdWrBusMasterA/rdwr_bus_master_a.h"

#include "models/common/bus_master_log.h"
#include "models/common/model_exports.h"
#include "models/common/model_step.h"

namespace {

constexpr INT kCheckProperty = 102;
constexpr INT kMaskProperty = 103;
constexpr INT kFillProperty = 104;
constexpr INT kLineColourProperty = 105;
constexpr INT kLanguageProperty = 106;
constexpr INT kPeriod = 100;

}  // namespace

CRdWrBusMasterA::CRdWrBusMasterA() = default;

CDSIMMODEL* CRdWrBusMasterA::GetSelf() noexcept { return this; }

ICOMPONENT* CRdWrBusMasterA::GetComponent() noexcept { return frame_.component; }

INT CRdWrBusMasterA::GetInterval(INT) noexcept { return kPeriod; }

// The panel is redrawn every period.
BOOL CRdWrBusMasterA::IntervalProcess(INT) noexcept { return 1; }

BOOL CRdWrBusMasterA::Initialize(ICOMPONENT* component, INT) noexcept {
  frame_.Initialize(component, {kFillProperty, kLineColourProperty, 0});
  poll_.ReadSettings(component, kCheckProperty, kMaskProperty);
  texts_ = &models::WriteTexts(models::ReadChineseSwitch(component, kLanguageProperty));
  return TRUE;
}

BOOL CRdWrBusMasterA::Setup(INT) noexcept {
  bus_.Setup(frame_.component, frame_.queue);
  frame_.KeepReference();
  return TRUE;
}

// RS is low to address the status register, and the bus mode is switched before CS# and RD# fall,
// so that the change is over when the device is asked to answer. The sample is queued while RD# is
// still low, with a delay on either side; raising RD# first would end the device's output too
// early.
void CRdWrBusMasterA::QueueStatusRead() {
  models::PinSequence& queue = frame_.queue;
  queue.BusMode(bus_.bus.list(), 0);
  queue.D1();
  queue.Low(bus_.cs);
  queue.D1();
  queue.Low(bus_.rs);
  queue.D1();
  queue.Low(bus_.rd);
  queue.D1();
  queue.Sample(bus_.rd);
  queue.D1();
  queue.High(bus_.rd);
  queue.D1();
  queue.High(bus_.cs);
  queue.D1();
}

INT CRdWrBusMasterA::StepProcess(INT, INT) noexcept {
  PRODATA record = {};
  // The order of the two tests below matters: while the poll is not ready the pop is skipped, so
  // the record stays in store for a later step.
  const bool idle =
      poll_.ReadyToWrite(frame_, *texts_, bus_.bus.list(), bus_.rd, [this] { QueueStatusRead(); });
  if (!idle || !models::PopRecord(frame_.component, &record)) {
    frame_.MarkDirty();
    return 0;
  }
  // Only the low byte reaches the bus: a value of 0x1A5 is written as 0xA5.
  const unsigned byte = static_cast<unsigned>(record.lldata & 0xFF);
  const bool data = record.type == models::kDataRecord;
  models::PinSequence& queue = frame_.queue;
  queue.Low(bus_.cs);
  queue.D1();
  queue.Bus(bus_.bus.list(), byte);
  queue.D1();
  queue.Low(bus_.wr);
  queue.D1();
  frame_.panel.Compose(data ? texts_->data_write : texts_->command_write, byte);
  models::AnnounceMessage(frame_);
  // RS changes while WR# is already low, but one delay ahead of the rising edge on which an
  // 8080-style device takes the byte.
  queue.Level(bus_.rs, data);
  queue.D1();
  queue.High(bus_.wr);
  queue.D1();
  queue.High(bus_.cs);
  queue.D2();
  poll_.WriteQueued();
  frame_.MarkDirty();
  return 1;
}

void CRdWrBusMasterA::Reserved() noexcept {}

INT CRdWrBusMasterA::Reserved2() noexcept { return 0; }

void* CRdWrBusMasterA::Draw(void*, void*, void*) noexcept { return frame_.Draw(); }

BOOL CRdWrBusMasterA::Refresh(INT) noexcept { return frame_.Refresh(*this); }

INT CRdWrBusMasterA::OnInput(INT, const double*, INT) noexcept { return 0; }

// Other models define the same two C-linkage names, so each model has to be linked into a module
// of its own.
extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CRdWrBusMasterA>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CRdWrBusMasterA>(model); }
