// The serial EEPROM library through the test host: pre-set
// EepromTransferWords in (the 24C01's control byte 1010 A2 A1 A0 R/W#, the
// word address byte and the data byte); the last address, data and
// direction drawn and the memory table out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"

namespace {

using testhost::TestComponent;
using testhost::TestHost;

// Packs one transfer as the model reads it: control byte in bits 16 to 23, address in 8 to 15,
// data in 0 to 7, so (0xA0, 0x05, 0x3C) becomes 0xA0053C. Nothing is masked; an argument wider
// than a byte would spill into its neighbour.
constexpr INT64 Transfer(int control, int address, int data) {
  return INT64{control} << 16 | address << 8 | data;
}

// Property 100 colours the body, 101 the address and data texts and 103 the direction letter, as
// the frame text of the first test shows.
void SetUpSymbol(TestComponent& component) {
  component.SetGroup(0, 200, 100);
  component.SetGroup(1, 190, 90);
  component.SetGroup(2, 150, 60);
  component.SetHexProperty(100, 0x808080);
  component.SetHexProperty(101, 0x0000FF);
  component.SetHexProperty(103, 0xFF0000);
}

// Address, data and direction as drawn.
std::vector<std::wstring> Shown(TestHost& host) {
  // Expects a redraw, so call it only after a step that consumed a word. The body carries no text
  // and is skipped, which leaves the three strings in drawing order.
  EXPECT_EQ(host.Refresh(), 1);
  std::vector<std::wstring> texts;
  for (const testhost::DrawnGroup& drawn : host.component().last_frame()) {
    if (drawn.text) texts.push_back(drawn.text->text);
  }
  return texts;
}

TEST(SerialEepromChip, AWordForAnotherDeviceIsConsumedWithoutEffect) {
  TestHost host("SerialEepromChip");
  SetUpSymbol(host.component());
  host.Start();
  EXPECT_EQ(host.interval(), 1000);
  EXPECT_EQ(host.Step(Running), 0);
  EXPECT_EQ(host.Refresh(), 0) << "nothing is drawn before the first word";
  // 0xA2 has A0 set and so addresses device 1, while a chip without property 104 is device 0.
  host.component().AddPreset(1, Transfer(0xA2, 0x05, 0x3C));
  EXPECT_EQ(host.Step(Running), 1);
  host.Refresh();
  // The word is consumed and the symbol drawn for the first time, but with the initial 00, 00 and
  // W, not the 05 and 3C of the foreign transfer.
  EXPECT_EQ(testhost::FrameText(host.component().last_frame()),
            (std::vector<std::string>{
                "group 1 at (0, 0) fill {0 0x808080}",
                "group 2 at (-34.7, -28.6) text {\"00\" 0x0000FF}",
                "group 2 at (-34.7, -8.8) text {\"00\" 0x0000FF}",
                "group 2 at (52, -28.8) text {\"W\" 0xFF0000}",
            }));
  // Two heading rows come before the bytes, so address 5 is row 7.
  EXPECT_EQ(host.component().memory_table().at(2 + 5).value, L"0x00");
  EXPECT_TRUE(host.component().info_log().empty());
  EXPECT_TRUE(host.component().run_log().empty());
}

TEST(SerialEepromChip, AByteWrittenIsReadBack) {
  TestHost host("SerialEepromChip");
  SetUpSymbol(host.component());
  host.component().AddPreset(1, Transfer(0xA0, 0x05, 0x3C));
  // Control 0xA1 is the same device with the read bit set. Its data byte is 0x00 on purpose: the
  // 3C shown afterwards must come from memory, and the table proves that the read did not
  // overwrite it.
  host.component().AddPreset(1, Transfer(0xA1, 0x05, 0x00));
  host.Start();
  host.Step(Running);
  EXPECT_EQ(Shown(host), (std::vector<std::wstring>{L"05", L"3C", L"W"}));
  host.Step(Running);
  EXPECT_EQ(Shown(host), (std::vector<std::wstring>{L"05", L"3C", L"R"}));
  const testhost::Table table = host.component().memory_table();
  ASSERT_EQ(table.size(), 2u + 128);
  EXPECT_EQ(table[0], (testhost::TableRow{-1, L"24C01", L"", L""}));
  EXPECT_EQ(table[1], (testhost::TableRow{-2, L"(地址:数据)", L"", L""}));
  // Row ids start at 1001 for address 0, so address 5 has id 1006 and the last, 0x7F, has 1128.
  EXPECT_EQ(table[2 + 5],
            (testhost::TableRow{1006, L"0x05", L"0x3C", L"地址0x05中存储的8位数据"}));
  EXPECT_EQ(table[129], (testhost::TableRow{1128, L"0x7F", L"0x00", L"地址0x7F中存储的8位数据"}));
}

TEST(SerialEepromChip, OnlyItsDeviceAddressActs) {
  struct Case {
    const wchar_t* device;  // property 104, none when null
    int control;
    int address;
    bool stored;
    int row;  // where the data lands
  };
  // The control byte must equal 0xA0 plus twice the device number for a write: 1 gives 0xA2 and 7
  // gives 0xAE. Numbers outside 0 to 7 match nothing; -1 cut to three bits, or 8 clamped to the
  // range, would be 7 and wrongly accept 0xAE. Address 0x85 loses its top bit and lands on 5.
  const Case cases[] = {
      {nullptr, 0xA0, 0x05, true, 5},
      {L"1", 0xA0, 0x05, false, 5},
      {L"1", 0xA2, 0x05, true, 5},
      {L"7", 0xAE, 0x7F, true, 127},
      {L"8", 0xAE, 0x05, false, 5},
      {L"-1", 0xAE, 0x05, false, 5},
      {nullptr, 0xB0, 0x05, false, 5},  // another device type
      {nullptr, 0xA0, 0x85, true, 5},   // bit 15 of the address is ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.control << " " << c.address);
    TestHost host("SerialEepromChip");
    SetUpSymbol(host.component());
    if (c.device != nullptr) {
      host.component().SetProperty(104, L"Address", c.device, testhost::PropertyKind::kDecimal);
    }
    host.component().AddPreset(1, Transfer(c.control, c.address, 0x3C));
    host.Start();
    host.Step(Running);
    // A rejected word must leave the byte at its initial 0x00, so the same cell serves both
    // outcomes.
    EXPECT_EQ(host.component().memory_table().at(2 + c.row).value, c.stored ? L"0x3C" : L"0x00");
  }
}

}  // namespace
