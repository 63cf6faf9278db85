// The three serial command writers: frames clocked out most significant bit
// first, and the width of the value in their messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/models/bus_master_fixture.h"

namespace {

using mastertest::ClockedBits;
using mastertest::MasterHost;
using Cycle = std::vector<std::string>;
using Lines = std::vector<std::wstring>;

// The pin names decide which lines a writer can drive, and they reappear as the prefixes of the
// items in a `Cycle`, such as "SCLK+".
const std::vector<std::wstring> kThreeWire = {L"SCE#", L"SCLK", L"SDIN"};
const std::vector<std::wstring> kFourWire = {L"SCE#", L"SCLK", L"SDIN", L"D/C#"};
const std::vector<std::wstring> kHt1621Wires = {L"CS#", L"WR#", L"RD#", L"DAT"};

// Plays one record and returns the newest panel line. Set the properties before calling it, since
// it starts the host. It discards the start levels but leaves the items of the frame queued, so
// the caller can still check the bits with `TakeCycle`.
std::wstring PanelAfterOneRecord(MasterHost& master, INT type, INT64 value) {
  master.component().AddPreset(type, value);
  master.host().Start();
  master.TakeItems();  // the start levels
  EXPECT_EQ(master.host().Step(Running), 1);
  master.host().Refresh();
  return master.PanelLines().back();
}

TEST(SerialCommandWriterC, TheFlagBitLeadsTheWord) {
  MasterHost master("SerialCommandWriterC", kThreeWire);
  // Property 100 is the short delay, seen below as "d1", 101 the long one, 102 the word's length
  // in bits and 105 the language of the messages.
  master.SetDecimal(100, 1);
  master.SetDecimal(101, 9);
  master.SetDecimal(102, 8);
  master.SetText(105, L"中文");
  master.component().AddPreset(1, 0x5A);
  master.component().AddPreset(0, 0x5A);
  master.host().Start();
  // Select and clock both idle high. Taking these items here keeps them out of the frame checked
  // next.
  EXPECT_EQ(master.TakeCycle(), (Cycle{"SCE#+", "SCLK+"}));
  master.host().Step(Running);
  const Cycle cycle = master.TakeCycle();
  // The data flag 1 comes first, then 0x5A as 01011010. The command with the same value below
  // differs only in its leading 0.
  EXPECT_EQ(ClockedBits(cycle, "SCLK", "SDIN"), "101011010") << "nine rising edges";
  EXPECT_EQ(Cycle(cycle.begin(), cycle.begin() + 4), (Cycle{"SCE#-", "d1", "SCLK-", "d1"}));
  EXPECT_EQ(Cycle(cycle.end() - 4, cycle.end()), (Cycle{"SCLK+", "d1", "SCE#+", "d1"}))
      << "d2 goes to the long delay, which queues nothing";
  master.host().Step(Running);
  EXPECT_EQ(ClockedBits(master.TakeCycle(), "SCLK", "SDIN"), "001011010");
  master.host().Refresh();
  const Lines panel = master.PanelLines();
  // The panel lists the newest line last, so the data record queued first is above the command.
  EXPECT_EQ(Lines(panel.end() - 2, panel.end()), (Lines{L"写入数据:5AH", L"写入指令:5AH"}));
  EXPECT_TRUE(master.component().info_log().empty());
}

// Here the flag has its own wire, so a frame holds just the word's bits: 0x3 with four bits is
// clocked out as 0011, without a fifth bit in front.
TEST(SerialCommandWriterA, DcCarriesTheFlag) {
  MasterHost master("SerialCommandWriterA", kFourWire);
  master.SetDecimal(102, 4);
  master.component().AddPreset(0, 0x3);
  master.component().AddPreset(1, 0xC);
  master.host().Start();
  master.TakeCycle();
  master.host().Step(Running);
  const Cycle command = master.TakeCycle();
  // D/C# is set straight after select falls, ahead of the first clock, so it is already valid for
  // the first bit. Properties 100 and 101 are not set, and no delay items stand between the two
  // edges.
  EXPECT_EQ(Cycle(command.begin(), command.begin() + 2), (Cycle{"SCE#-", "D/C#-"}));
  EXPECT_EQ(ClockedBits(command, "SCLK", "SDIN"), "0011");
  master.host().Step(Running);
  const Cycle data = master.TakeCycle();
  EXPECT_EQ(data[1], "D/C#+");
  EXPECT_EQ(ClockedBits(data, "SCLK", "SDIN"), "1100");
}

// The value shows N / 4 rounded up digits, none for N up to 4; all of
// `lldata` is shown, bits above the word included, but only the word is sent.
TEST(SerialCommandWriters, TheMessageWidthFollowsN) {
  struct Case {
    const char* library;
    INT bits;  // property 102; 0 for none
    const wchar_t* language;
    INT type;
    INT64 value;
    const wchar_t* panel;
  };
  // For C and A, N = 5 gives two digits, 9 gives three and 60 fifteen; 100 stops at sixteen, a
  // full record, and without the property the width is four. The digits are a minimum, so 0x12345
  // keeps its five at N = 16. T pads commands to three digits and data to the N + 7 bits of its
  // frame: N = 6 makes 13 bits and four digits, N = 26 makes 33 bits and nine.
  const Case cases[] = {
      {"SerialCommandWriterC", 3, L"中文", 0, 0x5, L"写入指令:5H"},
      {"SerialCommandWriterC", 4, L"", 1, 0x5, L"WRITE DATA:5H"},
      {"SerialCommandWriterA", 5, L"", 0, 0x5, L"WRITE CMD:05H"},
      {"SerialCommandWriterA", 9, L"中文", 1, 0x5, L"写入数据:005H"},
      {"SerialCommandWriterC", 16, L"", 1, 0x12345, L"WRITE DATA:12345H"},
      {"SerialCommandWriterA", 60, L"", 0, 0x5, L"WRITE CMD:000000000000005H"},
      {"SerialCommandWriterC", 100, L"", 0, 0x5, L"WRITE CMD:0000000000000005H"},
      {"SerialCommandWriterC", 0, L"", 1, 0x5, L"WRITE DATA:0005H"},
      {"SerialCommandWriterT", 0, L"", 1, 0xA5, L"WRITE DAT:A5H"},
      {"SerialCommandWriterT", 0, L"中文", 0, 0x805, L"写入指令:805H"},
      {"SerialCommandWriterT", 6, L"中文", 1, 0x1453, L"写入数据:1453H"},
      {"SerialCommandWriterT", 6, L"", 0, 0x1, L"WRITE CMD:001H"},
      {"SerialCommandWriterT", 26, L"", 1, 0x123456789, L"WRITE DAT:023456789H"},
  };
  for (const Case& c : cases) {
    const std::string library = c.library;
    // SerialCommandWriterA runs without its D/C# pin here, which does not matter because only the
    // panel text is compared.
    MasterHost master(library, library == "SerialCommandWriterT" ? kHt1621Wires : kThreeWire);
    if (c.bits != 0) master.SetDecimal(102, c.bits);
    master.SetText(105, c.language);
    EXPECT_EQ(PanelAfterOneRecord(master, c.type, c.value), c.panel) << c.library << " " << c.bits;
  }
}

TEST(SerialCommandWriterC, SendsTheWordsBitsOnly) {
  struct Case {
    INT bits;
    INT64 value;
    std::string sent;  // the flag, then the word
    const wchar_t* panel;
  };
  // With N = 63 the flag and the word fill 64 bits. With N = 4 only the low digit of 0x1F0, a 0,
  // follows the flag, while the panel still shows all of 1F0.
  const Case cases[] = {
      {63, INT64{-1}, std::string(64, '1'), L"WRITE DATA:FFFFFFFFFFFFFFFFH"},
      {4, 0x1F0, "10000", L"WRITE DATA:1F0H"},
  };
  for (const Case& c : cases) {
    MasterHost master("SerialCommandWriterC", kThreeWire);
    master.SetDecimal(102, c.bits);
    // This call runs the step, so it has to come before `TakeCycle`, which would otherwise find no
    // frame.
    EXPECT_EQ(PanelAfterOneRecord(master, 1, c.value), c.panel);
    EXPECT_EQ(ClockedBits(master.TakeCycle(), "SCLK", "SDIN"), c.sent);
  }
}

// Commands are 12-bit frames, data N + 7 bits; each bit on a rising edge of
// WR#, the frame under CS#; RD# stays high.
TEST(SerialCommandWriterT, FramesAreTwelveOrNPlusSevenBits) {
  MasterHost master("SerialCommandWriterT", kHt1621Wires);
  master.SetDecimal(100, 1);
  master.SetDecimal(102, 6);
  master.component().AddPreset(1, 0x1453);
  master.component().AddPreset(0, 0x803);
  master.host().Start();
  EXPECT_EQ(master.TakeCycle(), (Cycle{"CS#+", "WR#+", "RD#+"}));
  master.host().Step(Running);
  const Cycle data = master.TakeCycle();
  // N = 6 makes 13 bits: 0x1453 is 1 0100 0101 0011, sent from bit 12 down. The command after it
  // takes its twelve bits whatever N is, and 0x803 goes out as 1000 0000 0011.
  EXPECT_EQ(ClockedBits(data, "WR#", "DAT"), "1010001010011");
  EXPECT_EQ(Cycle(data.begin(), data.begin() + 4), (Cycle{"CS#-", "d1", "WR#-", "d1"}));
  EXPECT_EQ(Cycle(data.end() - 4, data.end()), (Cycle{"WR#+", "d1", "CS#+", "d1"}));
  master.host().Step(Running);
  EXPECT_EQ(ClockedBits(master.TakeCycle(), "WR#", "DAT"), "100000000011");
}

// With N = 63 a data frame has 70 bits, more than a record holds: the seven
// above the record's 64 go out as 0.
TEST(SerialCommandWriterT, BitsBeyondTheRecordAreZero) {
  MasterHost master("SerialCommandWriterT", kHt1621Wires);
  master.SetDecimal(102, 63);
  // Every bit of the record is set, so a 0 in the frame can only stand for a position above the
  // record.
  master.component().AddPreset(1, INT64{-1});
  master.host().Start();
  master.TakeCycle();
  master.host().Step(Running);
  EXPECT_EQ(ClockedBits(master.TakeCycle(), "WR#", "DAT"),
            std::string(6, '0') + std::string(64, '1'))
      << "70 bits";
}

}  // namespace
