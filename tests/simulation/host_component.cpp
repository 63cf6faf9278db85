/*
 * Sets up a drawing object as a run would, with pins, input samples and pin lists, and turns the
 * packets it queued into hex text. AddPins comes first, since Handle fails the test for a number
 * the component lacks.
 */
#include "tests/simulation/host_component.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace hosttest {

void AddPins(CDrawingObject& component, std::initializer_list<Pin> pins) {
  for (const Pin& pin : pins) {
    PINDATA data;
    data.number = pin.number;
    data.name = pin.name;
    data.deflevel = pin.deflevel;
    data.elec = pin.elec;
    data.tnumber = pin.remote;
    component.AddPinData(data);
  }
  component.BuildPinTables();
}

PINSTATE Handle(CDrawingObject& component, const wchar_t* number) {
  PINSTATE handle{};
  EXPECT_TRUE(component.GetPinByNumber(&handle, number)) << "no pin " << number;
  return handle;
}

void ApplySamples(CDrawingObject& component, std::initializer_list<Sample> samples) {
  CDrawingObject::PinTable snapshot;
  for (const Sample& sample : samples) {
    snapshot[sample.number] = PINSTATE{nullptr, sample.controller, sample.kind, 0, sample.level};
  }
  component.ApplyInputSnapshot(snapshot);
}

Bus::Bus(CDrawingObject& component, std::vector<PINSTATE>& handles) {
  // The list is given the addresses of the vector's elements, so the vector must not grow while
  // the bus lives.
  for (PINSTATE& handle : handles) component.AddPinToList(&list_, &handle);
}

Bus::~Bus() { ListFree(&list_); }

std::vector<std::string> TakeItems(CDrawingObject& component) {
  std::vector<std::string> items;
  for (const REMOTEPACKET& packet : component.Host().outgoingPackets) {
    std::string text;
    // The length byte counts itself: 03 A1 B2 is an item of length 3. The second condition stops
    // at the packet's end.
    for (size_t i = 1; i < 1u + packet.bytes[1] && i < packet.bytes.size(); ++i) {
      char byte[4];
      std::snprintf(byte, sizeof byte, "%s%02X", text.empty() ? "" : " ", packet.bytes[i]);
      text += byte;
    }
    items.push_back(text);
  }
  component.Host().outgoingPackets.clear();
  return items;
}

}  // namespace hosttest
