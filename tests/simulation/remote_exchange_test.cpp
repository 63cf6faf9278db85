/*
 * Checks the exchange between a run and a remote module over fake sheets and links, in both
 * directions. Going out, pin assignments and queued items are packed into reports whose byte 0
 * lies outside the items, so that 64 item bytes fit and a full report has position 65. Coming in,
 * the decoder cuts a report into records, each record becomes a snapshot in every component's
 * queue, and a later apply call moves one snapshot into the pin states. The tests share no sheet,
 * but RemoteModuleType is global and has to be put back by the test that changes it.
 */
#include <gtest/gtest.h>

#include "simulation/remote_exchange.h"

#include "remote/fake_module_transport.h"
#include "remote/remote_link.h"
#include "remote/remote_port_bits.h"
#include "simulation/remote_module_link.h"
#include "tests/simulation/run_fixtures.h"

namespace {

using runtest::FakeLink;
using runtest::FakeSheet;
using runtest::ReportHex;

// The level defaults to 1, so a pin that must not show up in a report would still betray itself by
// a set bit in the level item. The trigger and level arguments are in the opposite order to what
// the report carries: levels come in its second item, triggers in its third.
PINDATA Pin(const wchar_t* number, int32_t remote, int32_t elec, int32_t extra, int32_t trigger,
            int32_t level = 1) {
  PINDATA pin;
  pin.number = number;
  pin.tnumber = remote;
  pin.elec = elec;
  pin.extra = extra;
  pin.ttrigger = trigger;
  pin.deflevel = level;
  return pin;
}

// An item of `length` bytes whose bytes after the length are `tag`.
REMOTEPACKET Item(uint8_t length, uint8_t tag) {
  REMOTEPACKET packet;
  packet.bytes[1] = length;
  for (uint8_t i = 2; i <= length; ++i) packet.bytes[i] = tag;
  // The length byte counts itself, so an item of length 4 fills bytes 1 to 4 and position, the
  // next free index, becomes 5.
  packet.position = 1 + length;
  return packet;
}

TEST(RemoteReports, StartReportOnASheetWithoutAssignedPinsCarriesAllFiveItems) {
  FakeSheet sheet;
  FakeLink link;
  const REMOTEPACKET packet = BuildStartPacket(sheet.PlacedComponents(), link, 100, 1);
  EXPECT_EQ(ReportHex(packet),
            "0C 04 82 00 00 00 00 00 00 00 00 00 06 04 88 00 00 00 0C 04 42 00 00 00 00 00 00 00 00 00 "
            "08 04 21 00 E1 F5 05 00 04 02 81");
  // The length bytes add up to 12 + 6 + 12 + 8 + 4 = 42, and byte 0 comes before them, which gives
  // 43. The hex text shows only three bytes of the last item, so this line is what checks its full
  // length.
  EXPECT_EQ(packet.position, 43u);
  EXPECT_EQ(packet.bytes[0], 0);
}

TEST(RemoteReports, StartReportCodesPinModesLevelsAndTriggersForAKp18) {
  FakeSheet sheet;
  auto& u1 = sheet.Add(L"U1", L"");  // allowed without a model
  // Modes and triggers take four bits a pin, the odd pin in the low half: pins 1 and 2 give the
  // modes 2 and 5, hence 52, and pin 18 fills the high half of the ninth byte. Levels take one bit
  // a pin, so pins 1 and 18 give 01 00 02. Pin 2 is an output and its trigger 3 is left out. The
  // pin with the blank number is skipped, or its level would set bit 2.
  u1.WritableRecords().pinData = {Pin(L"1", 1, 0, 1, 1), Pin(L"2", 2, 1, 1, 3, 0), Pin(L" ", 3, 1, 0, 0),
                Pin(L"4", 18, 0, 2, 2)};
  auto& u2 = sheet.Add(L"U2", L"RunProbe.dll");
  u2.WritableRecords().pinData = {Pin(L"9", 1, 1, 0, 0)};  // remote pin 1 is U1's: the first pin wins
  FakeLink link;
  link.moduleType = 1;
  const REMOTEPACKET packet = BuildStartPacket(sheet.PlacedComponents(), link, 2, 0);
  EXPECT_EQ(ReportHex(packet),
            "0C 04 82 52 00 00 00 00 00 00 00 10 06 04 88 01 00 02 0C 04 42 01 00 00 00 00 00 00 00 20 "
            "08 04 21 00 94 35 77 00 04 02 81");
}

// The start report for a KP18 module on all 18 pins: every pin an input
// with a pull-up and a falling-edge trigger, high by default, except pin 18,
// an open-drain output, low; sampled every 1000 ms.
TEST(RemoteReports, StartReportOfAllEighteenPinsOnTheModule) {
  FakeSheet sheet;
  auto& u1 = sheet.Add(L"U1", L"RunProbe.dll");
  for (int32_t remote = 1; remote <= 17; ++remote) {
    u1.WritableRecords().pinData.push_back(Pin(std::to_wstring(remote).c_str(), remote, 0, 1, 2));
  }
  u1.WritableRecords().pinData.push_back(Pin(L"18", 18, 1, 1, 2, 0));
  CFakeModuleTransport transport;
  runtest::FakeFrame frame;
  CRemoteLink remote(transport, frame);
  // The poll finds the fake module and sets the global type, which the assertion below confirms
  // before the link is used.
  remote.PollRemoteModule();
  ASSERT_EQ(RemoteModuleType.load(), 1);
  CRemoteModuleLink link(remote);
  const REMOTEPACKET packet = BuildStartPacket(sheet.PlacedComponents(), link, 1000, 1);
  // The type outlives this test, so it goes back to 0 or later tests in the same process would
  // start with a module present.
  RemoteModuleType.store(0);
  // This link orders the level bits differently from FakeLink, which puts pin n at bit n - 1. E5
  // FF D8 has 5 + 8 + 4 = 17 bits set, one for each high pin. The trigger item ends in 02 because
  // pin 18 is an output, although its pin data asks for trigger 2.
  EXPECT_EQ(ReportHex(packet),
            "0C 04 82 22 22 22 22 22 22 22 22 52 06 04 88 E5 FF D8 0C 04 42 22 22 22 22 22 22 22 22 02 "
            "08 04 21 00 CA 9A 3B 00 04 02 81");
}

TEST(RemoteReports, SamplingIntervalKeepsTheLowFortyBits) {
  // The second argument is the unit: 0 is seconds, 1 milliseconds, 2 microseconds and 3
  // nanoseconds. An unknown unit such as 9 counts as nanoseconds.
  EXPECT_EQ(SamplingIntervalNs(100, 1), 100000000);
  EXPECT_EQ(SamplingIntervalNs(7, 2), 7000);
  EXPECT_EQ(SamplingIntervalNs(7, 3), 7);
  EXPECT_EQ(SamplingIntervalNs(7, 9), 7);
  FakeSheet sheet;
  FakeLink link;
  // 1000 s = 0xE8D4A51000 ns: exactly 40 bits.
  const REMOTEPACKET packet = BuildStartPacket(sheet.PlacedComponents(), link, 1000, 0);
  // Three items of 12 + 6 + 12 = 30 bytes come first, at three characters a byte, so the interval
  // item starts at character 90. Its 8 bytes take 8 * 3 - 1 = 23 characters, with the value's
  // lowest byte first.
  EXPECT_EQ(ReportHex(packet).substr(90, 23), "08 04 21 00 10 A5 D4 E8");
}

TEST(RemoteReports, StopReportStopsSampling) {
  EXPECT_EQ(ReportHex(BuildStopPacket()), "04 02 88");
}

TEST(CollectRemotePackets, ComponentsTakeTurnsAndAFullReportEndsTheCollection) {
  FakeSheet sheet;
  for (int c = 0; c < 3; ++c) {
    auto& component = sheet.Add(L"U", L"RunProbe.dll");
    for (int i = 0; i < 30; ++i) component.Host().outgoingPackets.push_back(Item(4, static_cast<uint8_t>(0xA0 + c)));
  }
  std::list<REMOTEPACKET> out;
  CollectRemotePackets(sheet.PlacedComponents(), sheet.SimLock(), out);
  // Sixteen items of 4 bytes fill the first report, and the sixteenth is the first component's
  // sixth. The round is still finished, so the other two put their sixth items into a second
  // report before the collection ends. That takes 18 of 90 items and leaves 72, or 24 in each
  // queue.
  ASSERT_EQ(out.size(), 2u);
  // Six of the first component and five of each other, taken in turns.
  std::string first;
  for (int i = 0; i < 16; ++i) {
    if (i > 0) first += ' ';
    first += ReportHex(Item(4, 0xA0 + i % 3));
  }
  EXPECT_EQ(ReportHex(out.front()), first);
  EXPECT_EQ(out.front().position, 65u);
  EXPECT_EQ(ReportHex(out.back()), "04 A1 A1 A1 04 A2 A2 A2");
  EXPECT_EQ(out.back().position, 9u);
  size_t left = 0;
  for (const auto& component : sheet.components) left += component->Host().outgoingPackets.size();
  EXPECT_EQ(left, 72u);
  EXPECT_EQ(sheet.components[0]->Host().outgoingPackets.size(), 24u);
}

TEST(CollectRemotePackets, AnItemThatDoesNotFitStaysFirstInItsQueue) {
  // After a filler of 56 the position is 57, and 12 more bytes would pass 65, so B's item waits
  // for a later collection and no second report is begun for it. After 52 the position is 53, and
  // the item ends exactly at 65.
  for (const auto& [filler, fits] : {std::pair{56, false}, std::pair{52, true}}) {
    FakeSheet sheet;
    auto& a = sheet.Add(L"A", L"RunProbe.dll");
    auto& b = sheet.Add(L"B", L"RunProbe.dll");
    a.Host().outgoingPackets.push_back(Item(static_cast<uint8_t>(filler), 0x11));
    b.Host().outgoingPackets.push_back(Item(12, 0x22));
    std::list<REMOTEPACKET> out;
    CollectRemotePackets(sheet.PlacedComponents(), sheet.SimLock(), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(b.Host().outgoingPackets.empty(), fits) << filler;
    EXPECT_EQ(out.front().position, fits ? 65u : 57u);
  }
}

TEST(CollectRemotePackets, EmptyQueuesGiveNoReport) {
  FakeSheet sheet;
  sheet.Add(L"A", L"RunProbe.dll");
  std::list<REMOTEPACKET> out;
  CollectRemotePackets(sheet.PlacedComponents(), sheet.SimLock(), out);
  EXPECT_TRUE(out.empty());
}

// The decoder keeps its place in a report between calls, so a test that reads one report in
// several calls must pass the same decoder each time.
std::vector<std::vector<uint8_t>> Decode(CRemoteDecoder& decoder, FakeLink& link, int32_t count) {
  std::vector<std::vector<uint8_t>> records;
  decoder.DecodeRemoteInput(link, count, [&](const std::vector<uint8_t>& r) { records.push_back(r); });
  return records;
}

TEST(DecodeRemoteInput, SkipsItemsDeliversRecordsAndDropsTheReportAtAZeroLength) {
  FakeLink link;
  // Byte 0 is passed over, the item at 1 to 4 is skipped by its length, and the record at 5 to 8
  // is delivered. The zero at 9 ends the report, so the F9 record after it is lost even though the
  // call asked for three.
  link.QueueIncoming({0, 4, 1, 2, 3, 0xF8, 1, 2, 3, 0, 0xF9, 5, 5, 5});
  CRemoteDecoder decoder;
  decoder.SetRecordLengths(4, 5);
  EXPECT_EQ(Decode(decoder, link, 3), (std::vector<std::vector<uint8_t>>{{0xF8, 1, 2, 3}}));
  EXPECT_EQ(decoder.report().count, 1);  // dropped: the next call takes a new report
  EXPECT_TRUE(Decode(decoder, link, 3).empty());
}

TEST(DecodeRemoteInput, DeliversUpToCountRecordsPerCall) {
  const std::vector<uint8_t> report{0, 0xF8, 1, 0, 0, 0xFA, 2, 0, 0, 0xFC, 3, 0, 0, 7};
  for (int32_t count : {1, 3}) {
    FakeLink link;
    link.QueueIncoming(report);
    CRemoteDecoder decoder;
    // The first length is that of the F8, F9 and FA records, the second that of FC, which carries
    // one byte more.
    decoder.SetRecordLengths(4, 5);
    if (count == 1) {
      EXPECT_EQ(Decode(decoder, link, 1).size(), 1u);
      EXPECT_EQ(Decode(decoder, link, 1).size(), 1u);
      EXPECT_EQ(Decode(decoder, link, 1), (std::vector<std::vector<uint8_t>>{{0xFC, 3, 0, 0, 7}}));
    } else {
      EXPECT_EQ(Decode(decoder, link, 3).size(), 3u);
    }
  }
}

TEST(DecodeRemoteInput, DropsMalformedEntries) {
  const std::vector<std::vector<uint8_t>> reports{
      {0, 3, 0, 0},  // item shorter than 4
      {0, 0x90},     // unknown lead byte
  };
  for (const auto& bad : reports) {
    FakeLink link;
    link.QueueIncoming(bad);
    link.QueueIncoming({0, 0xF8, 1, 1, 1});
    CRemoteDecoder decoder;
    decoder.SetRecordLengths(4, 5);
    // The bad report uses up its call: the good one already waiting behind it is only taken by the
    // next call.
    EXPECT_TRUE(Decode(decoder, link, 1).empty());
    EXPECT_EQ(Decode(decoder, link, 1).size(), 1u);
  }
  std::vector<uint8_t> tail(65, 0);
  tail[62] = 0xF8;  // runs past byte 64
  // The item covers bytes 1 to 61, so decoding goes on at 62, where a record of 4 bytes would need
  // byte 65, one past the end.
  tail[1] = 61;
  FakeLink link;
  link.QueueIncoming(tail);
  CRemoteDecoder decoder;
  decoder.SetRecordLengths(4, 5);
  EXPECT_TRUE(Decode(decoder, link, 5).empty());
  EXPECT_EQ(decoder.report().count, 1);
}

TEST(InputSnapshots, DeliverOneSnapshotPerRecordAndApplyOnePerCycle) {
  FakeSheet sheet;
  auto& u1 = sheet.Add(L"U1", L"RunProbe.dll");
  u1.Host().pinStates[L"5"] = PINSTATE{L"5", L"", 0, 0, 0};
  u1.Host().remotePinOf[L"5"] = 3;
  u1.Host().pinOfRemote[3] = L"5";
  u1.Host().pinOfRemote[9] = L"7";
  FakeLink link;
  link.moduleType = 1;
  const auto components = sheet.PlacedComponents();
  DeliverRemoteRecord(components, sheet.InputLock(), link, {0xF8, 0x04, 0, 0});  // periodic: refused
  DeliverRemoteRecord(components, sheet.InputLock(), link, {0xFC, 0x04, 0, 0, 9});
  DeliverRemoteRecord(components, sheet.InputLock(), link, {0xF9, 0x00, 0, 0, 0, 0});  // 6 bytes
  // Refused and wrongly sized records queue an empty snapshot too, so the queue holds one entry
  // per record and each takes up a cycle of its own.
  ASSERT_EQ(u1.Host().inputSnapshots.size(), 3u);

  ApplyInputSnapshots(components, sheet.InputLock());  // the empty snapshot of the kind-1 record
  EXPECT_EQ(u1.Host().inputsChanged, 0);
  EXPECT_EQ(u1.Host().pinStates[L"5"].level, 0);
  // The second record is applied here: 0x04 is bit 2, which is remote pin 3 and so local pin 5.
  // Its fifth byte names remote pin 9, whose local number 7 becomes the controller.
  ApplyInputSnapshots(components, sheet.InputLock());
  EXPECT_EQ(u1.Host().inputsChanged, 1);
  const PINSTATE& pin = u1.Host().pinStates[L"5"];
  EXPECT_EQ(pin.level, 1);
  EXPECT_EQ(pin.previous, 0);
  EXPECT_EQ(pin.kind, 8);
  EXPECT_EQ(std::wstring(pin.controller), L"7");
  ApplyInputSnapshots(components, sheet.InputLock());
  EXPECT_EQ(u1.Host().inputsChanged, 0);
  EXPECT_TRUE(u1.Host().inputSnapshots.empty());
}

TEST(InputSnapshots, PeriodicSamplesReachOnlyComponentsThatAcceptThem) {
  FakeSheet sheet;
  auto& u1 = sheet.Add(L"U1", L"RunProbe.dll");
  u1.Host().pinStates[L"1"] = PINSTATE{L"1", L"", 0, 0, 0};
  u1.Host().remotePinOf[L"1"] = 1;
  u1.Host().pinOfRemote[1] = L"1";
  u1.Host().acceptPeriodic = 1;
  FakeLink link;
  link.moduleType = 1;
  DeliverRemoteRecord(sheet.PlacedComponents(), sheet.InputLock(), link, {0xF8, 0x01, 0, 0});
  ApplyInputSnapshots(sheet.PlacedComponents(), sheet.InputLock());
  EXPECT_EQ(u1.Host().pinStates[L"1"].level, 1);
  EXPECT_EQ(u1.Host().pinStates[L"1"].kind, 1);
  EXPECT_EQ(std::wstring(u1.Host().pinStates[L"1"].controller), L"");
}

// Between single steps (paused or stepping) a periodic record queues
// nothing for a component that takes no periodic samples, so the module's
// answers to the steps are not held back by the time the user takes; one
// that takes them, and any other record, queue a snapshot as while running.
TEST(InputSnapshots, PeriodicRecordsBetweenStepsQueueOnlyForComponentsThatTakeThem) {
  const struct {
    int32_t state;
    uint8_t lead;
    size_t refusing;  // snapshots queued for a component refusing kind 1
  } cases[] = {
      {Running, 0xF8, 1}, {MultiStep, 0xF8, 1}, {Paused, 0xF8, 0},
      {SingleStep, 0xF8, 0}, {Paused, 0xFA, 1}, {SingleStep, 0xF9, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << ", lead " << int{c.lead});
    FakeSheet sheet;
    auto& refusing = sheet.Add(L"U1", L"RunProbe.dll");
    auto& taking = sheet.Add(L"U2", L"RunProbe.dll");
    for (runtest::RunComponent* component : {&refusing, &taking}) {
      component->Host().pinStates[L"1"] = PINSTATE{L"1", L"", 0, 0, 0};
      component->Host().remotePinOf[L"1"] = 1;
      component->Host().pinOfRemote[1] = L"1";
    }
    taking.Host().acceptPeriodic = 1;
    FakeLink link;
    link.moduleType = 1;
    // The run state decides whether a refused periodic record still queues its empty snapshot. The
    // calls that leave the state out queue one, as in a running simulation.
    DeliverRemoteRecord(sheet.PlacedComponents(), sheet.InputLock(), link, {c.lead, 0x01, 0, 0}, c.state);
    EXPECT_EQ(refusing.Host().inputSnapshots.size(), c.refusing);
    EXPECT_EQ(taking.Host().inputSnapshots.size(), 1u);
  }
}

TEST(InputSnapshots, AQueueThatIsNotAppliedKeepsTheNewest) {
  FakeSheet sheet;
  auto& u1 = sheet.Add(L"U1", L"RunProbe.dll");
  u1.Host().pinStates[L"1"] = PINSTATE{L"1", L"", 0, 0, 0};
  u1.Host().remotePinOf[L"1"] = 1;
  u1.Host().pinOfRemote[1] = L"1";
  FakeLink link;
  link.moduleType = 1;
  for (int i = 0; i < 5000; ++i) {
    // The queue holds 4096 snapshots, so of 5000 records the first 5000 - 4096 = 904, numbers 0 to
    // 903, are dropped. Only record 904 is high, so the one apply call below sees level 1 only if
    // the oldest were the ones to go.
    const uint8_t level = i == 904 ? 1 : 0;  // the oldest record kept
    DeliverRemoteRecord(sheet.PlacedComponents(), sheet.InputLock(), link, {0xF9, level, 0, 0});
  }
  EXPECT_EQ(u1.Host().inputSnapshots.size(), 4096u);
  ApplyInputSnapshots(sheet.PlacedComponents(), sheet.InputLock());
  EXPECT_EQ(u1.Host().pinStates[L"1"].level, 1);
}

TEST(ClearSimQueues, EmptiesLogsSnapshotsAndOutgoingItems) {
  FakeSheet sheet;
  auto& u1 = sheet.Add(L"U1", L"");
  u1.Host().runLog = {L"a"};
  u1.Host().infoLog = {L"b"};
  u1.Host().inputSnapshots.emplace_back();
  u1.Host().outgoingPackets.push_back(Item(4, 1));
  u1.Host().inputsChanged = 1;
  // Both locks are handed over, as the snapshots are guarded by the input lock and the outgoing
  // items by the simulation lock in the calls above. A component without a model is cleared as
  // well.
  ClearSimQueues(sheet.PlacedComponents(), sheet.InputLock(), sheet.SimLock());
  EXPECT_TRUE(u1.Host().runLog.empty());
  EXPECT_TRUE(u1.Host().infoLog.empty());
  EXPECT_TRUE(u1.Host().inputSnapshots.empty());
  EXPECT_TRUE(u1.Host().outgoingPackets.empty());
  EXPECT_EQ(u1.Host().inputsChanged, 0);
}

}  // namespace
