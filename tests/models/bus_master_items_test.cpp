// The exact items a master queues for one cycle of each kind, byte for byte
// as the remote module receives them. Pins D0-D7 sit on port byte 1 of the
// module, so a data bus item's level byte is the byte on the bus; the other
// pins are remote pins 1, 3, 5, 8, 9, 10, ... in the order listed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/models/bus_master_fixture.h"

namespace {

using mastertest::MasterHost;
using Items = std::vector<std::string>;

// The order has to match the remote pins of port byte 1, D0 on bit 0x01 up to D7 on 0x80;
// otherwise the level bytes in the expected items would not read as the bus value.
const std::vector<std::wstring> kDataBus = {L"D0", L"D1", L"D2", L"D3", L"D4", L"D5", L"D6", L"D7"};

// The added pins start at index 8, so they take remote pins 1, 3, 5, 8, 9, 10 and so on. The
// expected items name pins by these numbers, so changing the order of the list changes them.
std::vector<std::wstring> DataBusAnd(std::initializer_list<const wchar_t*> others) {
  std::vector<std::wstring> pins = kDataBus;
  pins.insert(pins.end(), others.begin(), others.end());
  return pins;
}

// d1 = 1 and d2 = 2.
const std::string d1 = "05 04 01 01 00";
// Both are delay items with the count in the last two bytes, low byte first. The tests set
// property 100 to 1 and property 101 to 2, so the expected lists show which of the two properties
// a wait comes from.
const std::string d2 = "05 04 01 02 00";

struct Case {
  const char* what;
  const char* library;
  std::vector<std::wstring> pins;
  bool check;  // the busy or status check (property 102) of the write masters
  // For RdWrBusMasterB the record type sets RS: type 1 raises it in the read cycle, type 0 lowers
  // it in the command write.
  INT type;
  // PpiPortMaster takes the bus byte from bits 0 to 7, A0 and A1 from bits 8 and 9, and reads when
  // 0x400 is set. So 0x380 writes 0x80 to address 3, and 0x500 reads at address 1.
  INT64 value;  // the one pre-set record; -1 for none
  Items items;  // the first step's, after the start levels
};

TEST(BusMasterItems, OneCycleOfEachKind) {
  // Both set the mode of the whole data bus: the mask 00 FF 00 covers D0-D7 on port byte 1, and
  // the last byte is the mode. In the cases below, mode 0 comes before reads and mode 4 before
  // writes.
  const std::string mode0 = "07 04 12 00 FF 00 00";
  const std::string mode4 = "07 04 12 00 FF 00 04";
  // An item begins with its length, its kind and its command. "05 04 84 05 00" sets remote pin 5
  // low, and "04 08 82 05" asks for a sample on pin 5. That pin is E in the 6800 case, as the
  // eleventh pin listed, and RD# in the 8080 cases, where RS is 1, WR# is 3 and CS# is 8. In the
  // 8255 cases CS#, WR# and RD# are 8, 9 and 0A.
  const Case cases[] = {
      {"6800 status read",
       "EStrobeBusMasterA",
       DataBusAnd({L"RS", L"RW", L"E"}),
       true,
       1,
       -1,
       {d1, mode0, d1, "05 04 84 05 00", d1, "05 04 84 01 00", d1, "05 04 84 03 01", d1,
        "05 04 84 05 01", d1, "04 08 82 05", d1, "05 04 84 05 00", d1}},
      {"8080 status read",
       "RdWrBusMasterA",
       DataBusAnd({L"RS", L"WR#", L"RD#", L"CS#"}),
       true,
       1,
       -1,
       {mode0, d1, "05 04 84 08 00", d1, "05 04 84 01 00", d1, "05 04 84 05 00", d1, "04 08 82 05",
        d1, "05 04 84 05 01", d1, "05 04 84 08 01", d1}},
      {"8080 data write",
       "RdWrBusMasterA",
       DataBusAnd({L"RS", L"WR#", L"RD#", L"CS#"}),
       false,
       1,
       0x41,
       {"05 04 84 08 00", d1, "09 04 11 00 FF 00 00 41 00", d1, "05 04 84 03 00", d1,
        "05 04 84 01 01", d1, "05 04 84 03 01", d1, "05 04 84 08 01", d2}},
      {"8080 read cycle",
       "RdWrBusMasterB",
       DataBusAnd({L"RS", L"WR#", L"RD#", L"CS#"}),
       false,
       1,
       0x155,
       {"05 04 84 08 00", d1, mode0, d1, d1, "05 04 84 01 01", d1, "05 04 84 05 00", d1,
        "09 04 11 00 FF 00 00 55 00", d1, "04 08 82 05", d1, "05 04 84 05 01", d1, "05 04 84 08 01",
        d1, d2}},
      {"8080 command write cycle",
       "RdWrBusMasterB",
       DataBusAnd({L"RS", L"WR#", L"RD#", L"CS#"}),
       false,
       0,
       0x41,
       {"05 04 84 08 00", d1, mode4, d1, d1, "05 04 84 01 00", d1, "05 04 84 03 00", d1,
        "09 04 11 00 FF 00 00 41 00", d1, "05 04 84 03 01", d1, "05 04 84 08 01", d1, d2}},
      // A0 and A1 are remote pins 1 and 3: bit 0x80 of port byte 0, 0x08 of byte 2.
      {"8255 control register write",
       "PpiPortMaster",
       DataBusAnd({L"A0", L"A1", L"RST", L"CS#", L"WR#", L"RD#"}),
       false,
       1,
       0x380,
       {mode4, d1, d1, "05 04 84 08 00", d1, "05 04 84 09 00", d1, "09 04 11 00 FF 00 00 80 00",
        "09 04 11 80 00 08 80 00 08", d1, "05 04 84 09 01", d1, "05 04 84 08 01", d1, d2}},
      {"8255 port B read",
       "PpiPortMaster",
       DataBusAnd({L"A0", L"A1", L"RST", L"CS#", L"WR#", L"RD#"}),
       false,
       1,
       0x500,
       {mode0, d1, d1, "05 04 84 08 00", d1, "05 04 84 0A 00", d1, "09 04 11 00 FF 00 00 00 00",
        "09 04 11 80 00 08 80 00 00", d1, "04 08 82 0A", d1, "05 04 84 0A 01", d1, "05 04 84 08 01",
        d1, d2}},
      // D8-D15 are remote pins 1, 3, 5, 8, 9, 10, 12 and 13; 0xA5 sets D8,
      // D10, D13 and D15: bits 0x80 and 0x20 of byte 0, 0x80 and 0x10 of byte 2.
      {"16-bit word",
       "WideWordWriter",
       DataBusAnd({L"D8", L"D9", L"D10", L"D11", L"D12", L"D13", L"D14", L"D15"}),
       false,
       1,
       0xA5C3,
       {"09 04 11 E1 FF D8 A0 C3 90", d1}},
  };
  for (const Case& c : cases) {
    MasterHost master(c.library, c.pins);
    master.SetDecimal(100, 1);
    master.SetDecimal(101, 2);
    master.SetBool(102, c.check);
    // The two status reads have no record: with the check switched on, the first step queues the
    // status cycle by itself.
    if (c.value >= 0) master.component().AddPreset(c.type, c.value);
    master.host().Start();
    // Start() queues the start levels, which StartLevels tests. Taking them here leaves only the
    // step's own items for the comparison.
    master.TakeItems();
    master.host().Step(Running);
    EXPECT_EQ(master.TakeItems(), c.items) << c.what;
  }
}

// The serial masters with words of two bits (property 102, which the I2C
// master takes as its device address, 2): their pins are remote pins 15, 4,
// 2, 7 and 11 in the order listed.
TEST(BusMasterItems, OneTransferOfEachSerialKind) {
  struct Serial {
    const char* what;
    const char* library;
    std::vector<std::wstring> pins;
    // For the three-wire master the type is sent as a bit in front of the word; for the four-wire
    // master it is the level of D/C#.
    INT type;
    INT64 value;
    Items items;
  };
  // Each bit is a data level followed by a rising clock, so the sent word can be read from the
  // data items. The three-wire case sends 1 for its type, then 1, 0 for 0x2. The shift register
  // also gets 0x2 highest bit first, as 1, 0, but the DDS loader gets it lowest bit first, as 0,
  // 1. The key and LED driver sends all eight bits of 0x81 although property 102 is 2. In the I2C
  // case, mask 1C covers A0-A2 and level 08 raises A1 alone, which is address 2; SDA then falls
  // while SCL is high, which is the START.
  const Serial cases[] = {
      {"three-wire data word",
       "SerialCommandWriterC",
       {L"SCE#", L"SCLK", L"SDIN"},
       1,
       0x2,
       {"05 04 84 0F 00", d1, "05 04 84 04 00", d1, "05 04 84 02 01", d1, "05 04 84 04 01", d1,
        "05 04 84 04 00", d1, "05 04 84 02 01", d1, "05 04 84 04 01", d1, "05 04 84 04 00", d1,
        "05 04 84 02 00", d1, "05 04 84 04 01", d1, "05 04 84 0F 01", d1}},
      {"four-wire command word",
       "SerialCommandWriterA",
       {L"SCE#", L"SCLK", L"SDIN", L"D/C#"},
       0,
       0x1,
       {"05 04 84 0F 00", d1, "05 04 84 07 00", d1, d1, "05 04 84 04 00", d1, "05 04 84 02 00", d1,
        "05 04 84 04 01", d1, "05 04 84 04 00", d1, "05 04 84 02 01", d1, "05 04 84 04 01", d1,
        "05 04 84 0F 01", d1}},
      {"HT1621-type data frame",
       "SerialCommandWriterT",
       {L"CS#", L"WR#", L"RD#", L"DAT"},
       1,
       0x1FF,
       {"05 04 84 0F 00", d1, "05 04 84 04 00", d1, "05 04 84 07 01", d1, "05 04 84 04 01", d1,
        "05 04 84 04 00", d1, "05 04 84 07 01", d1, "05 04 84 04 01", d1, "05 04 84 04 00", d1,
        "05 04 84 07 01", d1, "05 04 84 04 01", d1, "05 04 84 04 00", d1, "05 04 84 07 01", d1,
        "05 04 84 04 01", d1, "05 04 84 04 00", d1, "05 04 84 07 01", d1, "05 04 84 04 01", d1,
        "05 04 84 04 00", d1, "05 04 84 07 01", d1, "05 04 84 04 01", d1, "05 04 84 04 00", d1,
        "05 04 84 07 01", d1, "05 04 84 04 01", d1, "05 04 84 04 00", d1, "05 04 84 07 01", d1,
        "05 04 84 04 01", d1, "05 04 84 04 00", d1, "05 04 84 07 01", d1, "05 04 84 04 01", d1,
        "05 04 84 0F 01", d1}},
      {"SPI mode 3 transfer",
       "FourWireMaster",
       {L"SSEL", L"SCLK", L"MOSI", L"MISO"},
       1,
       0x2,
       {"05 04 84 04 01", "05 04 84 04 01", "05 04 84 0F 00", "05 04 84 02 01", "05 04 84 04 00",
        "05 04 84 04 01", "04 08 82 04", "05 04 84 02 00", "05 04 84 04 00", "05 04 84 04 01",
        "04 08 82 04", "05 04 84 0F 01"}},
      {"serial word with read-back",
       "SerialWordReadback",
       {L"LD", L"CLK", L"DIN", L"DO"},
       1,
       0x1,
       {"05 04 84 0F 00", d1, "05 04 84 04 00", d1, "05 04 84 02 00", d1, "05 04 84 04 01", d1,
        "04 08 82 02",    d1, "05 04 84 04 00", d1, "05 04 84 02 01", d1, "05 04 84 04 01", d1,
        "04 08 82 02",    d1, "05 04 84 0F 01", d1}},
      {"shift-register load",
       "ShiftLatchLoader",
       {L"ST_CP", L"SH_CP", L"DS", L"OE#", L"MR#"},
       1,
       0x2,
       {d1, "05 04 84 04 00", d1, "05 04 84 02 01", d1, "05 04 84 04 01", d1, "05 04 84 04 00", d1,
        "05 04 84 02 00", d1, "05 04 84 04 01", d1, "05 04 84 0F 01", d1, "05 04 84 0F 00", d1}},
      {"DDS word load",
       "DdsWordLoader",
       {L"FQ_UD", L"W_CLK", L"DATA"},
       1,
       0x2,
       {d1, "05 04 84 04 00", d1, "05 04 84 02 00", d1, "05 04 84 04 01", d1, "05 04 84 04 00", d1,
        "05 04 84 02 01", d1, "05 04 84 04 01", d1, "05 04 84 0F 01", d1, "05 04 84 0F 00", d1}},
      {"key and LED driver command",
       "KeyLedDriverMaster",
       {L"STB", L"CLK", L"DIO"},
       0,
       0x81,
       {d1, "05 04 84 0F 01", d1, "05 04 84 0F 00", d1, "05 04 84 04 00",
        d1, "05 04 84 02 01", d1, "05 04 84 04 01", d1, "05 04 84 04 00",
        d1, "05 04 84 02 00", d1, "05 04 84 04 01", d1, "05 04 84 04 00",
        d1, "05 04 84 02 00", d1, "05 04 84 04 01", d1, "05 04 84 04 00",
        d1, "05 04 84 02 00", d1, "05 04 84 04 01", d1, "05 04 84 04 00",
        d1, "05 04 84 02 00", d1, "05 04 84 04 01", d1, "05 04 84 04 00",
        d1, "05 04 84 02 00", d1, "05 04 84 04 01", d1, "05 04 84 04 00",
        d1, "05 04 84 02 00", d1, "05 04 84 04 01", d1, "05 04 84 04 00",
        d1, "05 04 84 02 01", d1, "05 04 84 04 01", d1, d2}},
      {"I2C first step and START",
       "TwoWireEepromMaster",
       {L"SCL", L"SDA", L"A0", L"A1", L"A2"},
       0,
       0x1,
       {"09 04 11 00 1C 00 00 08 00", "05 04 84 04 01", "05 04 84 0F 01", "05 04 81 04 05",
        "05 04 81 0F 05", d1, "05 04 84 04 01", d1, "05 04 84 0F 01", d1, "05 04 84 04 00", d1}},
  };
  for (const Serial& c : cases) {
    MasterHost master(c.library, c.pins);
    master.SetDecimal(100, 1);
    master.SetDecimal(101, 2);
    // Set for all the masters here, though its meaning depends on the library: a word length for
    // some, the device address for the I2C master.
    master.SetDecimal(102, 2);
    master.component().AddPreset(c.type, c.value);
    master.host().Start();
    master.TakeItems();
    // One step only. The I2C transfer is spread over several steps, so its list ends after the
    // START.
    master.host().Step(Running);
    EXPECT_EQ(master.TakeItems(), c.items) << c.what;
  }
}

TEST(BusMasterItems, StartLevels) {
  struct Start {
    const char* library;
    std::vector<std::wstring> pins;
    Items items;
  };
  // The order counts as well as the final levels: RD# is set low first and high last, and RST goes
  // high, then low only after the other control and address pins are set. WideWordWriter has no
  // control pins here and queues nothing.
  const Start starts[] = {
      // RD# low, CS# high, WR# high, RD# high.
      {"RdWrBusMasterB",
       DataBusAnd({L"RS", L"WR#", L"RD#", L"CS#"}),
       {"05 04 84 05 00", "05 04 84 08 01", "05 04 84 03 01", "05 04 84 05 01"}},
      // RST high, CS# low, WR# high, RD# high, A0 low, A1 low, RST low.
      {"PpiPortMaster",
       DataBusAnd({L"A0", L"A1", L"RST", L"CS#", L"WR#", L"RD#"}),
       {"05 04 84 05 01", "05 04 84 08 00", "05 04 84 09 01", "05 04 84 0A 01", "05 04 84 01 00",
        "05 04 84 03 00", "05 04 84 05 00"}},
      {"WideWordWriter", kDataBus, {}},
  };
  for (const Start& s : starts) {
    MasterHost master(s.library, s.pins);
    master.SetDecimal(100, 1);
    master.host().Start();
    // No step is run, so these are the items that Start() alone queues.
    EXPECT_EQ(master.TakeItems(), s.items) << s.library;
  }
}

}  // namespace
