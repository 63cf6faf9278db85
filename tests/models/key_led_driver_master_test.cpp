// The TM1638-type key and LED driver master: bytes least significant bit
// first, commands described, display addresses followed, and the transfer
// framing by STB.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/models/bus_master_fixture.h"

namespace {

using mastertest::ClockedBits;
using mastertest::MasterHost;
using Cycle = std::vector<std::string>;
using Lines = std::vector<std::wstring>;

// These names are the ones that appear in the recorded cycles, as in "STB+" or "CLK-", and the
// ones ClockedBits is given to pick the clock and the data line.
const std::vector<std::wstring> kPins = {L"STB", L"CLK", L"DIO"};

// Queues the records, starts the host and steps once for each record, so the logs are complete
// when the caller gets the master. Type 0 is a command byte and type 1 a data byte. The label U5
// is the prefix of each log line.
std::unique_ptr<MasterHost> Driver(const std::vector<std::pair<INT, INT64>>& records) {
  auto master = std::make_unique<MasterHost>("KeyLedDriverMaster", kPins, L"U5");
  for (const auto& [type, value] : records) master->component().AddPreset(type, value);
  master->host().Start();
  // One step takes one record and returns 1. The check is an EXPECT because an ASSERT cannot be
  // used in a function that returns a value.
  for (size_t record = 0; record < records.size(); ++record) {
    EXPECT_EQ(master->host().Step(Running), 1);
  }
  return master;
}

TEST(KeyLedDriverMaster, CommandsAndDataAsTheChipTakesThem) {
  // 40H turns on auto-increment and C0H sets address 0, so the two data bytes land at 00H and 01H.
  auto master = Driver({{0, 0x40}, {0, 0xC0}, {1, 0x3F}, {1, 0x06}});
  const Lines lines = {L"【U5】【40H】普通模式，自动地址增加模式，写数据到显示寄存器",
                       L"【U5】【C0H】设置显示寄存器地址为00H",
                       L"【U5】【3FH】往显示寄存器地址00H中写入的数据",
                       L"【U5】【06H】往显示寄存器地址01H中写入的数据"};
  EXPECT_EQ(master->component().info_log(), lines);
  EXPECT_EQ(master->component().run_log(), lines);
  // The panel is read after a refresh, whereas both logs are already filled by the steps.
  master->host().Refresh();
  EXPECT_EQ(master->PanelLines(), (Lines{L"[C]40H", L"[C]C0H", L"[D]3FH", L"[D]06H"}));
}

// A command starts a transfer: STB high then low, then the byte, bit 0 first.
TEST(KeyLedDriverMaster, EachCommandIsANewTransfer) {
  MasterHost master("KeyLedDriverMaster", kPins);
  // The two delays differ so that they can be told apart in the cycle: d1 stands between the edges
  // and d2 closes the step.
  master.SetDecimal(100, 1);
  master.SetDecimal(101, 2);
  master.component().AddPreset(0, 0x8F);
  master.component().AddPreset(1, 0x01);
  master.component().AddPreset(2, 0x55);
  master.host().Start();
  master.host().Step(Running);
  const Cycle command = master.TakeCycle();
  EXPECT_EQ(Cycle(command.begin(), command.begin() + 5), (Cycle{"d1", "STB+", "d1", "STB-", "d1"}));
  // 8FH is 1000 1111, which reads 11110001 when bit 0 goes first.
  EXPECT_EQ(ClockedBits(command, "CLK", "DIO"), "11110001");
  EXPECT_EQ(command.back(), "d2");
  master.host().Step(Running);
  const Cycle data = master.TakeCycle();
  EXPECT_EQ(data[1], "CLK-") << "data stays in the transfer";
  EXPECT_EQ(ClockedBits(data, "CLK", "DIO"), "10000000");
  // A record of type 2 is still consumed and its step returns 1, but the cycle holds nothing
  // except the two delays.
  EXPECT_EQ(master.host().Step(Running), 1);
  EXPECT_EQ(master.TakeCycle(), (Cycle{"d1", "d2"})) << "another type sends nothing";
  master.host().Refresh();
  const Lines panel = master.PanelLines();
  // The type 2 record gets a panel line too: it repeats the data line before it, 01H, and does not
  // show its own value 55H.
  EXPECT_EQ(Lines(panel.end() - 3, panel.end()), (Lines{L"[C]8FH", L"[D]01H", L"[D]01H"}));
}

TEST(KeyLedDriverMaster, DisplayControlAndInvalidCommands) {
  // Bit 3 switches the display on, so 87H reports it off yet still names a width. In the data
  // commands bit 3 is the test mode and bit 1 selects reading keys: 4AH has both, 42H only bit 1.
  // 12H has neither of the top two bits set and matches no command.
  auto master =
      Driver({{0, 0x8F}, {0, 0x87}, {0, 0x88}, {0, 0x8B}, {0, 0x12}, {0, 0x4A}, {0, 0x42}});
  // Bits 2..0 select the pulse width: 1/16, 2/16, 4/16, 10/16 ... 14/16.
  EXPECT_EQ(master->component().info_log(),
            (Lines{L"【U5】【8FH】打开显示，设置脉冲宽度为14/16",
                   L"【U5】【87H】关闭显示，设置脉冲宽度为14/16",
                   L"【U5】【88H】打开显示，设置脉冲宽度为1/16",
                   L"【U5】【8BH】打开显示，设置脉冲宽度为10/16", L"【U5】【12H】无效指令",
                   L"【U5】【4AH】测试模式（内部使用），自动地址增加模式，读键扫数据",
                   L"【U5】【42H】普通模式，自动地址增加模式，读键扫数据"}));
}

TEST(KeyLedDriverMaster, AnInvalidCommandIsStillSent) {
  MasterHost master("KeyLedDriverMaster", kPins);
  // 12H is 0001 0010, sent from bit 0 as 01001000. The verdict in the log does not keep the byte
  // off the bus.
  master.component().AddPreset(0, 0x12);
  master.host().Start();
  master.host().Step(Running);
  EXPECT_EQ(ClockedBits(master.TakeCycle(), "CLK", "DIO"), "01001000");
}

// Fixed addressing until a data command says otherwise.
TEST(KeyLedDriverMaster, DataBeforeAnyDataCommandStaysAtOneAddress) {
  // C5H sets address 5, and without a data command both bytes go there. 44H then selects fixed
  // addressing explicitly and leaves the address alone, so the third byte goes to 05H as well.
  auto master = Driver({{0, 0xC5}, {1, 0x01}, {1, 0x02}, {0, 0x44}, {1, 0x03}});
  const Lines log = master->component().info_log();
  EXPECT_EQ(log[1], L"【U5】【01H】往显示寄存器地址05H中写入的数据");
  EXPECT_EQ(log[2], L"【U5】【02H】往显示寄存器地址05H中写入的数据");
  EXPECT_EQ(log[3], L"【U5】【44H】普通模式，固定地址模式，写数据到显示寄存器");
  EXPECT_EQ(log[4], L"【U5】【03H】往显示寄存器地址05H中写入的数据");
}

// Auto-increment stops at 16; the sixteenth data byte since a command ends
// the transfer with STB high, and the count starts again.
TEST(KeyLedDriverMaster, SixteenDataBytesEndATransfer) {
  MasterHost master("KeyLedDriverMaster", kPins, L"U5");
  master.component().AddPreset(0, 0x40);
  // The command is step 0, so data value n is sent in step n + 1, and 33 bytes reach one past the
  // second group of sixteen.
  for (int byte = 0; byte < 33; ++byte) master.component().AddPreset(1, byte);
  master.host().Start();
  std::vector<int> stb_rises;
  for (int step = 0; step < 34; ++step) {
    master.host().Step(Running);
    // Taking the cycle after each step ties each rise of STB to the step that made it.
    for (const std::string& item : master.TakeCycle()) {
      if (item == "STB+") stb_rises.push_back(step);
    }
  }
  // The rise in step 0 starts the command. Steps 16 and 32 carry the 16th and 32nd data bytes, and
  // their rises end the transfers.
  EXPECT_EQ(stb_rises, (std::vector<int>{0, 16, 32}));
  const Lines log = master.component().info_log();
  EXPECT_EQ(log[16], L"【U5】【0FH】往显示寄存器地址0FH中写入的数据");
  // With no address command the address starts at 0. It reaches 10H after sixteen bytes and stays
  // there to the last one, although the transfer ended in between.
  EXPECT_EQ(log[17], L"【U5】【10H】往显示寄存器地址10H中写入的数据");
  EXPECT_EQ(log[33], L"【U5】【20H】往显示寄存器地址10H中写入的数据");
}

TEST(KeyLedDriverMaster, AnEmptyQueueClearsTheDirtyFlag) {
  MasterHost master("KeyLedDriverMaster", kPins);
  master.component().AddPreset(1, 0x01);
  master.host().Start();
  EXPECT_EQ(master.host().Step(Running), 1);
  // The first step leaves a redraw pending. The second finds no record, returns 0 and drops that
  // redraw, so the refresh must come after both steps to show it.
  EXPECT_EQ(master.host().Step(Running), 0);
  EXPECT_EQ(master.host().Refresh(), 0) << "the record's redraw was cleared";
}

}  // namespace
