// Pin driving and the items for the remote module. Driving changes the
// model's own handle and queues one item; it never changes the pin table.
// Each item goes into a fresh 65-byte report buffer at byte 1: its length
// (counting itself), its class, its command and its data; the link's
// collector packs them into reports.
#include <algorithm>
#include <initializer_list>
#include <map>
#include <vector>

#include "platform/text_compare.h"
#include "remote/remote_port_bits.h"
#include "schematic/drawing_object.h"
#include "simulation/host_services.h"

namespace {

constexpr BYTE kPinClass = 0x04;
constexpr BYTE kSampleClass = 0x08;
constexpr BYTE kModuleClass = 0x10;

// While no remote module takes the items, a queue keeps only its newest
// ones: without a module nothing ever empties it before the run ends.
constexpr size_t kUntakenItemLimit = 4096;

void QueueItem(CDrawingObject& object, std::initializer_list<BYTE> body) {
  REMOTEPACKET packet;
  packet.bytes[1] = static_cast<BYTE>(body.size() + 1);
  std::copy(body.begin(), body.end(), packet.bytes.begin() + 2);
  object.Host().outgoingPackets.push_back(std::move(packet));
  const bool taken = object.Host().hostServices != nullptr && object.Host().hostServices->remoteItemsTaken;
  if (!taken && object.Host().outgoingPackets.size() > kUntakenItemLimit) {
    object.Host().outgoingPackets.pop_front();
  }
}

// The low byte of the pin's remote pin number; 0 when it has none.
BYTE RemotePinByte(const CDrawingObject& object, const PINSTATE* pin) {
  auto found = object.Host().remotePinOf.find(TextView(pin->number));
  return found != object.Host().remotePinOf.end() ? static_cast<BYTE>(found->second) : 0;
}

// The mask and level images of a bus, all 0 unless a KP18 module is
// connected: one entry per remote pin that a handle of the list is assigned
// to, with the level of the first such handle.
struct PortImages {
  std::vector<uint8_t> mask{0, 0, 0};
  std::vector<uint8_t> levels{0, 0, 0};
};

PortImages BuildPortImages(const CDrawingObject& object, const PINLIST* bus) {
  PortImages images;
  if (RemoteModuleType.load() != 1 || bus == nullptr) return images;
  std::map<int32_t, uint8_t> remoteLevels;
  for (PINNODE* node = ListFirst(bus); node != nullptr && node != ListEnd(bus);
       node = node->next) {
    const PINSTATE* pin = node->element;
    if (pin == nullptr) continue;
    auto remote = object.Host().remotePinOf.find(TextView(pin->number));
    if (remote != object.Host().remotePinOf.end()) remoteLevels.emplace(remote->second, pin->level);
  }
  BuildPinSetPortImage(images.mask, remoteLevels);
  BuildPinValuePortImage(images.levels, remoteLevels);
  return images;
}

void Drive(PINSTATE* pin, BYTE level) {
  pin->previous = pin->level;
  pin->level = level;
}

}  // namespace

void CDrawingObject::QueuePinSample(PINSTATE* pin) {
  if (pin == nullptr) return;
  QueueItem(*this, {kSampleClass, 0x82, RemotePinByte(*this, pin)});
}

void CDrawingObject::SetPinLevel(PINSTATE* pin, BYTE level) {
  if (pin == nullptr) return;
  Drive(pin, level);
  QueuePinLevel(pin);
}

void CDrawingObject::QueuePinLevel(PINSTATE* pin) {
  if (pin == nullptr) return;
  QueueItem(*this, {kPinClass, 0x84, RemotePinByte(*this, pin), pin->level});
}

void CDrawingObject::SetBusLevels(PINLIST* bus, UINT64 bits) {
  size_t i = 0;
  for (PINNODE* node = ListFirst(bus); node != nullptr && node != ListEnd(bus) && i < 64;
       node = node->next, ++i) {
    if (node->element != nullptr) Drive(node->element, static_cast<BYTE>(bits >> i & 1));
  }
  QueueBusLevels(bus);
}

void CDrawingObject::QueueBusLevels(PINLIST* bus) {
  const PortImages images = BuildPortImages(*this, bus);
  QueueItem(*this, {kPinClass, 0x11, images.mask[0], images.mask[1], images.mask[2],
                    images.levels[0], images.levels[1], images.levels[2]});
}

void CDrawingObject::QueuePinMode(PINSTATE* pin, BYTE value) {
  if (pin == nullptr) return;
  QueueItem(*this, {kPinClass, 0x81, RemotePinByte(*this, pin), value});
}

// The mode follows the three mask bytes even when they are all 0.
void CDrawingObject::QueueBusMode(PINLIST* bus, BYTE value) {
  const PortImages images = BuildPortImages(*this, bus);
  QueueItem(*this, {kPinClass, 0x12, images.mask[0], images.mask[1], images.mask[2], value});
}

void CDrawingObject::QueuePinOption(PINSTATE* pin, BYTE value) {
  if (pin == nullptr) return;
  QueueItem(*this, {kPinClass, 0x41, RemotePinByte(*this, pin), value});
}

// The node comes from the shared heap; the model frees it with its list.
PINNODE* CDrawingObject::AddPinToList(PINLIST* bus, PINSTATE* pin) {
  return bus != nullptr ? ListAppend(bus, pin) : nullptr;
}

void CDrawingObject::SetPinHigh(PINSTATE* pin) {
  if (pin == nullptr) return;
  Drive(pin, 1);
  QueueItem(*this, {kPinClass, 0x84, RemotePinByte(*this, pin), 0x01});
}

void CDrawingObject::SetPinLow(PINSTATE* pin) {
  if (pin == nullptr) return;
  Drive(pin, 0);
  QueueItem(*this, {kPinClass, 0x84, RemotePinByte(*this, pin), 0x00});
}

void CDrawingObject::QueueDelay(INT count) {
  if ((count & 0xFFFF) == 0) return;
  QueueItem(*this, {kPinClass, 0x01, static_cast<BYTE>(count & 0xFF),
                    static_cast<BYTE>(count >> 8 & 0xFF)});
}

void CDrawingObject::QueueLongDelay(INT) {}

void CDrawingObject::QueueModuleFlag(BOOL flag) {
  QueueItem(*this, {kModuleClass, 0x88, static_cast<BYTE>(flag != 0 ? 1 : 0)});
}

void CDrawingObject::QueuePortMask(PINLIST* bus) {
  const PortImages images = BuildPortImages(*this, bus);
  QueueItem(*this, {kModuleClass, 0x81, images.mask[0], images.mask[1], images.mask[2]});
}

// The low 40 bits, least significant byte first.
void CDrawingObject::QueueModuleWord(UINT64 value, BOOL zero) {
  const UINT64 word = zero != 0 ? 0 : value;
  QueueItem(*this, {kModuleClass, 0x82, static_cast<BYTE>(word), static_cast<BYTE>(word >> 8),
                    static_cast<BYTE>(word >> 16), static_cast<BYTE>(word >> 24),
                    static_cast<BYTE>(word >> 32)});
}
