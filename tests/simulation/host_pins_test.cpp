// Pins and buses as a model reads them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "remote/remote_port_bits.h"
#include "tests/common/module_type.h"
#include "tests/simulation/host_component.h"

namespace {

using hosttest::AddPins;
using hosttest::ApplySamples;
using hosttest::Bus;
using hosttest::Handle;
using testing_support::ModuleType;

// The pins cover the edge cases: two share the name DATA, A1 has no remote number (0), and remote
// numbers 18 and 19 lie on either side of the limit. Samples go into the component's pin table;
// handles are copies that a successful read refreshes.
class HostPins : public ::testing::Test {
 protected:
  HostPins() : component(nullptr) {
    AddPins(component, {{L"1", L"CLK", 1, 0, 3},
                        {L"2", L"DATA", 0, 2, 19},
                        {L"A1", L"DATA", 1, 1, 0},
                        {L"4", L"EN", 0, 4, 18}});
  }

  CDrawingObject component;
};

TEST_F(HostPins, HandlesAreFoundByExactNumberOrByTheFirstPinOfAName) {
  PINSTATE out{};
  ASSERT_TRUE(component.GetPinByNumber(&out, L"A1"));
  EXPECT_STREQ(out.number, L"A1");
  EXPECT_STREQ(out.controller, L"");
  EXPECT_EQ(out.kind, 0);
  EXPECT_EQ(out.previous, 1);
  EXPECT_EQ(out.level, 1);

  // Odd values in the handle show that a failed lookup writes nothing to it. Numbers match by
  // exact case, so a1 does not find A1, and a null number is answered with FALSE.
  const PINSTATE untouched{L"x", L"y", 7, 7, 7};
  for (const wchar_t* number : {L"a1", L"3", L"", static_cast<const wchar_t*>(nullptr)}) {
    out = untouched;
    EXPECT_FALSE(component.GetPinByNumber(&out, number));
    EXPECT_STREQ(out.number, L"x");
  }
  ASSERT_TRUE(component.GetPinByName(&out, L"DATA"));
  EXPECT_STREQ(out.number, L"2");
  out = untouched;
  EXPECT_FALSE(component.GetPinByName(&out, L"data"));
  EXPECT_EQ(out.kind, 7);
}

TEST_F(HostPins, PinsReadTheirDefaultLevelUntilASampleArrives) {
  PINSTATE clock = Handle(component, L"1");
  EXPECT_TRUE(component.IsPinHigh(&clock));
  EXPECT_FALSE(component.IsPinEdge(&clock));
  BYTE level = 9;
  EXPECT_TRUE(component.ReadPinKind0(&level, &clock));
  EXPECT_EQ(level, 1);
  // No sample has come yet, so the pin's kind is 0 and a read of kind 4 fails, setting the level
  // to 0 all the same.
  EXPECT_FALSE(component.ReadPinKind4(&level, &clock));
  EXPECT_EQ(level, 0);

  ApplySamples(component, {{L"1", 4, 0}});
  EXPECT_TRUE(component.IsInputChanged());
  // The table follows the sample at once; the handle only when read.
  EXPECT_TRUE(component.IsPinLow(&clock));
  // The edge is worked out from the table, previous 1 and level 0, although the handle still says
  // 1. The kind 4 read below then copies kind, previous and level into the handle.
  EXPECT_TRUE(component.IsFallingEdge(&clock));
  EXPECT_EQ(clock.level, 1);
  EXPECT_TRUE(component.ReadPinKind4(&level, &clock));
  EXPECT_EQ(level, 0);
  EXPECT_EQ(clock.kind, 4);
  EXPECT_EQ(clock.previous, 1);
  EXPECT_EQ(clock.level, 0);

  ApplySamples(component, {});
  EXPECT_FALSE(component.IsInputChanged());
  // The last sample stays the pin's last: the read succeeds again.
  EXPECT_TRUE(component.ReadPinKind4(&level, &clock));
}

TEST_F(HostPins, EdgesComeFromThePreviousAndTheCurrentLevel) {
  struct Case {
    BYTE from, to;
    bool rising, falling;
  };
  const Case cases[] = {{0, 1, true, false}, {1, 0, false, true}, {1, 1, false, false},
                        {0, 0, false, false}};
  PINSTATE pin = Handle(component, L"2");
  for (const Case& c : cases) {
    // Two samples are needed per case: the second pushes the first into previous. With one, the
    // edge would be measured against the level the case before left behind.
    ApplySamples(component, {{L"2", 1, c.from}});
    ApplySamples(component, {{L"2", 1, c.to}});
    EXPECT_EQ(component.IsRisingEdge(&pin), c.rising) << int(c.from) << int(c.to);
    EXPECT_EQ(component.IsFallingEdge(&pin), c.falling) << int(c.from) << int(c.to);
    EXPECT_EQ(component.IsPinEdge(&pin), c.rising || c.falling);
    EXPECT_EQ(component.IsPinHigh(&pin), c.to == 1);
  }
  PINSTATE missing{L"9", L"", 0, 0, 1};
  EXPECT_FALSE(component.IsPinHigh(&missing));
  EXPECT_FALSE(component.IsPinLow(&missing));
}

TEST_F(HostPins, ReadsOfAKindNeedThatKindAndForKindEightTheNamedController) {
  PINSTATE data = Handle(component, L"2");
  PINSTATE strobe = Handle(component, L"A1");
  PINSTATE other = Handle(component, L"4");
  // Controller numbers are compared without regard to case or outer spaces, so " a1 " names strobe
  // A1, while the handle gets the text as it was sampled.
  ApplySamples(component, {{L"2", 8, 1, L" a1 "}});
  BYTE level = 9;
  EXPECT_TRUE(component.ReadPinByController(&level, &data, &strobe));
  EXPECT_EQ(level, 1);
  EXPECT_STREQ(data.controller, L" a1 ");
  EXPECT_FALSE(component.ReadPinByController(&level, &data, &other));
  EXPECT_EQ(level, 0);
  EXPECT_FALSE(component.ReadPinKind2(&level, &data));
  // ReadPin takes any kind and answers 0 or 1.
  EXPECT_TRUE(component.ReadPin(&level, &data));
  EXPECT_EQ(level, 1);
  PINSTATE missing{L"9", L"", 0, 0, 0};
  // A pin that does not exist leaves the level alone, unlike a mismatch of kind or controller,
  // which sets it to 0.
  level = 5;
  EXPECT_FALSE(component.ReadPin(&level, &missing));
  EXPECT_EQ(level, 5);
}

TEST_F(HostPins, PinDataIsFoundIgnoringCase) {
  PINSTATE pin{L"a1", L"", 0, 0, 0};
  BYTE value = 9;
  ASSERT_TRUE(component.GetPinDefaultLevel(&value, &pin));
  EXPECT_EQ(value, 1);
  ASSERT_TRUE(component.GetPinElecType(&value, &pin));
  EXPECT_EQ(value, 1);
  pin.number = L"9";
  EXPECT_FALSE(component.GetPinElecType(&value, &pin));
  EXPECT_EQ(value, 0);
}

TEST_F(HostPins, RemotePinsAreUsableOnlyOnThePlatformUpToPinEighteen) {
  struct Case {
    const wchar_t* number;
    int32_t moduleType;
    BOOL limit;
    BOOL result;
    BYTE usable;
  };
  // The result tells whether the pin has a remote number; usable also weighs the limit when it is
  // asked for. With the limit on, pin 1 fails under module type 0, and under type 1 pin 4 with
  // number 18 passes while pin 2 with 19 does not.
  const Case cases[] = {
      {L"1", 1, TRUE, TRUE, 1},   {L"1", 0, TRUE, TRUE, 0},   {L"1", 0, FALSE, TRUE, 1},
      {L"2", 1, TRUE, TRUE, 0},   {L"2", 1, FALSE, TRUE, 1},  {L"4", 1, TRUE, TRUE, 1},
      {L"A1", 1, FALSE, FALSE, 0}, {L"9", 1, FALSE, FALSE, 0},
  };
  for (const Case& c : cases) {
    ModuleType type(c.moduleType);
    PINSTATE pin{c.number, L"", 0, 0, 0};
    BYTE usable = 7;
    EXPECT_EQ(component.IsRemotePin(&usable, &pin, c.limit), c.result) << c.number;
    EXPECT_EQ(usable, c.usable) << c.number << " type " << c.moduleType;
  }
  EXPECT_TRUE(component.HasRemotePin(L"2"));
  EXPECT_FALSE(component.HasRemotePin(L"A1"));
  EXPECT_FALSE(component.HasRemotePin(L"9"));
}

TEST_F(HostPins, BusReadsSetTheBitsOfTheListedPins) {
  // A pin's place in the list is its bit: pin 1 is bit 0, the missing 9 bit 1, pin 2 bit 2 and pin
  // 4 bit 3.
  std::vector<PINSTATE> handles = {Handle(component, L"1"), PINSTATE{L"9", L"", 0, 0, 0},
                                   Handle(component, L"2"), Handle(component, L"4")};
  Bus bus(component, handles);
  ApplySamples(component, {{L"1", 4, 1}, {L"2", 4, 1}, {L"4", 2, 1}});
  UINT64 bits = 99;
  // A missing pin fails the read and keeps its bit 0.
  EXPECT_FALSE(component.ReadBus(&bits, bus.list()));
  EXPECT_EQ(bits, 0b1101u);
  EXPECT_EQ(handles[3].kind, 2);
  // Pin 4's sample has another kind: the read fails, the others still count.
  EXPECT_FALSE(component.ReadBusKind4(&bits, bus.list()));
  EXPECT_EQ(bits, 0b0101u);
  EXPECT_FALSE(component.GetBusDefaultLevels(&bits, bus.list()));
  EXPECT_EQ(bits, 0b0001u);
  {
    ModuleType type(1);
    // Pins 1 and 4 have remote numbers 3 and 18, within the limit; pin 2 has 19 and leaves bit 2
    // clear.
    EXPECT_FALSE(component.GetBusRemoteMask(&bits, bus.list(), TRUE));
    EXPECT_EQ(bits, 0b1001u);
  }
  BYTEVECTOR types{nullptr, nullptr, nullptr};
  // The vector gets one entry per list position, 0 for the missing pin, and the caller has to free
  // it.
  EXPECT_FALSE(component.GetBusElecTypes(&types, bus.list()));
  EXPECT_EQ(std::vector<BYTE>(types.first, types.last), (std::vector<BYTE>{0, 0, 2, 4}));
  VectorFree(&types);

  PINLIST empty{nullptr, 0};
  bits = 99;
  EXPECT_TRUE(component.ReadBusKind1(&bits, &empty));
  EXPECT_EQ(bits, 0u);
}

TEST_F(HostPins, AControllerReadSkipsPinsSampledOnAnotherController) {
  std::vector<PINSTATE> handles = {Handle(component, L"1"), Handle(component, L"2")};
  Bus bus(component, handles);
  PINSTATE strobe = Handle(component, L"4");
  ApplySamples(component, {{L"1", 8, 1, L"4"}, {L"2", 8, 1, L"A1"}});
  UINT64 bits = 99;
  // A pin sampled on another controller is passed over without failing the read, whereas a wrong
  // kind fails a read by kind.
  EXPECT_TRUE(component.ReadBusByController(&bits, bus.list(), &strobe));
  EXPECT_EQ(bits, 0b01u);
  EXPECT_EQ(handles[1].kind, 0);  // skipped: the handle stays as it was
}

TEST_F(HostPins, BusOperationsStopAtTheSixtyFourthPin) {
  CDrawingObject wide(nullptr);
  std::vector<PINSTATE> handles;
  for (int i = 1; i <= 65; ++i) {
    const std::wstring number = std::to_wstring(i);
    AddPins(wide, {{number.c_str(), L"P", 1, 1, 1}});
    handles.push_back(Handle(wide, number.c_str()));
  }
  Bus bus(wide, handles);
  // ReadBus fills all 64 bits and leaves the 65th pin out. The other bit calls here leave their
  // output untouched for a list this long, even when they return TRUE, so TRUE alone does not mean
  // bits were written.
  const UINT64 untouched = 0x5A;
  UINT64 bits = untouched;
  EXPECT_TRUE(wide.ReadBus(&bits, bus.list()));
  EXPECT_EQ(bits, ~UINT64{0});
  bits = untouched;
  EXPECT_FALSE(wide.ReadBusKind1(&bits, bus.list()));
  EXPECT_EQ(bits, untouched);
  EXPECT_TRUE(wide.GetBusDefaultLevels(&bits, bus.list()));
  EXPECT_EQ(bits, untouched);
  EXPECT_TRUE(wide.GetBusRemoteMask(&bits, bus.list(), FALSE));
  EXPECT_EQ(bits, untouched);
  BYTEVECTOR types{nullptr, nullptr, nullptr};
  EXPECT_TRUE(wide.GetBusElecTypes(&types, bus.list()));
  ASSERT_EQ(VectorSize(&types), 65u);
  EXPECT_EQ(types.first[63], 1);
  EXPECT_EQ(types.first[64], 0);
  VectorFree(&types);
}

TEST_F(HostPins, ClearingThePinTablesKeepsTheNameMap) {
  component.ClearPinTables();
  PINSTATE out{};
  EXPECT_FALSE(component.GetPinByNumber(&out, L"1"));
  EXPECT_TRUE(component.Records().pinData.empty());
  EXPECT_FALSE(component.HasRemotePin(L"2"));
  EXPECT_EQ(component.Host().pinAliases.size(), 3u);
  // Pins added again come back under the names kept.
  AddPins(component, {{L"2", L"OTHER", 0, 0, 0}});
  // DATA still leads to number 2, so the lookup works as soon as that pin is back, even though it
  // was added as OTHER.
  EXPECT_TRUE(component.GetPinByName(&out, L"DATA"));
}

TEST_F(HostPins, AnExistingEntryIsKept) {
  // None of these three calls replaces what is there: pin 1 keeps level 1 and remote number 3, and
  // remote number 3 keeps pin 1.
  component.AddPinState(L"1", L"", 0, 0);
  component.SetPinRemoteNumber(L"1", 7);
  component.MapRemoteToPin(3, L"2");
  PINSTATE out = Handle(component, L"1");
  EXPECT_EQ(out.level, 1);
  EXPECT_EQ(component.Host().remotePinOf.at(L"1"), 3);
  EXPECT_EQ(component.Host().pinOfRemote.at(3), L"1");

  // Pin data is different: SetPinData replaces the whole set, four entries by one.
  const PINDATA replacement[1] = {};
  component.SetPinData(replacement, 1);
  EXPECT_EQ(component.Records().pinData.size(), 1u);
}

TEST_F(HostPins, HandlesOfACopyOutliveTheOriginal) {
  ApplySamples(component, {{L"2", 8, 1, L"A1"}});
  // The sampled state passes through two copies before its sources are destroyed and cleared. A
  // handle's text pointers must therefore lead into the copy's own strings, or they would dangle
  // here.
  auto original = std::make_unique<CDrawingObject>(component);
  CDrawingObject copy(*original);
  original.reset();
  component.ClearPinTables();
  PINSTATE out = Handle(copy, L"2");
  EXPECT_STREQ(out.number, L"2");
  EXPECT_STREQ(out.controller, L"A1");
}

TEST_F(HostPins, SnapshotsAreTakenOldestFirstAndAPausedQueueKeepsTheNewest) {
  for (int i = 0; i < 5000; ++i) {
    CDrawingObject::PinTable snapshot;
    snapshot[L"1"] = PINSTATE{nullptr, L"", 4, 0, static_cast<BYTE>(i & 1)};
    // Level i % 3 tells neighbouring snapshots apart, so the oldest one left can be checked to be
    // number 5000 minus the limit. The map key names the pin; the number inside is null.
    snapshot[L"2"] = PINSTATE{nullptr, L"", 4, 0, static_cast<BYTE>(i % 3)};
    component.QueueInputSnapshot(std::move(snapshot));
  }
  EXPECT_EQ(component.Host().inputSnapshots.size(), CDrawingObject::kQueuedSnapshotLimit);
  CDrawingObject::PinTable oldest;
  ASSERT_TRUE(component.TakeInputSnapshot(oldest));
  const int first = 5000 - static_cast<int>(CDrawingObject::kQueuedSnapshotLimit);
  EXPECT_EQ(oldest.at(L"2").level, first % 3);
  component.ApplyInputSnapshot(oldest);
  PINSTATE pin = Handle(component, L"2");
  EXPECT_EQ(pin.level, first % 3);
  component.Host().inputSnapshots.clear();
  EXPECT_FALSE(component.TakeInputSnapshot(oldest));
}

TEST(HostFlags, PeriodicSamplesOnceAcceptedStayAccepted) {
  CDrawingObject component(nullptr);
  // A new component does not accept periodic samples until asked to.
  EXPECT_FALSE(component.GetAcceptPeriodic());
  component.AcceptPeriodicSamples();
  EXPECT_TRUE(component.GetAcceptPeriodic());
}

}  // namespace
