/*
 * Describes the byte write and random read of an I2C EEPROM as two tables of phases and leaves it
 * to the shared two-wire master to play them. The class holds no protocol state of its own: its
 * calls are passed on to master_, which also owns the frame with the component and the panel.
 * Initialize, Setup and the steps must come in that order, since each builds on what the one
 * before has set.
 */
#include "models/Interface/TwoWireEepromMaster/two_wire_eeprom_master.h"

#include "models/common/model_exports.h"

namespace {

using Phase = models::TwoWireMaster::Phase;
using Play = models::TwoWireMaster::Play;

// A byte write: the device byte, the word address and the data byte, each
// acknowledged.
constexpr Phase kWrite[] = {
    {2, Play::kWriteDevice, "【%02XH】发送设备地址与读写标记（1-0-1-0-A2-A1-A0-R/W#）", 4},
    {4, Play::kAcknowledge, "开始应答（ACK）", 9, "发送设备地址后成功应答"},
    {9, Play::kWordAddress, "【%02XH】发送8位地址", 10},
    {10, Play::kAcknowledge, "开始应答（ACK）", 11, "发送数据地址后成功应答"},
    {11, Play::kDataByte, "【%02XH】发送8位数据", 12},
    {12, Play::kAcknowledge, "开始应答（ACK）", 1, "发送数据后成功应答"},
};

// A random read: the word address written, STOP, START again, the read
// device byte, eight bits read and no acknowledge.
constexpr Phase kRead[] = {
    {2, Play::kWriteDevice, "【%02XH】发送设备地址与读写标记（1-0-1-0-A2-A1-A0-R/W#）", 4},
    {4, Play::kAcknowledge, "开始应答（ACK）", 9, "发送设备地址后成功应答", true},
    {9, Play::kWordAddress, "【%02XH】发送读取数据的地址", 10},
    {10, Play::kAcknowledge, "发送需要写入数据的地址后应答（ACK）", 7,
     "发送需要写入数据的地址后成功应答（ACK）", true},
    {7, Play::kStop, "发送停止条件（STOP），后续需要再次发送设备地址与需要写入的数据", 8},
    {8, Play::kStart, "发送开始条件（START），准备再次发送设备地址", 5},
    {5, Play::kReadDevice, "【%02XH】再次发送设备地址与读写标记（1-0-1-0-A2-A1-A0-R/W#）", 6},
    {6, Play::kAcknowledge, "开始应答（ACK）", 13, "再次发送设备地址后成功应答"},
    {13, Play::kReadBits, "开始读取数据", 15},
    {15, Play::kNack, "数据读取完毕，开始发出非应答（NACK）", 1},
};

// The phases above are linked by number, not by position: a row starts with its own number, and
// the one after its first text names the row to follow. A write runs 2, 4, 9, 10, 11, 12 and a
// read 2, 4, 9, 10, 7, 8, 5, 6, 13, 15. Both end by naming 1, which has no row in either table. To
// renumber a row, change the rows that lead to it as well. The base 0xA0 supplies the leading
// 1-0-1-0 of the device byte: with A2 A1 A0 = 001 a write sends 0xA2 and a read 0xA3.
constexpr models::TwoWireMaster::Chip kEeprom = {.device_base = 0xA0,
                                                 .read_flag = 0x10000,
                                                 .start_leaves_scl_low = false,
                                                 .bit_clock_low_first = false,
                                                 .scl_low_after_byte = false,
                                                 .nack_scl_low_first = false,
                                                 .write = kWrite,
                                                 .read = kRead};

}  // namespace

// kEeprom and its tables have static storage, so they outlive any model whose master_ refers to
// them.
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
  // Needs the component that Initialize handed to master_.
  master_.Setup();
  return TRUE;
}

INT CTwoWireEepromMaster::StepProcess(INT, INT) noexcept { return master_.Step(); }

void CTwoWireEepromMaster::Reserved() noexcept {}

INT CTwoWireEepromMaster::Reserved2() noexcept { return 0; }

void* CTwoWireEepromMaster::Draw(void*, void*, void*) noexcept { return master_.frame().Draw(); }

BOOL CTwoWireEepromMaster::Refresh(INT) noexcept { return master_.frame().Refresh(*this); }

INT CTwoWireEepromMaster::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CTwoWireEepromMaster>(); }

// Must name the same class as CreatedSimModel, so that a model is freed as the type it was made
// as.
extern "C" void DeletedSimModel(CDSIMMODEL* model) {
  models::FreeModel<CTwoWireEepromMaster>(model);
}
