// The serial word writer with read-back, the shift-register loader and the
// DDS word loader.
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

// One list for each of the three libraries; the names are also the prefixes of the items compared
// in a `Cycle`.
const std::vector<std::wstring> kReadbackPins = {L"LD", L"CLK", L"DIN", L"DO"};
const std::vector<std::wstring> kShiftPins = {L"ST_CP", L"SH_CP", L"DS", L"OE#", L"MR#"};
const std::vector<std::wstring> kDdsPins = {L"FQ_UD", L"W_CLK", L"DATA"};

// Call it after a step: it refreshes first, so that the newest message is on the panel, and
// returns only the last line. The queued pin items are left for `TakeCycle`.
std::wstring LastPanelLine(MasterHost& master) {
  master.host().Refresh();
  return master.PanelLines().back();
}

// A Max7219Word: LD low, sixteen clocks with a sample request after each
// rising edge, LD high.
TEST(SerialWordReadback, OneWordUnderLd) {
  MasterHost master("SerialWordReadback", kReadbackPins, L"U4");
  master.SetDecimal(100, 1);
  // The long delay is given a value of its own, so a "d7" would stand out at the end of the cycle,
  // where only "d1" is expected.
  master.SetDecimal(101, 7);
  master.component().AddPreset(1, 0x0A0F);
  master.host().Start();
  EXPECT_EQ(master.TakeCycle(), Cycle{"LD+"});
  EXPECT_EQ(master.host().Step(Running), 1);
  const Cycle cycle = master.TakeCycle();
  EXPECT_EQ(ClockedBits(cycle, "CLK", "DIN"), "0000101000001111");
  // DIN changes while CLK is low and is stable at the rising edge. The sample request follows that
  // edge by one delay, so each bit sent has one level read back.
  EXPECT_EQ(Cycle(cycle.begin(), cycle.begin() + 10),
            (Cycle{"LD-", "d1", "CLK-", "d1", "DIN-", "d1", "CLK+", "d1", "S:DIN", "d1"}));
  EXPECT_EQ(Cycle(cycle.end() - 2, cycle.end()), (Cycle{"LD+", "d1"})) << "no d2";
  EXPECT_EQ(LastPanelLine(master), L"0A0FH");
}

