#include "models/Interface/TwoWireEepromMaster/two_wire_eeprom_master.h"

#include "models/common/model_exports.h"

namespace {

// Device bytes 1-0-1-0-A2-A1-A0-R/W#; eight read bits lead to phase 15.
constexpr models::TwoWireMaster::Chip kEeprom = {
    0xA0, "1-0-1-0-A2-A1-A0-R/W#", 0x10000, false, false, false, 15};

}  // namespace

CTwoWireEepromMaster::CTwoWireEepromMaster() : master_(kEeprom) {}

CDSIMMODEL* CTwoWireEepromMaster::GetSelf() noexcept { return this; }

ICOMPONENT* CTwoWireEepromMaster::GetComponent() noexcept { return master_.frame().component; }

INT CTwoWireEepromMaster::GetInterval(INT) noexcept { return -1; }

BOOL CTwoWireEepromMaster::IntervalProcess(INT) noexcept { return 0; }

BOOL CTwoWireEepromMaster::Initialize(ICOMPONENT* component, INT) noexcept {
  master_.Initialize(component);
  return TRUE;
}

BOOL CTwoWireEepromMaster::Setup(INT) noexcept {
  master_.Setup();
  return TRUE;
}

void CTwoWireEepromMaster::Wait(bool write) {
  if (write) {
    switch (master_.phase()) {
      case 4:
        master_.WaitWriteAck(9, "发送设备地址后成功应答");
        break;
      case 10:
        master_.WaitWriteAck(11, "发送数据地址后成功应答");
        break;
      default:
        master_.WaitWriteAck(1, "发送数据后成功应答");
        break;
    }
    return;
  }
  switch (master_.phase()) {
    case 4:
      master_.WaitAddressAck(9, "发送设备地址后成功应答", true);
      break;
    case 6:
      master_.WaitAddressAck(13, "再次发送设备地址后成功应答", false);
      break;
    case 10:
      master_.WaitAddressAck(7, "发送需要写入数据的地址后成功应答（ACK）", true);
      break;
    case 13:
      master_.ReadBit();
      break;
  }
}

void CTwoWireEepromMaster::RunWrite() {
  switch (master_.phase()) {
    case 0:
      master_.PlayStart(true);
      break;
    case 2:
      master_.PlayDeviceByte(master_.write_device());
      break;
    case 4:
    case 10:
    case 12:
      master_.PlayAcknowledge();
      break;
    case 9:
      master_.SendByte(master_.word_address());
      master_.Log("【%02XH】发送8位地址", master_.word_address());
      master_.set_phase(10);
      break;
    case 11:
      master_.SendByte(master_.data_byte());
      master_.Log("【%02XH】发送8位数据", master_.data_byte());
      master_.set_phase(12);
      break;
    case 1:
      master_.Finish();
      break;
    default:
      master_.PlayIdle();
      break;
  }
}

void CTwoWireEepromMaster::RunRead() {
  switch (master_.phase()) {
    case 0:
      master_.PlayStart(false);
      break;
    case 2:
      master_.PlayDeviceByte(master_.write_device());
      break;
    case 4:
    case 6:
      master_.PlayAcknowledge();
      break;
    case 9:
      master_.SendByte(master_.word_address());
      master_.Log("【%02XH】发送读取数据的地址", master_.word_address());
      master_.set_phase(10);
      break;
    case 10:
      master_.AwaitAcknowledge();
      master_.Log("发送需要写入数据的地址后应答（ACK）");
      break;
    case 7:
      master_.SendStop();
      master_.Log("发送停止条件（STOP），后续需要再次发送设备地址与需要写入的数据");
      master_.set_phase(8);
      break;
    case 8:
      master_.SendStart();
      master_.Log("发送开始条件（START），准备再次发送设备地址");
      master_.set_phase(5);
      break;
    case 5:
      master_.SendByte(master_.read_device());
      master_.Log("【%02XH】再次发送设备地址与读写标记（1-0-1-0-A2-A1-A0-R/W#）",
                  master_.read_device());
      master_.set_phase(6);
      break;
    case 13:
      master_.AwaitReadBits();
      master_.Log("开始读取数据");
      break;
    case 15:
      master_.SendNack(false);
      master_.Log("数据读取完毕，开始发出非应答（NACK）");
      master_.set_phase(1);
      break;
    case 1:
      master_.Finish();
      break;
    default:
      master_.PlayIdle();
      break;
  }
}

INT CTwoWireEepromMaster::StepProcess(INT, INT) noexcept {
  return master_.Step([this](bool write) { Wait(write); },
                      [this](bool write) { write ? RunWrite() : RunRead(); });
}

void CTwoWireEepromMaster::Reserved() noexcept {}

INT CTwoWireEepromMaster::Reserved2() noexcept { return 0; }

void* CTwoWireEepromMaster::Draw(void*, void*, void*) noexcept { return master_.frame().Draw(); }

BOOL CTwoWireEepromMaster::Refresh(INT) noexcept { return master_.frame().Refresh(*this); }

INT CTwoWireEepromMaster::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CTwoWireEepromMaster>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) {
  models::FreeModel<CTwoWireEepromMaster>(model);
}
