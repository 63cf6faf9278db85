/*
 * Sends command and data bytes to a key-scan and LED driver and explains each one in the logs.
 * Each step takes one record: a command goes through DescribeCommand, which updates the address
 * mode or address, and a data byte is logged against that address before it moves on.
 * fixed_address_, address_ and data_bytes_ carry this picture of the chip from step to step, so
 * records must be handled in order.
 */
#include "models/Interface/KeyLedDriverMaster/key_led_driver_master.h"

#include "models/common/bus_master_log.h"
#include "models/common/model_exports.h"
#include "models/common/model_pins.h"
#include "models/common/model_step.h"

namespace {

constexpr INT kFillProperty = 102;
constexpr INT kFirstLineColourProperty = 103;
// One past the highest register a command can set (15); address_ stops here instead of wrapping.
constexpr unsigned kLastAddress = 16;
constexpr uint8_t kBytesPerTransfer = 16;
// The pulse widths that bits 2..0 of a display-control byte select.
constexpr const char* kPulseWidths[8] = {"1/16",  "2/16",  "4/16",  "10/16",
                                         "11/16", "12/16", "13/16", "14/16"};
// Indexed by bits 1..0 of a data command; 01 and 11 share the text for an invalid mode.
constexpr const char* kTransfers[4] = {"写数据到显示寄存器", "无效数据读写模式设置", "读键扫数据",
                                       "无效数据读写模式设置"};

}  // namespace

CKeyLedDriverMaster::CKeyLedDriverMaster() = default;

CDSIMMODEL* CKeyLedDriverMaster::GetSelf() noexcept { return this; }

ICOMPONENT* CKeyLedDriverMaster::GetComponent() noexcept { return frame_.component; }

INT CKeyLedDriverMaster::GetInterval(INT) noexcept { return -1; }

BOOL CKeyLedDriverMaster::IntervalProcess(INT) noexcept { return 0; }

BOOL CKeyLedDriverMaster::Initialize(ICOMPONENT* component, INT) noexcept {
  frame_.Initialize(component, {kFillProperty, kFirstLineColourProperty, 0});
  return TRUE;
}

BOOL CKeyLedDriverMaster::Setup(INT) noexcept {
  ICOMPONENT* component = frame_.component;
  models::BindPinsByName(component, &stb_, {"STB"});
  models::BindPinsByName(component, &clk_, {"CLK"});
  models::BindPinsByName(component, &dio_, {"DIO"});
  frame_.KeepReference();
  return TRUE;
}

// Bits 7..6 pick the kind of command. A byte from 00 to 3F is logged as invalid and changes
// neither mode nor address, yet StepProcess still sends it.
int CKeyLedDriverMaster::DescribeCommand(unsigned command) {
  const char* reference = frame_.reference.c_str();
  models::MasterLogLine line;
  int valid = 1;
  switch (command & 0xC0) {
    case 0x40:
      // The shift binds before the mask, so this is bit 2: 0x44 selects fixed addressing, 0x40
      // automatic increment.
      fixed_address_ = command >> 2 & 1;
      line.Compose("【%s】【%02XH】%s，%s，%s", reference, command,
                   command & 0x08 ? "测试模式（内部使用）" : "普通模式",
                   fixed_address_ ? "固定地址模式" : "自动地址增加模式", kTransfers[command & 3]);
      break;
    case 0x80:
      // 0x8A has bit 3 set, so the display is on, and its low bits 010 pick the width 4/16.
      line.Compose("【%s】【%02XH】%s，设置脉冲宽度为%s", reference, command,
                   command & 0x08 ? "打开显示" : "关闭显示", kPulseWidths[command & 7]);
      break;
    case 0xC0:
      // 0xC5 sets register 5. In automatic mode the next data bytes are then logged for 05, 06,
      // 07.
      address_ = command & 0x0F;
      line.Compose("【%s】【%02XH】设置显示寄存器地址为%02XH", reference, command, address_);
      break;
    default:
      line.Compose("【%s】【%02XH】无效指令", reference, command);
      valid = 0;
      break;
  }
  models::AddInfoThenRunLog(frame_.component, line.text());
  return valid;
}

void CKeyLedDriverMaster::QueueByte(unsigned byte) {
  frame_.queue.ClockOutDelayAfter(clk_, dio_, byte, 8, models::BitOrder::kLsbFirst);
}

INT CKeyLedDriverMaster::StepProcess(INT, INT) noexcept {
  PRODATA record = {};
  if (!models::PopRecord(frame_.component, &record)) {
    frame_.ClearDirty();
    return 0;
  }
  models::PinSequence& queue = frame_.queue;
  queue.D1();
  const unsigned byte = static_cast<unsigned>(record.lldata & 0xFF);
  if (record.type == models::kCommandRecord) {
    // Every command starts a new transfer.
    data_bytes_ = 0;
    frame_.panel.Compose("[C]%02XH", byte);
    DescribeCommand(byte);
    // STB high ends the transfer before, and STB low opens the new one. It stays low after the
    // command byte, so the data bytes that follow belong to the same transfer.
    queue.High(stb_);
    queue.D1();
    queue.Low(stb_);
    queue.D1();
    QueueByte(byte);
  } else if (record.type == models::kDataRecord) {
    ++data_bytes_;
    frame_.panel.Compose("[D]%02XH", byte);
    models::MasterLogLine line;
    // Composed before address_ advances, so the line names the register this byte goes to.
    line.Compose("【%s】【%02XH】往显示寄存器地址%02XH中写入的数据", frame_.reference.c_str(), byte,
                 address_);
    models::AddInfoThenRunLog(frame_.component, line.text());
    QueueByte(byte);
    if (!fixed_address_ && address_ < kLastAddress) ++address_;
    // Counts in both address modes. After sixteen data bytes STB goes high without waiting for the
    // next command.
    if (data_bytes_ == kBytesPerTransfer) {
      data_bytes_ = 0;
      queue.High(stb_);
      queue.D1();
    }
  }
  // A record of another type sends nothing and shows the last message again.
  frame_.panel.ScrollLogPanel();
  queue.D2();
  return 1;
}

void CKeyLedDriverMaster::Reserved() noexcept {}

INT CKeyLedDriverMaster::Reserved2() noexcept { return 0; }

void* CKeyLedDriverMaster::Draw(void*, void*, void*) noexcept { return frame_.Draw(); }

BOOL CKeyLedDriverMaster::Refresh(INT) noexcept { return frame_.Refresh(*this); }

INT CKeyLedDriverMaster::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CKeyLedDriverMaster>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) {
  models::FreeModel<CKeyLedDriverMaster>(model);
}
