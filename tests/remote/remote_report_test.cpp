/*
 * Checks the functions that build and read reports without any link or thread: fixed items, packed
 * pin codes, 40-bit counts, the two scans for answers, and the decoding of input records. Scans
 * walk a 65-byte report from position 1, each entry's lead byte giving the step to the next. The
 * trigger pin tables at the end are program-wide, so each test that uses them builds them first.
 */
#include "remote/remote_report.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "remote/remote_port_bits.h"
#include "remote/trigger_pin_tables.h"
#include "tests/common/module_type.h"

namespace {

using testing_support::ModuleType;

// A fresh report's 65 bytes with `entries` from position 1.
std::vector<uint8_t> Report(std::initializer_list<uint8_t> entries) {
  // Position 0 stays 0, as in a packet's bytes; the zeros after the entries end a scan.
  std::vector<uint8_t> report(REMOTEPACKET::kSize, 0);
  std::copy(entries.begin(), entries.end(), report.begin() + 1);
  return report;
}

TEST(RemoteReport, LinkItemsHaveTheirFixedBytes) {
  struct Case {
    std::array<uint8_t, 4> item;
    std::array<uint8_t, 4> bytes;
  };
  const Case cases[] = {
      {kModuleTypeQuery, {0x04, 0x01, 0x84, 0x00}},   {kIdentBlockRequest, {0x04, 0x01, 0x22, 0x00}},
      {kInfoBlockRequest, {0x04, 0x01, 0x44, 0x00}},  {kStreamStartItem, {0x04, 0x02, 0x81, 0x00}},
      {kStreamStopItem, {0x04, 0x02, 0x88, 0x00}},    {kReadyItem, {0x04, 0x02, 0x21, 0x00}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.item, c.bytes);
    const REMOTEPACKET packet = PacketWithItem(c.item);
    EXPECT_EQ(packet.position, 1u);
    EXPECT_EQ(packet.count, 1);
    // Comparing all 65 bytes also shows that nothing is left behind the item.
    EXPECT_EQ(packet.bytes, Report({c.bytes[0], c.bytes[1], c.bytes[2], c.bytes[3]}));
  }
}

TEST(RemoteReport, PinCodesPackTwoToAByteLowNibbleFirst) {
  std::array<uint8_t, 19> codes{};
  codes[1] = 2;  // input with pull-up
  codes[2] = 5;  // open-drain output
  codes[17] = 3;
  codes[18] = 1;
  // Entry 0 is not packed. An odd pin takes the low nibble and the next even pin the high one, so
  // codes 2 and 5 for pins 1 and 2 give 0x52.
  const std::array<uint8_t, 9> packed = PackPinNibbles(codes);
  EXPECT_EQ(packed, (std::array<uint8_t, 9>{0x52, 0, 0, 0, 0, 0, 0, 0, 0x13}));
  EXPECT_EQ(UnpackPinNibbles(packed), codes);
}

TEST(RemoteReport, FortyBitCountsAreLittleEndian) {
  struct Case {
    uint64_t value;
    std::array<uint8_t, 5> bytes;
  };
  const Case cases[] = {
      {1000000000, {0x00, 0xCA, 0x9A, 0x3B, 0x00}},  // 1000 ms in ns
      {100000000, {0x00, 0xE1, 0xF5, 0x05, 0x00}},   // 100 ms
      {1000000000000, {0x00, 0x10, 0xA5, 0xD4, 0xE8}},  // 1000 s
      {0x0504030201, {0x01, 0x02, 0x03, 0x04, 0x05}},
      {0xFF0000000001, {0x01, 0x00, 0x00, 0x00, 0x00}},  // only the low 40 bits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LittleEndian40(c.value), c.bytes) << c.value;
    // Reading back returns the value cut to 40 bits: 0xFF0000000001 comes back as 1.
    EXPECT_EQ(ReadLittleEndian40(c.bytes), c.value & 0xFFFFFFFFFF) << c.value;
  }
}

TEST(RemoteReport, ModuleTypeScan) {
  struct Case {
    const char* name;
    std::vector<uint8_t> report;
    bool kp18;
    bool otherType;
  };
  // The two flags are independent: the scan goes on after a foreign type, so one report can set
  // both. Longer answers count too, as long as their first four bytes fit.
  const Case cases[] = {
      {"answer of type 1", Report({0x04, 0x01, 0x84, 0x01}), true, false},
      {"longer answer", Report({0x06, 0x01, 0x84, 0x01, 0xAA, 0xBB}), true, false},
      {"another type, then type 1", Report({0x04, 0x01, 0x84, 0x02, 0x04, 0x01, 0x84, 0x01}), true, true},
      {"another type only", Report({0x04, 0x01, 0x84, 0x02}), false, true},
      {"length 3 is no answer", Report({0x03, 0x01, 0x84, 0x01}), false, false},
      {"after an acknowledgement", Report({0x04, 0x02, 0x21, 0x00, 0x04, 0x01, 0x84, 0x01}), true, false},
      {"a record's lead byte ends the scan", Report({0xF8, 0, 0, 0, 0x04, 0x01, 0x84, 0x01}), false, false},
      {"empty", Report({}), false, false},
  };
  for (const Case& c : cases) {
    const ModuleTypeScan scan = ScanModuleTypeAnswers(c.report);
    EXPECT_EQ(scan.kp18, c.kp18) << c.name;
    EXPECT_EQ(scan.otherType, c.otherType) << c.name;
  }
  // An answer that would end past position 64 is not read.
  std::vector<uint8_t> report = Report({});
  // Fifteen items of length 4 fill positions 1 to 60, which puts the next item at 61.
  for (size_t i = 1; i < 61; i += 4) report[i] = 4;
  report[61] = 5;
  report[62] = 0x01;
  report[63] = 0x84;
  report[64] = 0x01;
  EXPECT_FALSE(ScanModuleTypeAnswers(report).kp18);
  // With length 4 the answer ends exactly at 64 and counts; with 5 it would end at 65.
  report[61] = 4;
  EXPECT_TRUE(ScanModuleTypeAnswers(report).kp18);
}

TEST(RemoteReport, LinkItemScanStepsOverRecords) {
  struct Case {
    const char* name;
    std::vector<uint8_t> report;
    bool ready;
  };
  // Unlike the type scan, this one steps over records: 4 bytes for 0xF8, 5 for 0xFC with its extra
  // byte. In the case with length 3, a step of 3 would land on the acknowledgement at position 4,
  // so false shows that the scan ends there.
  const Case cases[] = {
      {"acknowledgement alone", Report({0x04, 0x02, 0x21, 0x00}), true},
      {"after three 0xF8 records",
       Report({0xF8, 1, 2, 3, 0xF8, 4, 5, 6, 0xF8, 7, 8, 9, 0x04, 0x02, 0x21, 0x00}), true},
      {"after a 0xFC record", Report({0xFC, 1, 2, 3, 4, 0x04, 0x02, 0x21, 0x00}), true},
      {"an unknown lead byte steps 4", Report({0x90, 1, 2, 3, 0x04, 0x02, 0x21, 0x00}), true},
      {"a length below 4 ends it", Report({0x03, 0x02, 0x21, 0x04, 0x02, 0x21, 0x00}), false},
      {"stream started is another item", Report({0x04, 0x02, 0x81, 0x00}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScanForLinkItem(c.report, kStreamItemType, kReadyCommand), c.ready) << c.name;
  }
  // The item sought may follow another link item; the scan does not stop at the first one.
  EXPECT_TRUE(ScanForLinkItem(Report({0x04, 0x02, 0x21, 0x00, 0x04, 0x02, 0x81, 0x00}),
                              kStreamItemType, kStreamStartCommand));
  // An item ending at position 64 is read; one byte longer is not.
  std::vector<uint8_t> report = Report({});
  for (size_t i = 1; i < 61; i += 4) report[i] = 0xF8;
  report[61] = 4;
  report[62] = 0x02;
  report[63] = 0x21;
  EXPECT_TRUE(ScanForLinkItem(report, kStreamItemType, kReadyCommand));
  report[61] = 5;
  EXPECT_FALSE(ScanForLinkItem(report, kStreamItemType, kReadyCommand));
}

// The module is an untrusted peer: whatever it sends, both scans end.
TEST(RemoteReport, ScansOfRandomReportsEnd) {
  // A fixed seed repeats the same reports on every run of a build, so a failure can be reproduced.
  std::mt19937 random(1234);
  // The distribution is not defined for byte-sized types, hence int and the cast below.
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 20000; ++round) {
    std::vector<uint8_t> report(REMOTEPACKET::kSize, 0);
    for (size_t i = 1; i < report.size(); ++i) report[i] = static_cast<uint8_t>(byte(random));
    // Results are ignored: a scan that failed to advance would show as a hang, not as a failed
    // check.
    ScanModuleTypeAnswers(report);
    ScanForLinkItem(report, kStreamItemType, kReadyCommand);
  }
}

TEST(RemotePortBits, LevelImageOnlyForAKp18) {
  std::vector<uint8_t> image;
  {
    const ModuleType kp18(1);
    BuildLevelPortImage(image, {{1, 1}, {14, 1}, {3, 0}, {19, 1}});
    // Pins 1 and 14 are the top bits of bytes 0 and 1. Pin 3 is low and pin 19 owns no bit. This
    // image has four bytes, where the mask and value images have three.
    EXPECT_EQ(image, (std::vector<uint8_t>{0x80, 0x80, 0x00, 0x00}));
  }
  const ModuleType none(0);
  BuildLevelPortImage(image, {{1, 1}, {14, 1}});
  EXPECT_EQ(image, (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(RemotePortBits, DecodeOnePinOfARecord) {
  struct Case {
    std::vector<uint8_t> record;
    int32_t pin;
    bool decoded;
    RemotePinSample sample;
  };
  // The lead byte gives the kind: 0xF8 is 1, 0xF9 is 2, 0xFA is 4, 0xFC is 8, and 0x90 gives 0.
  // Only records of 4 or 5 bytes are decoded. A pin that owns no bit, such as 0 or 19, still
  // decodes, with level 0.
  const Case cases[] = {
      {{0xF9, 0x00, 0x04, 0x00}, 2, true, {2, 0, 1}},
      {{0xF9, 0x00, 0x04, 0x00}, 17, true, {2, 0, 0}},
      {{0xFC, 0x80, 0x00, 0x00, 0x05}, 1, true, {8, 5, 1}},
      {{0xF8, 0xFF, 0xFF, 0xFF}, 5, true, {1, 0, 1}},
      {{0xFA, 0x00, 0x00, 0x08}, 3, true, {4, 0, 1}},
      {{0x90, 0xFF, 0xFF, 0xFF}, 3, true, {0, 0, 1}},
      {{0xF8, 0xFF, 0xFF, 0xFF, 0x07}, 8, true, {1, 7, 1}},  // a fifth byte is copied
      {{0xFA, 0xFF, 0xFF, 0xFF}, 0, true, {4, 0, 0}},
      {{0xFA, 0xFF, 0xFF, 0xFF}, 19, true, {4, 0, 0}},
      {{0xFA, 0xFF, 0xFF}, 1, false, {9, 9, 9}},
      {{0xFC, 0xFF, 0xFF, 0xFF, 1, 2}, 1, false, {9, 9, 9}},
  };
  for (const Case& c : cases) {
    // The nines show that a refused record leaves the sample untouched.
    RemotePinSample sample{9, 9, 9};
    EXPECT_EQ(DecodeRemoteInputRecord(c.record, c.pin, sample), c.decoded) << c.pin;
    EXPECT_EQ(sample.kind, c.sample.kind) << c.pin;
    EXPECT_EQ(sample.controller, c.sample.controller) << c.pin;
    EXPECT_EQ(sample.level, c.sample.level) << c.pin;
  }
}

TEST(TriggerPinTables, BuildingTwiceKeepsOneCopy) {
  BuildTriggerPinGroups();
  BuildTriggerPinGroups();
  BuildPreferredTriggerPins();
  BuildPreferredTriggerPins();
  // The order of the pairs is compared as well as their pins.
  EXPECT_EQ(TriggerPinGroups, (std::vector<std::set<int32_t>>{
                                  {1, 14}, {9, 16}, {6, 10}, {2, 17}, {4, 18}, {8, 15}}));
  EXPECT_EQ(PreferredTriggerPins, (std::vector<std::set<int32_t>>{{2, 3, 12, 13}}));
}

TEST(TriggerPinTables, APinIsRefusedWhileItsPartnerIsUsed) {
  BuildTriggerPinGroups();
  EXPECT_FALSE(CanUseTriggerPin(2, {17}));
  EXPECT_FALSE(CanUseTriggerPin(14, {1, 5}));
  EXPECT_TRUE(CanUseTriggerPin(2, {2, 3}));  // the pin itself does not count
  EXPECT_TRUE(CanUseTriggerPin(3, {1, 2, 14}));  // 3 has no partner
  EXPECT_TRUE(CanUseTriggerPin(1, {25}));
  // Without groups no pin has a partner, so the pair refused above is now accepted. The table
  // stays empty afterwards until it is built again.
  TriggerPinGroups.clear();
  EXPECT_TRUE(CanUseTriggerPin(2, {17}));
}

}  // namespace
