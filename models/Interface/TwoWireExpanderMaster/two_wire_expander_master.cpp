#include "models/Interface/TwoWireExpanderMaster/two_wire_expander_master.h"

#include "models/common/model_exports.h"

namespace {

// Device bytes 0-1-0-0-A2-A1-A0-R/W#; START leaves SCL low; a read bit is
// clocked low then high; after eight bits SCL goes low and phase 9 follows.
constexpr models::TwoWireMaster::Chip kExpander = {
    0x40, "0-1-0-0-A2-A1-A0-R/W#", 0x100, true, true, true, 9};

}  // namespace

CTwoWireExpanderMaster::CTwoWireExpanderMaster() : master_(kExpander) {}

CDSIMMODEL* CTwoWireExpanderMaster::GetSelf() noexcept { return this; }

ICOMPONENT* CTwoWireExpanderMaster::GetComponent() noexcept { return master_.frame().component; }

INT CTwoWireExpanderMaster::GetInterval(INT) noexcept { return -1; }

BOOL CTwoWireExpanderMaster::IntervalProcess(INT) noexcept { return 0; }

BOOL CTwoWireExpanderMaster::Initialize(ICOMPONENT* component, INT) noexcept {
  master_.Initialize(component);
  return TRUE;
}

BOOL CTwoWireExpanderMaster::Setup(INT) noexcept {
  master_.Setup();
  return TRUE;
}

void CTwoWireExpanderMaster::Wait(bool write) {
  if (write) {
    if (master_.phase() == 4) {
      master_.WaitWriteAck(5, "发送设备地址后成功应答");
    } else {
      master_.WaitWriteAck(1, "发送数据后成功应答");
    }
  } else if (master_.phase() == 4) {
    master_.WaitAddressAck(7, "发送设备地址后成功应答", false);
  } else if (master_.phase() == 7) {
    master_.ReadBit();
  }
}

// The write driver.
void CTwoWireExpanderMaster::RunWrite() {
  switch (master_.phase()) {
    case 0:
      master_.PlayStart(true);
      break;
    case 2:
      master_.PlayDeviceByte(master_.write_device());
      break;
    case 4:
    case 6:
      master_.PlayRelease();
      break;
    case 5:
      master_.SendByte(master_.data_byte());
      master_.Log("【%02XH】发送8位IO数据", master_.data_byte());
      master_.set_phase(6);
      break;
    case 1:
      master_.Finish();
      break;
    default:
      master_.PlayIdle();
      break;
  }
}

void CTwoWireExpanderMaster::RunRead() {
  switch (master_.phase()) {
    case 0:
      master_.PlayStart(false);
      break;
    case 2:
      master_.PlayDeviceByte(master_.read_device());
      break;
    case 4:
      master_.PlayRelease();
      break;
    case 7:
      master_.AwaitReadBits();
      master_.Log("开始读取IO数据");
      break;
    case 9:
      master_.SendNack(true);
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

INT CTwoWireExpanderMaster::StepProcess(INT, INT) noexcept {
  return master_.Step([this](bool write) { Wait(write); },
                      [this](bool write) { write ? RunWrite() : RunRead(); });
}

void CTwoWireExpanderMaster::Reserved() noexcept {}

INT CTwoWireExpanderMaster::Reserved2() noexcept { return 0; }

void* CTwoWireExpanderMaster::Draw(void*, void*, void*) noexcept { return master_.frame().Draw(); }

BOOL CTwoWireExpanderMaster::Refresh(INT) noexcept { return master_.frame().Refresh(*this); }

INT CTwoWireExpanderMaster::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CTwoWireExpanderMaster>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) {
  models::FreeModel<CTwoWireExpanderMaster>(model);
}