TEST(SerialWordReadback, LevelsOnDinBecomeWords) {
  MasterHost master("SerialWordReadback", kReadbackPins, L"U4");
  master.component().AddPreset(1, 0);
  master.component().AddPreset(1, 0);
  master.host().Start();
  // The first sixteen levels are one word, the earliest being the highest bit: 1011 and twelve
  // zeros make B000. The seventeenth begins a second word that never fills, so there is just one
  // log line.
  std::deque<BYTE> levels = {1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  master.StepAnswering(30, L"DIN", L"DIN", levels);
  EXPECT_EQ(master.component().info_log(), Lines{L"【U4】16个时钟后读到的数据是B000"});
}

TEST(SerialWordReadback, PanelFormatsByN) {
  struct Case {
    INT bits;  // property 102
    INT64 value;
    const wchar_t* panel;
  };
  // Up to N = 32 the value is padded to N / 4 digits rounded up and a longer one is not cut, as
  // 12345 at N = 16 shows. Above 32 the padding ends and only the low eight digits are left, so
  // 0x1234567890 appears as 34567890.
  const Case cases[] = {{4, 0x5, L"5H"},          {5, 0x5, L"05H"},
                        {16, 0x12345, L"12345H"}, {32, 0x1, L"00000001H"},
                        {33, 0x1, L"1H"},         {64, 0x1234567890, L"34567890H"}};
  for (const Case& c : cases) {
    MasterHost master("SerialWordReadback", kReadbackPins);
    master.SetDecimal(102, c.bits);
    master.component().AddPreset(1, c.value);
    master.host().Start();
    master.TakeItems();
    master.host().Step(Running);
    EXPECT_EQ(LastPanelLine(master), c.panel) << c.bits;
    // However large N is, at most 48 bits are clocked out: N = 64 gives 48 rising edges.
    EXPECT_EQ(ClockedBits(master.TakeCycle(), "CLK", "DIN").size(),
              static_cast<size_t>(c.bits > 48 ? 48 : c.bits));
  }
}

TEST(ShiftLatchLoader, ShiftsTheWordThenPulsesTheLatch) {
  struct Case {
    INT bits;  // 0: no property
    INT64 value;
    std::string shifted;
    const wchar_t* panel;
  };
  // Without the property the word has sixteen bits. In the last case two of the three set bits of
  // 0x7 are sent, while the panel shows the whole value.
  const Case cases[] = {
      {8, 0x81, "10000001", L"81H"},
      {0, 0x1, "0000000000000001", L"0001H"},
      {24, 0xABCDEF, "101010111100110111101111", L"ABCDEFH"},
      {2, 0x7, "11", L"7H"},
  };
  for (const Case& c : cases) {
    MasterHost master("ShiftLatchLoader", kShiftPins);
    master.SetDecimal(100, 1);
    if (c.bits != 0) master.SetDecimal(102, c.bits);
    master.component().AddPreset(0, c.value);
    master.host().Start();
    // The order matters: the outputs are disabled and the register is held in reset before the
    // clocks get their idle levels, and only then are both released.
    EXPECT_EQ(master.TakeCycle(), (Cycle{"OE#+", "MR#-", "ST_CP-", "SH_CP+", "OE#-", "MR#+"}));
    master.host().Step(Running);
    const Cycle cycle = master.TakeCycle();
    EXPECT_EQ(ClockedBits(cycle, "SH_CP", "DS"), c.shifted);
    // The latch pulse comes after the last bit and ends low, ready for the next word. Between
    // shifting and latching the outputs keep the previous word.
    EXPECT_EQ(Cycle(cycle.end() - 5, cycle.end()), (Cycle{"d1", "ST_CP+", "d1", "ST_CP-", "d1"}));
    EXPECT_EQ(cycle[0], "d1");
    EXPECT_EQ(LastPanelLine(master), c.panel);
  }
}

// A DdsTuningWord: bit 0 first, bit 39 last, one FQ_UD pulse; bits above 39
// are shown but not sent.
TEST(DdsWordLoader, FortyBitsLeastSignificantFirst) {
  MasterHost master("DdsWordLoader", kDdsPins);
  master.SetDecimal(102, 40);
  master.component().AddPreset(1, 0xA3D70A);
  master.component().AddPreset(1, 0x30000000001);
  master.host().Start();
  // Because nothing is queued at the start, the first cycle taken after a step is the word alone.
  EXPECT_TRUE(master.TakeCycle().empty()) << "no start levels";
  master.host().Step(Running);
  const Cycle cycle = master.TakeCycle();
  std::string word;
  // Builds the expected string from bit 0 upwards, the reverse of the other two loaders in these
  // tests.
  for (int bit = 0; bit < 40; ++bit) word += (UINT64{0xA3D70A} >> bit & 1) ? '1' : '0';
  EXPECT_EQ(ClockedBits(cycle, "W_CLK", "DATA"), word);
  EXPECT_EQ(Cycle(cycle.end() - 2, cycle.end()), (Cycle{"FQ_UD+", "FQ_UD-"}));
  // Forty bits are shown as ten digits, so the six digits of A3D70A get four zeros in front.
  EXPECT_EQ(LastPanelLine(master), L"0000A3D70AH");
  master.host().Step(Running);
  // 0x30000000001 has bits 0, 40 and 41 set. Bit 0 goes out first, the two above the word are
  // dropped, and the panel still shows all eleven digits.
  EXPECT_EQ(ClockedBits(master.TakeCycle(), "W_CLK", "DATA"), "1" + std::string(39, '0'));
  EXPECT_EQ(LastPanelLine(master), L"30000000001H");
}

TEST(DdsWordLoader, SixteenBitsWithoutTheProperty) {
  MasterHost master("DdsWordLoader", kDdsPins);
  // 0x8001 has its ones at both ends of a sixteen-bit word, so a default width other than sixteen
  // would change the string.
  master.component().AddPreset(1, 0x8001);
  master.host().Start();
  master.host().Step(Running);
  EXPECT_EQ(ClockedBits(master.TakeCycle(), "W_CLK", "DATA"), "1000000000000001");
}

}  // namespace
