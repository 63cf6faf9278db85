// Pin driving and the bytes of the items queued for the remote module.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "remote/remote_port_bits.h"
#include "simulation/host_services.h"
#include "tests/common/module_type.h"
#include "tests/simulation/host_component.h"

namespace {

using hosttest::AddPins;
using hosttest::Bus;
using hosttest::Handle;
using hosttest::TakeItems;
using testing_support::ModuleType;

// Gives each test a component with four pins and ready handles to pins 1 and 2; tests drive or
// queue through a handle, then compare the queued bytes.
class HostItems : public ::testing::Test {
 protected:
  HostItems() : component(nullptr) {
    // Pin 1's remote number has 3 in its low byte but is no platform pin.
    AddPins(component, {{L"1", L"A", 0, 1, 0x0103},
                        {L"2", L"B", 1, 1, 0},
                        {L"3", L"C", 0, 1, 14},
                        {L"4", L"D", 0, 1, 3}});
    pin1 = Handle(component, L"1");
    pin2 = Handle(component, L"2");
  }

  CDrawingObject component;
  PINSTATE pin1{};
  PINSTATE pin2{};
};

TEST_F(HostItems, EachOperationQueuesItsItemByteForByte) {
  struct Case {
    const char* what;
    std::function<void(CDrawingObject&, PINSTATE*)> call;
    const char* item;
  };
  // An item's first byte is its total length, itself included. A pin travels as the low byte of
  // its remote number, 0x0103 as 03. Numbers go low byte first and lose what does not fit: 300 is
  // 0x012C and gives 2C 01, 0x12345 gives 45 23, and QueueModuleWord drops the 0xFF above its five
  // bytes.
  const Case cases[] = {
      {"QueuePinSample", [](CDrawingObject& c, PINSTATE* p) { c.QueuePinSample(p); }, "04 08 82 03"},
      {"SetPinHigh", [](CDrawingObject& c, PINSTATE* p) { c.SetPinHigh(p); }, "05 04 84 03 01"},
      {"SetPinLow", [](CDrawingObject& c, PINSTATE* p) { c.SetPinLow(p); }, "05 04 84 03 00"},
      {"SetPinLevel", [](CDrawingObject& c, PINSTATE* p) { c.SetPinLevel(p, 7); }, "05 04 84 03 07"},
      {"QueuePinLevel", [](CDrawingObject& c, PINSTATE* p) { c.QueuePinLevel(p); }, "05 04 84 03 00"},
      {"QueuePinMode", [](CDrawingObject& c, PINSTATE* p) { c.QueuePinMode(p, 5); }, "05 04 81 03 05"},
      {"QueuePinOption", [](CDrawingObject& c, PINSTATE* p) { c.QueuePinOption(p, 2); }, "05 04 41 03 02"},
      {"QueueDelay(300)", [](CDrawingObject& c, PINSTATE*) { c.QueueDelay(300); }, "05 04 01 2C 01"},
      {"QueueDelay(0x12345)", [](CDrawingObject& c, PINSTATE*) { c.QueueDelay(0x12345); },
       "05 04 01 45 23"},
      {"QueueModuleFlag(TRUE)", [](CDrawingObject& c, PINSTATE*) { c.QueueModuleFlag(-5); },
       "04 10 88 01"},
      {"QueueModuleFlag(FALSE)", [](CDrawingObject& c, PINSTATE*) { c.QueueModuleFlag(0); },
       "04 10 88 00"},
      {"QueueModuleWord", [](CDrawingObject& c, PINSTATE*) { c.QueueModuleWord(0xFF0504030201, 0); },
       "08 10 82 01 02 03 04 05"},
      {"QueueModuleWord(zero)",
       [](CDrawingObject& c, PINSTATE*) { c.QueueModuleWord(0xFF0504030201, 1); },
       "08 10 82 00 00 00 00 00"},
  };
  for (const Case& c : cases) {
    // Driving calls write to the handle, so each case gets its own copy. Otherwise the 7 from
    // SetPinLevel would still be there when QueuePinLevel sends the handle's level and expects 00.
    PINSTATE pin = pin1;
    c.call(component, &pin);
    EXPECT_EQ(TakeItems(component), std::vector<std::string>{c.item}) << c.what;
  }
}

// Driving moves the handle's old level to previous and stores the new one. IsPinHigh looks in the
// component's pin table, which driving does not touch, so it still sees pin 1 low.
TEST_F(HostItems, DrivingChangesTheHandleButNotThePinTable) {
  component.SetPinHigh(&pin1);
  EXPECT_EQ(pin1.previous, 0);
  EXPECT_EQ(pin1.level, 1);
  EXPECT_FALSE(component.IsPinHigh(&pin1));
  component.SetPinLevel(&pin2, 0);
  EXPECT_EQ(pin2.previous, 1);
  EXPECT_EQ(pin2.level, 0);
  // A pin without a remote pin number is driven and queued all the same.
  EXPECT_EQ(TakeItems(component), (std::vector<std::string>{"05 04 84 03 01", "05 04 84 00 00"}));
}

// A delay is cut to 16 bits before the zero test: 65536 is 0x10000, leaves 0 and is dropped like a
// plain 0.
TEST_F(HostItems, NothingIsQueuedForADelayOfZeroOrALongDelay) {
  component.QueueDelay(65536);
  component.QueueDelay(0);
  component.QueueLongDelay(300);
  EXPECT_TRUE(TakeItems(component).empty());
}

TEST_F(HostItems, BusItemsCarryPortImagesOnlyWithAPlatformModule) {
  std::vector<PINSTATE> handles = {Handle(component, L"4"), Handle(component, L"3"), pin2};
  Bus bus(component, handles);
  // Bit n belongs to the nth handle in list order, counted from 0: 0b101 drives pin 4 high, pin 3
  // low and pin 2 high.
  component.SetBusLevels(bus.list(), 0b101);
  EXPECT_EQ(handles[0].level, 1);
  EXPECT_EQ(handles[1].level, 0);
  EXPECT_EQ(handles[2].level, 1);
  EXPECT_EQ(handles[2].previous, 1);
  component.QueueBusMode(bus.list(), 4);
  component.QueuePortMask(bus.list());
  EXPECT_EQ(TakeItems(component),
            (std::vector<std::string>{"09 04 11 00 00 00 00 00 00", "07 04 12 00 00 00 04",
                                      "06 10 81 00 00 00"}));

  ModuleType kp18(1);
  // QueueBusLevels reads the levels from the handles, so this is enough to set remote pin 14's bit
  // in the last three bytes, the levels. The three bytes before them mark the pins concerned.
  handles[1].level = 1;
  component.QueueBusLevels(bus.list());
  component.QueueBusMode(bus.list(), 0);
  component.QueuePortMask(bus.list());
  // Remote pin 3 owns bit 0x08 of byte 2, pin 14 bit 0x80 of byte 1; pin 2
  // has no remote pin (0) and sets nothing.
  EXPECT_EQ(TakeItems(component),
            (std::vector<std::string>{"09 04 11 00 80 08 00 80 08", "07 04 12 00 80 08 00",
                                      "06 10 81 00 80 08"}));
}

TEST_F(HostItems, TwoHandlesOfOneRemotePinGiveTheFirstOnesLevel) {
  ModuleType kp18(1);
  PINSTATE low = Handle(component, L"4");
  // Both handles share bit 0x08 of byte 2. The low one comes first, so the pin is marked in the
  // mask image while its level byte stays 00.
  PINSTATE high = low;
  high.level = 1;
  std::vector<PINSTATE> handles = {low, high};
  Bus bus(component, handles);
  component.QueueBusLevels(bus.list());
  component.QueuePortMask(bus.list());
  EXPECT_EQ(TakeItems(component),
            (std::vector<std::string>{"09 04 11 00 00 08 00 00 00", "06 10 81 00 00 08"}));
}

TEST_F(HostItems, ANewBusNodeHoldsTheHandleAtTheBackOfTheModelsList) {
  PINLIST bus{nullptr, 0};
  PINNODE* first = component.AddPinToList(&bus, &pin1);
  PINNODE* second = component.AddPinToList(&bus, &pin2);
  EXPECT_EQ(bus.count, 2u);
  EXPECT_EQ(ListFirst(&bus), first);
  EXPECT_EQ(first->next, second);
  // The node points at the caller's handle and not at a copy, so a handle must outlive its use in
  // the list.
  EXPECT_EQ(second->element, &pin2);
  ListFree(&bus);  // the model frees the host's nodes
}

TEST_F(HostItems, AQueueNobodyTakesKeepsOnlyItsNewestItems) {
  // Delays run from 1 to 5000 and the oldest 904 drop out. The newest, 5000 or 0x1388, is at the
  // back with 0x88 in byte 4.
  for (int i = 0; i < 5000; ++i) component.QueueDelay(i + 1);
  EXPECT_EQ(component.Host().outgoingPackets.size(), 4096u);
  EXPECT_EQ(component.Host().outgoingPackets.back().bytes[4], 5000 & 0xFF);

  HostServices services;
  // With a host that takes the items the limit no longer applies: 4096 + 10 = 4106.
  services.remoteItemsTaken = true;
  component.SetHostServices(&services);
  for (int i = 0; i < 10; ++i) component.QueueDelay(1);
  EXPECT_EQ(component.Host().outgoingPackets.size(), 4106u);
  // The services object is local and dies before the fixture's component, so it has to be detached
  // here.
  component.SetHostServices(nullptr);
}

TEST_F(HostItems, AnItemFillsAFreshReportBufferFromByteOne) {
  component.QueuePinSample(&pin1);
  const REMOTEPACKET& packet = component.Host().outgoingPackets.front();
  EXPECT_EQ(packet.position, 1u);
  EXPECT_EQ(packet.count, 1);
  ASSERT_EQ(packet.bytes.size(), 65u);
  EXPECT_EQ(packet.bytes[0], 0);
  // The four item bytes occupy 1 to 4, so the zero filling starts at byte 5.
  for (size_t i = 5; i < packet.bytes.size(); ++i) EXPECT_EQ(packet.bytes[i], 0) << i;
}

}  // namespace
