/*
 * Plays I2C transfers from queued records by adding pin changes to the frame's queue, one phase at
 * a time. Step takes a record, RunPhase plays phase 0, 1 or a row of the chip's table, and a row
 * that needs an answer from the slave sets wait_pending_, which holds back further phases until
 * Wait has the levels it needs. phase_ links all of this: it starts at 0, enters the table at 2
 * and reaches 1 to end the record. Initialize must precede Setup, which uses the component and the
 * device address it stored.
 */
#include "models/common/two_wire_master.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "models/common/bus_master_log.h"
#include "models/common/fresh_sample.h"
#include "models/common/model_pins.h"
#include "models/common/model_step.h"
#include "models/common/model_text.h"
#include "models/common/wide_word_port.h"

namespace models {

namespace {

constexpr INT kAddressProperty = 102;
constexpr INT kDisplayProperty = 103;
constexpr INT kFillProperty = 104;
constexpr INT kFirstLineColourProperty = 105;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr BYTE kOpenDrainMode = 5;
constexpr BYTE kInputMode = 0;

}  // namespace

TwoWireMaster::TwoWireMaster(const Chip& chip) : chip_(chip) {}

void TwoWireMaster::Initialize(ICOMPONENT* component) {
  frame_.Initialize(component, {kFillProperty, kFirstLineColourProperty, kWhite});
  // The upper limit of 7 fits the three address pins and keeps the shifted address within bits 1
  // to 3 of the device byte.
  component->GetPropertyDecimalById(kAddressProperty, &device_address_);
  // A negative address gives 1.
  device_address_ = device_address_ < 0 ? 1 : std::min<INT>(device_address_, 7);
  base2_ = ReadBase2Switch(component, kDisplayProperty);
}

void TwoWireMaster::Setup() {
  ICOMPONENT* component = frame_.component;
  BindPinsByName(component, &scl_, {"SCL"});
  BindPinsByName(component, &sda_, {"SDA"});
  const char* const names[3] = {"A0", "A1", "A2"};
  for (int pin = 0; pin < 3; ++pin) {
    if (component->GetPinByName(&address_[pin], ToWide(names[pin]).c_str())) {
      component->AddPinToList(&address_bus_.list(), &address_[pin]);
    }
  }
  frame_.KeepReference();
  // The address sits above the read/write bit. With a base of 0xA0, for example, address 3 gives
  // 0xA6 for writing and 0xA7 for reading.
  write_device_ = chip_.device_base | device_address_ << 1;
  read_device_ = write_device_ | 1;
}

void TwoWireMaster::FirstStep() {
  // Runs once, ahead of any START, so that both lines idle high before the first transfer.
  if (!first_step_) return;
  PinSequence& queue = frame_.queue;
  queue.Bus(address_bus_.list(), static_cast<UINT64>(device_address_));
  queue.High(sda_);
  queue.High(scl_);
  queue.PinMode(sda_, kOpenDrainMode);
  queue.PinMode(scl_, kOpenDrainMode);
  queue.D1();
  first_step_ = 0;
}

void TwoWireMaster::ComposeByte(const char* head, unsigned byte) {
  // The byte 0xA5 appears as 10100101B in base 2 and as A5H otherwise.
  if (base2_) {
    frame_.panel.Compose("%s%s%sB", head, NibbleText(byte >> 4), NibbleText(byte));
  } else {
    frame_.panel.Compose("%s%02XH", head, byte);
  }
}

bool TwoWireMaster::TakeRecord() {
  // A record lasts over many steps, so a new one is popped only after Finish has cleared
  // request_active_. The low byte is the data and the next byte the word address: 0x1234 writes
  // 0x34 to address 0x12.
  if (!request_active_) {
    PRODATA record = {};
    if (!PopRecord(frame_.component, &record)) return false;
    data_byte_ = static_cast<unsigned>(record.lldata & 0xFF);
    word_address_ = static_cast<unsigned>(record.lldata >> 8 & 0xFF);
    write_ = (record.lldata & chip_.read_flag) == 0;
    message_shown_ = 0;
    request_active_ = 1;
  }
  if (write_) {
    ComposeByte("【W】", data_byte_);
    // This code runs again for every phase of a write, but the panel must scroll only once per
    // record.
    if (!message_shown_) {
      message_shown_ = 1;
      frame_.panel.ScrollLogPanel();
    }
  }
  return true;
}

INT TwoWireMaster::Step() {
  FirstStep();
  INT played = 0;
  // While the wait lasts, TakeRecord is not reached and the return value stays 0.
  if (wait_pending_) Wait();
  // A wait that ends goes on to the next phase in the same call.
  if (!wait_pending_ && TakeRecord()) {
    RunPhase();
    played = 1;
  }
  frame_.MarkDirty();
  return played;
}

const TwoWireMaster::Phase* TwoWireMaster::CurrentRow() const {
  // Phase numbers need to be unique only within one table, as write_ picks the table; the first
  // matching row wins.
  for (const Phase& row : write_ ? chip_.write : chip_.read) {
    if (row.phase == phase_) return &row;
  }
  return nullptr;
}

void TwoWireMaster::RunPhase() {
  // Phases 0 and 1 are handled before the table is searched, so rows with these numbers would
  // never play. Each table needs a row for phase 2, and its chain must lead to phase 1, the only
  // place where the record is released.
  if (phase_ == 0) {
    SendStart();
    Log("%s",
        write_ ? "I2C写入数据操作，发送开始条件(START)" : "I2C读取数据操作，发送开始条件(START)");
    phase_ = 2;
  } else if (phase_ == 1) {
    Finish();
  } else if (const Phase* row = CurrentRow()) {
    PlayRow(*row);
  } else {
    // The idle line has no reference designator.
    MasterLogLine line;
    line.Compose("%s", "空闲状态（IDLE）");
    AddInfoLog(frame_.component, line.text());
  }
}

// A wait's row leaves the phase as it is: the wait moves it on.
void TwoWireMaster::PlayRow(const Phase& row) {
  // The byte plays return early because PlayByte logs the line with its value; the shared Log at
  // the end would print the format text itself.
  switch (row.play) {
    case Play::kWriteDevice:
      return PlayByte(row, write_device_);
    case Play::kReadDevice:
      return PlayByte(row, read_device_);
    case Play::kWordAddress:
      return PlayByte(row, word_address_);
    case Play::kDataByte:
      return PlayByte(row, data_byte_);
    case Play::kAcknowledge:
      AwaitAcknowledge();
      break;
    case Play::kRelease:
      ReleaseSda();
      break;
    case Play::kReadBits:
      AwaitReadBits();
      break;
    case Play::kStop:
      SendStop();
      phase_ = row.next;
      break;
    case Play::kStart:
      SendStart();
      phase_ = row.next;
      break;
    case Play::kNack:
      SendNack();
      phase_ = row.next;
      break;
  }
  Log("%s", row.line);
}

void TwoWireMaster::PlayByte(const Phase& row, unsigned byte) {
  SendByte(byte);
  Log(row.line, byte);
  phase_ = row.next;
}

// With the write flag set every acknowledge is a write's; a read's rows say
// whether SDA goes back to mode 5.
void TwoWireMaster::Wait() {
  // The row that began the wait is found again through phase_, which is why that row must not move
  // the phase on.
  const Phase* row = CurrentRow();
  if (row == nullptr) return;
  if (row->play == Play::kReadBits) {
    ReadBit(row->next);
  } else if (write_) {
    WaitWriteAck(row->next, row->acknowledged);
  } else {
    WaitAddressAck(row->next, row->acknowledged, row->sda_mode5);
  }
}

void TwoWireMaster::SendStart() {
  PinSequence& queue = frame_.queue;
  // SDA rises before SCL, so that in a repeated START, with SCL low, the rise is not taken for a
  // STOP. The START itself is SDA falling while SCL is high.
  queue.High(sda_);
  queue.D1();
  queue.High(scl_);
  queue.D1();
  queue.Low(sda_);
  queue.D1();
  if (chip_.start_leaves_scl_low) {
    queue.Low(scl_);
    queue.D1();
  }
}

void TwoWireMaster::SendStop() {
  PinSequence& queue = frame_.queue;
  // Expects SCL low on entry: pulling SDA down while SCL is high would be a START. The STOP is the
  // later rise of SDA under a high SCL.
  queue.Low(sda_);
  queue.D1();
  queue.High(scl_);
  queue.D1();
  queue.High(sda_);
  queue.D1();
}

void TwoWireMaster::SendByte(unsigned byte) {
  PinSequence& queue = frame_.queue;
  queue.ClockOutDelayAfter(scl_, sda_, byte, 8, BitOrder::kMsbFirst);
  // SCL goes low before SDA goes high, since the opposite order after a 0 bit could form a STOP.
  // The high level then leaves SDA to the slave's acknowledge.
  queue.Low(scl_);
  queue.D1();
  queue.High(sda_);
  queue.D1();
}

void TwoWireMaster::AwaitAcknowledge() {
  frame_.queue.PinMode(sda_, kInputMode);
  frame_.queue.D1();
  wait_pending_ = 1;
  // Makes the first AcknowledgeLevel call of this wait queue a clock instead of reading a level.
  clock_issued_ = 0;
}

void TwoWireMaster::ReleaseSda() {
  frame_.queue.High(sda_);
  frame_.queue.D1();
  AwaitAcknowledge();
}

void TwoWireMaster::AwaitReadBits() {
  frame_.queue.PinMode(sda_, kInputMode);
  frame_.queue.D1();
  // The bit counter and clock flag need no reset here, because ReadBit leaves them at 0 after the
  // eighth bit.
  wait_pending_ = 1;
}

void TwoWireMaster::SendNack() {
  PinSequence& queue = frame_.queue;
  if (chip_.nack_scl_low_first) {
    queue.Low(scl_);
    queue.D1();
  }
  queue.PinMode(sda_, kOpenDrainMode);
  queue.D1();
  // SDA stays high through the ninth clock, which tells the slave to stop sending and leaves the
  // line free for the STOP.
  queue.High(sda_);
  queue.D1();
  queue.High(scl_);
  queue.D1();
  queue.Low(scl_);
  queue.D1();
}

void TwoWireMaster::Finish() {
  SendStop();
  // Lets TakeRecord pop the next record; without it the same one would be played again from phase
  // 0.
  request_active_ = 0;
  frame_.queue.D2();
  Log("发送停止条件（STOP）");
  phase_ = 0;
}

bool TwoWireMaster::AcknowledgeLevel(BYTE* level) {
  if (!clock_issued_) {
    PinSequence& queue = frame_.queue;
    queue.D1();
    queue.High(scl_);
    queue.D1();
    queue.Sample(scl_);
    queue.D1();
    clock_issued_ = 1;
    return false;
  }
  if (!ReadNewLevel(frame_.component, sda_, scl_, level)) return false;
  // Cleared for either level, so a refused acknowledge starts over with a new clock request.
  clock_issued_ = 0;
  return true;
}

// No acknowledge (SDA 1) keeps the wait: the next step clocks again.
void TwoWireMaster::WaitWriteAck(int next, const char* line) {
  BYTE level = 0;
  if (!AcknowledgeLevel(&level) || level != 0) return;
  PinSequence& queue = frame_.queue;
  // SCL is lowered before SDA changes mode, so that a change of SDA cannot look like a START or
  // STOP.
  queue.Low(scl_);
  queue.D1();
  queue.PinMode(sda_, kOpenDrainMode);
  queue.D1();
  phase_ = next;
  Log("%s", line);
  wait_pending_ = 0;
}

void TwoWireMaster::WaitAddressAck(int next, const char* line, bool sda_mode5) {
  BYTE level = 0;
  if (!AcknowledgeLevel(&level) || level != 0) return;
  PinSequence& queue = frame_.queue;
  queue.D1();
  queue.Low(scl_);
  queue.D1();
  // Without the flag SDA stays in mode 0, as the slave goes on driving it for the read bits.
  if (sda_mode5) {
    queue.PinMode(sda_, kOpenDrainMode);
    queue.D1();
  }
  phase_ = next;
  wait_pending_ = 0;
  Log("%s", line);
}

void TwoWireMaster::ReadBit(int next) {
  PinSequence& queue = frame_.queue;
  // Each bit takes two calls, one to queue the clock and a later one to take the level, so a byte
  // needs at least sixteen. In both clock orders the sample is queued while SCL is high, when the
  // slave holds the bit stable.
  if (!bit_clock_issued_) {
    queue.D1();
    if (chip_.bit_clock_low_first) {
      queue.Low(scl_);
      queue.D1();
      queue.High(scl_);
      queue.D1();
      queue.Sample(scl_);
    } else {
      queue.High(scl_);
      queue.D1();
      queue.Sample(scl_);
      queue.D1();
      queue.Low(scl_);
    }
    queue.D1();
    bit_clock_issued_ = 1;
    return;
  }
  BYTE level = 0;
  if (!ReadNewLevel(frame_.component, sda_, scl_, &level)) return;
  // Bits arrive most significant first: 1, 0, 1 builds 1, 2, 5.
  read_byte_ = static_cast<uint8_t>(read_byte_ * 2 + (level & 1));
  ++read_bits_;
  bit_clock_issued_ = 0;
  if (read_bits_ < 8) {
    Log("【%02XH】第%d位串行数据成功读取", read_byte_, read_bits_);
    return;
  }
  read_bits_ = 0;
  ComposeByte("【R 】", read_byte_);
  frame_.panel.ScrollLogPanel();
  Log("【%02XH】8位IO数据成功读取", read_byte_);
  read_byte_ = 0;
  if (chip_.scl_low_after_byte) {
    queue.D1();
    queue.Low(scl_);
    queue.D1();
  }
  // Only the eighth bit gets here; the earlier ones return above and keep the wait pending.
  phase_ = next;
  wait_pending_ = 0;
}

void TwoWireMaster::Log(const char* format, ...) {
  char text[400];
  va_list args;
  va_start(args, format);
  // Text beyond 399 bytes is cut. The result is passed on through %s, so percent signs in it are
  // not read as formats again.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  MasterLogLine line;
  line.Compose("【%s】%s", frame_.reference.c_str(), text);
  AddInfoLog(frame_.component, line.text());
}

}  // namespace models
