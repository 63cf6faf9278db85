#include "models/Interface/TwoWireExpanderMaster/two_wire_expander_master.h"

#include "models/common/model_exports.h"

namespace {

using Phase = models::TwoWireMaster::Phase;
using Play = models::TwoWireMaster::Play;

// The port byte written after the device byte, each acknowledged on a
// released SDA.
constexpr Phase kWrite[] = {
    {2, Play::kWriteDevice, "【%02XH】发送设备地址与读写标记（0-1-0-0-A2-A1-A0-R/W#）", 4},
    {4, Play::kRelease, "开始应答（ACK）", 5, "发送设备地址后成功应答"},
    {5, Play::kDataByte, "【%02XH】发送8位IO数据", 6},
    {6, Play::kRelease, "开始应答（ACK）", 1, "发送数据后成功应答"},
};

// The port's eight bits read after the read device byte, and no
// acknowledge.
constexpr Phase kRead[] = {
    {2, Play::kReadDevice, "【%02XH】发送设备地址与读写标记（0-1-0-0-A2-A1-A0-R/W#）", 4},
    {4, Play::kRelease, "开始应答（ACK）", 7, "发送设备地址后成功应答"},
    {7, Play::kReadBits, "开始读取IO数据", 9},
    {9, Play::kNack, "数据读取完毕，开始发出非应答（NACK）", 1},
};

// START leaves SCL low; a read bit is clocked low then high; after eight
// bits SCL goes low, and the no-acknowledge drives it low again first.
constexpr models::TwoWireMaster::Chip kExpander = {.device_base = 0x40,
                                                   .read_flag = 0x100,
                                                   .start_leaves_scl_low = true,
                                                   .bit_clock_low_first = true,
                                                   .scl_low_after_byte = true,
                                                   .nack_scl_low_first = true,
                                                   .write = kWrite,
                                                   .read = kRead};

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

INT CTwoWireExpanderMaster::StepProcess(INT, INT) noexcept { return master_.Step(); }

void CTwoWireExpanderMaster::Reserved() noexcept {}

INT CTwoWireExpanderMaster::Reserved2() noexcept { return 0; }

void* CTwoWireExpanderMaster::Draw(void*, void*, void*) noexcept { return master_.frame().Draw(); }

BOOL CTwoWireExpanderMaster::Refresh(INT) noexcept { return master_.frame().Refresh(*this); }

INT CTwoWireExpanderMaster::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CTwoWireExpanderMaster>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) {
  models::FreeModel<CTwoWireExpanderMaster>(model);
}
