/*
 * Turns each pre-set record into one read or write cycle on a parallel port chip. Setup binds the
 * pins, groups data and address lines into buses and queues a reset pulse. Each step first lets
 * read_ deal with an earlier read; only when nothing is pending does it take the next record,
 * queue the cycle and announce it. chinese_ selects the language of the port names and of the
 * messages around them.
 */
#include "models/Interface/PpiPortMaster/ppi_port_master.h"

#include "models/common/bus_master_log.h"
#include "models/common/model_exports.h"
#include "models/common/model_pins.h"
#include "models/common/model_step.h"

namespace {

constexpr INT kFillProperty = 102;
constexpr INT kLineColourProperty = 103;
constexpr INT kLanguageProperty = 104;
// A record holds the direction in bit 10, the port in bits 9..8 and the data in bits 7..0. So
// 0x2A5 writes A5 to port C, and 0x500 reads port B.
constexpr INT64 kReadBit = 0x400;
// Bits 9..8 ride along in the bus value; only bits 7..0 reach D0-D7.
constexpr INT64 kBusValueMask = 0x3FF;

// Indexed by the port number, which is also the value put on A1 and A0; both tables must keep this
// order.
constexpr const char* kChinesePorts[4] = {"端口A", "端口B", "端口C", "控制寄存器"};
constexpr const char* kEnglishPorts[4] = {"PORT A", "PORT B", "PORT C", "CTRL REG"};

}  // namespace

CPpiPortMaster::CPpiPortMaster() = default;

CDSIMMODEL* CPpiPortMaster::GetSelf() noexcept { return this; }

ICOMPONENT* CPpiPortMaster::GetComponent() noexcept { return frame_.component; }

INT CPpiPortMaster::GetInterval(INT) noexcept { return -1; }

BOOL CPpiPortMaster::IntervalProcess(INT) noexcept { return 0; }

BOOL CPpiPortMaster::Initialize(ICOMPONENT* component, INT) noexcept {
  frame_.Initialize(component, {kFillProperty, kLineColourProperty, 0});
  chinese_ = models::ReadChineseSwitch(component, kLanguageProperty);
  return TRUE;
}

BOOL CPpiPortMaster::Setup(INT) noexcept {
  ICOMPONENT* component = frame_.component;
  models::BindPinsByName(component, data_, {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"});
  models::BindPinsByName(component, address_, {"A0", "A1"});
  models::BindPinsByName(component, &rst_, {"RST"});
  models::BindPinsByName(component, &cs_, {"CS#"});
  models::BindPinsByName(component, &wr_, {"WR#"});
  models::BindPinsByName(component, &rd_, {"RD#"});
  // The buses are built from pins bound above, lowest bit first, so that bit 0 of a value lands on
  // D0 and on A0.
  models::AppendToBus(component, &data_bus_.list(), data_, 8);
  models::AppendToBus(component, &address_bus_.list(), address_, 2);
  frame_.KeepReference();
  models::PinSequence& queue = frame_.queue;
  // RST stays high while the other lines take their resting levels and drops last, so the chip
  // leaves reset with WR# and RD# inactive.
  queue.High(rst_);
  queue.Low(cs_);
  queue.High(wr_);
  queue.High(rd_);
  queue.Low(address_[0]);
  queue.Low(address_[1]);
  queue.Low(rst_);
  return TRUE;
}

INT CPpiPortMaster::StepProcess(INT, INT) noexcept {
  const models::ReadWriteTexts& texts = models::ReadWriteTextsIn(chinese_);
  PRODATA record = {};
  // While a read is pending the step ends before PopRecord, so the next record stays queued for a
  // later step.
  if (read_.Waiting(frame_, texts, data_bus_.list(), rd_)) return 0;
  if (!models::PopRecord(frame_.component, &record)) return 0;
  const bool read = (record.lldata & kReadBit) != 0;
  // The shift binds before the mask: 0x2A5 >> 8 is 2, port C.
  const unsigned port = static_cast<unsigned>(record.lldata >> 8 & 3);
  models::PinSequence& queue = frame_.queue;
  queue.BusMode(data_bus_.list(), read ? 0 : 4);
  queue.D1();
  queue.D1();
  queue.Low(cs_);
  queue.D1();
  // Only one strobe falls per cycle, RD# for a read and WR# for a write.
  queue.Low(read ? rd_ : wr_);
  queue.D1();
  queue.Bus(data_bus_.list(), static_cast<UINT64>(record.lldata & kBusValueMask));
  queue.Bus(address_bus_.list(), port);
  queue.D1();
  // Passing the direction to read_ ties this cycle to the Waiting call at the start of the next
  // step.
  read_.EndCycle(frame_, read, rd_, wr_, cs_);
  const char* port_name = (chinese_ ? kChinesePorts : kEnglishPorts)[port];
  // A read has no value to show yet, so its message just says that reading is under way. The
  // English format puts a space after the port name, the Chinese one does not.
  if (read) {
    frame_.panel.Compose(chinese_ ? "【%s%s】" : "【%s %s】", port_name,
                         chinese_ ? "读取中..." : "READING...");
  } else {
    frame_.panel.Compose(texts.write_message, texts.writing, port_name,
                         static_cast<unsigned>(record.lldata & 0xFF));
  }
  models::AnnounceMessage(frame_);
  return 1;
}

void CPpiPortMaster::Reserved() noexcept {}

INT CPpiPortMaster::Reserved2() noexcept { return 0; }

void* CPpiPortMaster::Draw(void*, void*, void*) noexcept { return frame_.Draw(); }

BOOL CPpiPortMaster::Refresh(INT) noexcept { return frame_.Refresh(*this); }

INT CPpiPortMaster::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CPpiPortMaster>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CPpiPortMaster>(model); }
