// The two I2C masters, played against a slave that answers every sample
// request on SCL, one a step, with the next of its levels on SDA.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "tests/models/bus_master_fixture.h"

namespace {

using mastertest::ClockedBits;
using mastertest::MasterHost;
using Cycle = std::vector<std::string>;
using Lines = std::vector<std::wstring>;

const std::vector<std::wstring> kPins = {L"SCL", L"SDA", L"A0", L"A1", L"A2"};

// The levels of `byte`, most significant first.
std::deque<BYTE> Bits(unsigned byte) {
  std::deque<BYTE> bits;
  for (int bit = 7; bit >= 0; --bit) bits.push_back(byte >> bit & 1);
  return bits;
}

std::deque<BYTE> Join(std::deque<BYTE> first, const std::deque<BYTE>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

TEST(TwoWireEepromMaster, AByteWriteTakesElevenStepsWithAnAcknowledgingSlave) {
  MasterHost master("TwoWireEepromMaster", kPins, L"U6");
  master.SetDecimal(100, 1);
  master.SetDecimal(101, 2);
  master.SetDecimal(102, 5);
  master.component().AddPreset(0, 0x012A5);
  master.host().Start();
  std::deque<BYTE> acks = {0, 0, 0};
  std::vector<INT> results;
  const Cycle cycle = master.StepAnswering(12, L"SDA", L"SCL", acks, &results);
  EXPECT_EQ(results, (std::vector<INT>{1, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 0}));
  EXPECT_EQ(Cycle(cycle.begin(), cycle.begin() + 12),
            (Cycle{"A0=5", "SDA+", "SCL+", "SDA m5", "SCL m5", "d1", "SDA+", "d1", "SCL+", "d1",
                   "SDA-", "d1"}))
      << "the first step's levels, then START";
  // The device byte, the word address and the data, each followed by an
  // acknowledge clock on the released SDA; STOP's SCL edge last.
  EXPECT_EQ(ClockedBits(cycle, "SCL", "SDA"),
            "11"
            "10101010"
            "1"
            "00010010"
            "1"
            "10100101"
            "1"
            "0");
  EXPECT_EQ(Cycle(cycle.end() - 7, cycle.end()),
            (Cycle{"SDA-", "d1", "SCL+", "d1", "SDA+", "d1", "d2"}));
  EXPECT_EQ(
      master.component().info_log(),
      (Lines{L"【U6】I2C写入数据操作，发送开始条件(START)",
             L"【U6】【AAH】发送设备地址与读写标记（1-0-1-0-A2-A1-A0-R/W#）",
             L"【U6】开始应答（ACK）", L"【U6】发送设备地址后成功应答", L"【U6】【12H】发送8位地址",
             L"【U6】开始应答（ACK）", L"【U6】发送数据地址后成功应答", L"【U6】【A5H】发送8位数据",
             L"【U6】开始应答（ACK）", L"【U6】发送数据后成功应答",
             L"【U6】发送停止条件（STOP）"}));
  EXPECT_TRUE(master.component().run_log().empty());
  master.host().Refresh();
  EXPECT_EQ(master.PanelLines(), (Lines{L"", L"", L"", L"【W】A5H"})) << "shown once";
}

// A random read: the word address written, STOP, START, the read device
// byte, then eight bits read one by one: each clocked on one step and taken
// on a later one, so that no bit is answered by the acknowledge before it.
TEST(TwoWireEepromMaster, ARandomReadReturnsTheSlavesByte) {
  MasterHost master("TwoWireEepromMaster", kPins, L"U6");
  master.component().AddPreset(0, 0x10023);
  master.host().Start();
  std::deque<BYTE> levels = Join({0, 0, 0}, Bits(0xA5));
  const Cycle cycle = master.StepAnswering(40, L"SDA", L"SCL", levels);
  EXPECT_TRUE(levels.empty());
  master.host().Refresh();
  EXPECT_EQ(master.PanelLines().back(), L"【R 】A5H");
  const Lines log = master.component().info_log();
  const Lines expected_start = {
      L"【U6】I2C读取数据操作，发送开始条件(START)",
      L"【U6】【A0H】发送设备地址与读写标记（1-0-1-0-A2-A1-A0-R/W#）",
      L"【U6】开始应答（ACK）",
      L"【U6】发送设备地址后成功应答",
      L"【U6】【00H】发送读取数据的地址",
      L"【U6】发送需要写入数据的地址后应答（ACK）",
      L"【U6】发送需要写入数据的地址后成功应答（ACK）",
      L"【U6】发送停止条件（STOP），后续需要再次发送设备地址与需要写入的数据",
      L"【U6】发送开始条件（START），准备再次发送设备地址",
      L"【U6】【A1H】再次发送设备地址与读写标记（1-0-1-0-A2-A1-A0-R/W#）",
      L"【U6】开始应答（ACK）",
      L"【U6】再次发送设备地址后成功应答",
      L"【U6】开始读取数据",
      L"【U6】【01H】第1位串行数据成功读取",
      L"【U6】【02H】第2位串行数据成功读取",
      L"【U6】【05H】第3位串行数据成功读取",
      L"【U6】【0AH】第4位串行数据成功读取",
      L"【U6】【14H】第5位串行数据成功读取",
      L"【U6】【29H】第6位串行数据成功读取",
      L"【U6】【52H】第7位串行数据成功读取",
      L"【U6】【A5H】8位IO数据成功读取",
      L"【U6】数据读取完毕，开始发出非应答（NACK）",
      L"【U6】发送停止条件（STOP）"};
  EXPECT_EQ(log, expected_start);
  // The no-acknowledge after the byte: SDA released high for one clock, then
  // STOP.
  EXPECT_EQ(ClockedBits(cycle, "SCL", "SDA").substr(ClockedBits(cycle, "SCL", "SDA").size() - 2),
            "10");
}

TEST(TwoWireEepromMaster, ASlaveThatDoesNotAcknowledgeIsClockedAgain) {
  MasterHost master("TwoWireEepromMaster", kPins);
  master.component().AddPreset(0, 0x00042);
  master.host().Start();
  std::deque<BYTE> levels = {1, 1, 0};
  std::vector<INT> results;
  master.StepAnswering(9, L"SDA", L"SCL", levels, &results);
  // START, device byte, acknowledge set-up; then clock, NACK, clock, NACK,
  // clock, ACK with the word address.
  EXPECT_EQ(results, (std::vector<INT>{1, 1, 1, 0, 0, 0, 0, 0, 1}));
  const Lines log = master.component().info_log();
  EXPECT_EQ(log.back(), L"【U1】【00H】发送8位地址");
  EXPECT_EQ(log.size(), 5u) << "no line while the slave does not acknowledge";
}

TEST(TwoWireMasters, DeviceBytesFromTheAddressProperty) {
  struct Case {
    const char* library;
    INT address;  // property 102
    const char* pins;
    const wchar_t* device_line;
  };
  const Case cases[] = {
      {"TwoWireEepromMaster", 5, "A0=5",
       L"【U1】【AAH】发送设备地址与读写标记（1-0-1-0-A2-A1-A0-R/W#）"},
      {"TwoWireEepromMaster", -3, "A0=1",
       L"【U1】【A2H】发送设备地址与读写标记（1-0-1-0-A2-A1-A0-R/W#）"},
      {"TwoWireEepromMaster", 9, "A0=7",
       L"【U1】【AEH】发送设备地址与读写标记（1-0-1-0-A2-A1-A0-R/W#）"},
      {"TwoWireExpanderMaster", 5, "A0=5",
       L"【U1】【4AH】发送设备地址与读写标记（0-1-0-0-A2-A1-A0-R/W#）"},
      {"TwoWireExpanderMaster", 0, "A0=0",
       L"【U1】【40H】发送设备地址与读写标记（0-1-0-0-A2-A1-A0-R/W#）"},
  };
  for (const Case& c : cases) {
    MasterHost master(c.library, kPins);
    master.SetDecimal(102, c.address);
    master.component().AddPreset(0, 0x55);
    master.host().Start();
    master.host().Step(Running);
    EXPECT_EQ(master.TakeCycle().at(0), c.pins) << c.library << " " << c.address;
    master.host().Step(Running);
    EXPECT_EQ(master.component().info_log().back(), c.device_line);
  }
}

// Without A2 the address list has A0 and A1; the device byte still carries
// bit 2 of the address.
TEST(TwoWireMasters, ASymbolWithoutA2) {
  MasterHost master("TwoWireExpanderMaster", {L"SCL", L"SDA", L"A0", L"A1"});
  master.SetDecimal(102, 5);
  master.component().AddPreset(0, 0x155);
  master.host().Start();
  master.host().Step(Running);
  EXPECT_EQ(master.TakeCycle().at(0), "A0=1");
  master.host().Step(Running);
  EXPECT_EQ(master.component().info_log().back(),
            L"【U1】【4BH】发送设备地址与读写标记（0-1-0-0-A2-A1-A0-R/W#）");
}

TEST(TwoWireExpanderMaster, WritesThePortByte) {
  for (bool base2 : {false, true}) {
    MasterHost master("TwoWireExpanderMaster", kPins, L"U7");
    if (base2) master.SetText(103, L"二");
    master.component().AddPreset(0, 0x0FF);
    master.host().Start();
    std::deque<BYTE> acks = {0, 0};
    const Cycle cycle = master.StepAnswering(10, L"SDA", L"SCL", acks);
    EXPECT_TRUE(acks.empty());
    // START ends with SCL low; the device byte and the port byte.
    EXPECT_EQ(ClockedBits(cycle, "SCL", "SDA"),
              "11"
              "01000000"
              "1"
              "11111111"
              "1"
              "0");
    EXPECT_EQ(master.component().info_log(),
              (Lines{L"【U7】I2C写入数据操作，发送开始条件(START)",
                     L"【U7】【40H】发送设备地址与读写标记（0-1-0-0-A2-A1-A0-R/W#）",
                     L"【U7】开始应答（ACK）", L"【U7】发送设备地址后成功应答",
                     L"【U7】【FFH】发送8位IO数据", L"【U7】开始应答（ACK）",
                     L"【U7】发送数据后成功应答", L"【U7】发送停止条件（STOP）"}));
    master.host().Refresh();
    EXPECT_EQ(master.PanelLines().back(), base2 ? L"【W】11111111B" : L"【W】FFH");
  }
}

TEST(TwoWireExpanderMaster, ReadsThePort) {
  MasterHost master("TwoWireExpanderMaster", kPins, L"U7");
  master.SetText(103, L"二");
  master.component().AddPreset(0, 0x100);
  master.host().Start();
  std::deque<BYTE> levels = Join({0}, Bits(0x3C));
  master.StepAnswering(30, L"SDA", L"SCL", levels);
  EXPECT_TRUE(levels.empty());
  master.host().Refresh();
  EXPECT_EQ(master.PanelLines().back(), L"【R 】00111100B");
  const Lines log = master.component().info_log();
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[1], L"【U7】【41H】发送设备地址与读写标记（0-1-0-0-A2-A1-A0-R/W#）");
  EXPECT_EQ(log[4], L"【U7】开始读取IO数据");
  EXPECT_EQ(Lines(log.end() - 3, log.end()),
            (Lines{L"【U7】【3CH】8位IO数据成功读取", L"【U7】数据读取完毕，开始发出非应答（NACK）",
                   L"【U7】发送停止条件（STOP）"}));
}

}  // namespace
