/*
 * Turns pre-set records into write cycles on an E-strobed bus by appending pin actions to the
 * frame's queue. Initialize picks the texts and poll settings, Setup binds the pins and queues the
 * start levels, and each Step then asks the poll whether the next record may go out. The poll gets
 * QueueStatusRead as a callback, so it decides when a status read is queued.
 */
#include "models/common/estrobe_master.h"

#include "models/common/bus_master_log.h"
#include "models/common/model_pins.h"
#include "models/common/model_step.h"

namespace models {

namespace {

constexpr INT kCheckProperty = 102;
constexpr INT kMaskProperty = 103;
constexpr INT kFillProperty = 104;
constexpr INT kFirstLineColourProperty = 105;

}  // namespace

EStrobeMaster::EStrobeMaster(const Layout& layout) : layout_(layout), frame_(layout.panel_lines) {}

void EStrobeMaster::Initialize(ICOMPONENT* component) {
  frame_.Initialize(component, {kFillProperty, kFirstLineColourProperty, 0});
  poll_.ReadSettings(component, kCheckProperty, kMaskProperty);
  texts_ = &WriteTexts(ReadChineseSwitch(component, layout_.language_property));
}

void EStrobeMaster::Setup() {
  ICOMPONENT* component = frame_.component;
  BindPinsByName(component, data_, {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"});
  BindPinsByName(component, &rs_, {"RS"});
  BindPinsByName(component, &rw_, {"RW"});
  BindPinsByName(component, &e_, {"E"});
  if (layout_.reset_pin) {
    BindPinsByName(component, &rst_, {"RST#"});
    BindPinsByName(component, &psb_, {"PSB"});
  }
  // The pins are bound first, because the bus list is built from them.
  AppendToBus(component, &bus_.list(), data_, 8);
  frame_.KeepReference();
  PinSequence& queue = frame_.queue;
  // Reset is queued low before the control lines move and high after them, so it is released with
  // RW and E already low.
  if (layout_.reset_pin) queue.Low(rst_);
  queue.High(rw_);
  queue.Low(e_);
  queue.Low(rw_);
  if (layout_.reset_pin) queue.High(rst_);
}

void EStrobeMaster::QueueStatusRead() {
  PinSequence& queue = frame_.queue;
  queue.D1();
  queue.BusMode(bus_.list(), 0);
  queue.D1();
  queue.Low(e_);
  queue.D1();
  queue.Low(rs_);
  queue.D1();
  queue.High(rw_);
  queue.D1();
  queue.High(e_);
  queue.D1();
  // The sample is queued between E's rise and its fall, while the peripheral is driving the status
  // onto the bus.
  queue.Sample(e_);
  queue.D1();
  queue.Low(e_);
  queue.D1();
}

INT EStrobeMaster::Step() {
  PRODATA record = {};
  const bool idle =
      poll_.ReadyToWrite(frame_, *texts_, bus_.list(), e_, [this] { QueueStatusRead(); });
  // The order of the tests matters: a record is popped only when the poll allows a write, so a
  // busy step leaves it waiting.
  if (!idle || !PopRecord(frame_.component, &record)) {
    frame_.MarkDirty();
    return 0;
  }
  const unsigned byte = static_cast<unsigned>(record.lldata & 0xFF);
  const bool data = record.type == kDataRecord;
  PinSequence& queue = frame_.queue;
  queue.D1();
  queue.Bus(bus_.list(), byte);
  queue.D1();
  queue.Low(rw_);
  queue.D1();
  frame_.panel.Compose(data ? texts_->data_write : texts_->command_write, byte);
  AnnounceMessage(frame_);
  // RS is set before the strobe, so it is stable when E goes high.
  queue.Level(rs_, data);
  queue.D1();
  queue.Low(e_);
  queue.D1();
  queue.High(e_);
  queue.D1();
  queue.Low(e_);
  queue.D1();
  queue.D2();
  // Reported only after the whole cycle is queued, so the poll learns of a write only when there
  // is one.
  poll_.WriteQueued();
  frame_.MarkDirty();
  return 1;
}

}  // namespace models
