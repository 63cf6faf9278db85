/*
 * Carries data between the simulated components and the remote module. Going out, the start report
 * is built from the sheet's pin assignments, and items the components queued are gathered into
 * packets under simLock. Coming in, the decoder cuts reports into records for a callback;
 * DeliverRemoteRecord turns a record into input snapshots, and ApplyInputSnapshots moves the
 * oldest one into the pin states. inputLock guards the snapshot queues between those two.
 */
#include "simulation/remote_exchange.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <map>
#include <span>

#include "remote/remote_report.h"
#include "schematic/drawing_object.h"
#include "simulation/remote_link.h"
#include "simulation/sim_sheet.h"

namespace {

// Snapshots a component keeps waiting for its step cycles; while a run is
// paused the records keep coming and the oldest are dropped.
constexpr size_t kMaxWaitingSnapshots = 4096;

// The item heads of the start report.
constexpr uint8_t kPinModeItem[] = {12, kPinItemType, kPinModesCommand};
// The first byte is the length of the whole item, itself included: 3 head bytes and the 3 level
// bytes written by BuildStartPacket make 6.
constexpr uint8_t kDefaultLevelItem[] = {6, kPinItemType, kDefaultLevelsCommand};
constexpr uint8_t kTriggerItem[] = {12, kPinItemType, kPinTriggersCommand};
constexpr uint8_t kSampleIntervalItem[] = {8, kPinItemType, kSamplingIntervalCommand};

bool IsBlank(const std::wstring& text) {
  return std::all_of(text.begin(), text.end(), [](wchar_t c) { return std::iswspace(c) != 0; });
}

// The pins that a sheet assigned to remote pins, by remote pin number; the
// first pin met for a number wins.
std::map<int32_t, PINDATA> GatherRemotePins(const std::vector<CDrawingObject*>& components) {
  std::map<int32_t, PINDATA> pins;
  for (const CDrawingObject* component : components) {
    if (component->GetSimAllow() == 0) continue;
    const std::list<PINDATA> data = component->Records().pinData;
    for (const PINDATA& pin : data) {
      // emplace leaves an earlier entry alone, so the order of the components decides between two
      // pins with the same remote number.
      if (pin.tnumber > 0 && !IsBlank(pin.number)) pins.emplace(pin.tnumber, pin);
    }
  }
  return pins;
}

// The codes must fit four bits, as PackCodes puts two in a byte. With elec 0 the values of extra
// are crossed, not copied: 1 gives 2 and 2 gives 1.
uint8_t ModeCode(const PINDATA& pin) {
  if (pin.elec == 0) return pin.extra == 1 ? 2 : pin.extra == 2 ? 1 : 0;
  if (pin.elec == 1) return pin.extra == 0 ? 4 : 5;
  return 0;
}

uint8_t TriggerCode(const PINDATA& pin) {
  if (pin.elec == 1) return 0;
  return pin.ttrigger >= 1 && pin.ttrigger <= 3 ? static_cast<uint8_t>(pin.ttrigger) : 0;
}

// The code of every remote pin 1 to 18 that `pins` holds, packed two to a
// byte.
std::array<uint8_t, 9> PackCodes(const std::map<int32_t, PINDATA>& pins, uint8_t (*code)(const PINDATA&)) {
  // Indexed by the remote pin number itself, so slot 0 stays unused; a remote pin without an
  // assignment keeps code 0.
  std::array<uint8_t, 19> codes{};
  for (const auto& [remote, pin] : pins) {
    if (IsRemotePinNumber(remote)) codes[remote] = code(pin);
  }
  return PackPinNibbles(codes);
}

class ReportWriter {
 public:
  explicit ReportWriter(REMOTEPACKET& packet) : packet_(packet) {}
  void Write(std::span<const uint8_t> bytes) { Write(bytes, bytes.size()); }
  void Write(std::span<const uint8_t> bytes, size_t count) {
    // Bytes the source lacks are written as 0, so an item keeps its stated length even when the
    // level image is empty. The caller must leave room for count bytes.
    for (size_t i = 0; i < count; ++i) packet_.bytes[packet_.position++] = i < bytes.size() ? bytes[i] : 0;
  }

 private:
  REMOTEPACKET& packet_;
};

}  // namespace

// Fills a packet that is to be read from byte 1. Source bytes beyond the packet's size are cut
// off, and a shorter source leaves zeros after it. The final swap empties the caller's vector and
// gives up its memory.
void MakeRemotePacket(REMOTEPACKET* packet, std::vector<uint8_t>&& bytes) {
  packet->position = 1;
  packet->count = 0;
  packet->bytes.assign(REMOTEPACKET::kSize, 0);
  std::copy_n(bytes.begin(), std::min(bytes.size(), REMOTEPACKET::kSize), packet->bytes.begin());
  std::vector<uint8_t>().swap(bytes);
}

int64_t SamplingIntervalNs(int32_t value, int32_t unit) {
  // The value is widened before multiplying: 3 with unit 0 gives 3,000,000,000, more than a signed
  // 32-bit number holds. Units other than 0, 1 and 2 count as nanoseconds.
  const int64_t factor = unit == 0 ? 1000000000 : unit == 1 ? 1000000 : unit == 2 ? 1000 : 1;
  return static_cast<int64_t>(value) * factor;
}

REMOTEPACKET BuildStartPacket(const std::vector<CDrawingObject*>& components, IRemoteLink& link,
                              int32_t sampleTimeValue, int32_t sampleTimeUnit) {
  const bool kp18 = link.GetRemoteModuleType() == 1;
  const std::map<int32_t, PINDATA> pins = GatherRemotePins(components);
  std::map<int32_t, int32_t> levels;
  for (const auto& [remote, pin] : pins) levels.emplace(remote, pin.deflevel);
  // For other module types the report keeps its layout, but with zero codes and levels.
  const std::map<int32_t, PINDATA> none;
  const std::map<int32_t, PINDATA>& coded = kp18 ? pins : none;

  REMOTEPACKET packet;
  ReportWriter writer(packet);
  writer.Write(kPinModeItem);
  writer.Write(PackCodes(coded, ModeCode), 9);
  writer.Write(kDefaultLevelItem);
  writer.Write(kp18 ? link.BuildLevelPortImage(levels) : std::vector<uint8_t>(), 3);
  writer.Write(kTriggerItem);
  writer.Write(PackCodes(coded, TriggerCode), 9);
  writer.Write(kSampleIntervalItem);
  writer.Write(LittleEndian40(static_cast<uint64_t>(SamplingIntervalNs(sampleTimeValue, sampleTimeUnit))), 5);
  writer.Write(kStreamStartItem);
  return packet;
}

REMOTEPACKET BuildStopPacket() { return PacketWithItem(kStreamStopItem); }

void CollectRemotePackets(const std::vector<CDrawingObject*>& components,
                          std::recursive_timed_mutex& simLock, std::list<REMOTEPACKET>& out) {
  REMOTEPACKET current;
  bool found = true;
  // Each pass takes at most one item from a component, so a long queue cannot hold back the
  // others. Passes repeat until one finds nothing or has put out a packet. If out already holds
  // packets on entry, the queues are left untouched.
  while (found && out.empty()) {
    found = false;
    std::lock_guard lock(simLock);
    for (CDrawingObject* component : components) {
      if (!IsSimulatedComponent(*component)) continue;
      if (current.position > 64) {
        out.push_back(std::move(current));
        current = REMOTEPACKET();
      }
      std::list<REMOTEPACKET>& queue = component->Host().outgoingPackets;
      if (queue.empty()) continue;
      const uint8_t length = queue.front().bytes[1];
      found = true;
      // The item stays at the front of its queue for a later call, while the components after this
      // one go on into the new packet. An item ending exactly at the last byte still fits.
      if (current.position + length > REMOTEPACKET::kSize) {
        out.push_back(std::move(current));
        current = REMOTEPACKET();
        continue;
      }
      const std::vector<uint8_t>& item = queue.front().bytes;
      std::copy_n(item.begin() + 1, length, current.bytes.begin() + current.position);
      current.position += length;
      queue.pop_front();
    }
  }
  // Byte 1 is the length of the packet's first item, so 0 means that nothing was added.
  if (current.bytes[1] != 0) out.push_back(std::move(current));
}

// The pin number a component's remote-pin map gives for `remote`; empty for
// 0 or a remote pin the component has not assigned.
static const wchar_t* PinOfRemote(const CDrawingObject& component, int32_t remote) {
  if (remote == 0) return L"";
  const auto found = component.Host().pinOfRemote.find(remote);
  return found == component.Host().pinOfRemote.end() ? L"" : found->second.c_str();
}

// Queues a snapshot for a simulated component even when no pin has a sample, so the queue advances
// with the records. The exception is a periodic record while paused or single-stepping: a
// component that does not accept those gets nothing queued. In other run states it gets a snapshot
// without the samples of kind 1.
void DeliverRemoteRecord(const std::vector<CDrawingObject*>& components,
                         std::recursive_mutex& inputLock, IRemoteLink& link,
                         const std::vector<uint8_t>& record, int32_t runState) {
  const bool kp18 = link.GetRemoteModuleType() == 1;
  const bool periodicBetweenSteps = (runState == Paused || runState == SingleStep) &&
                                    !record.empty() && record[0] == kPeriodicRecord;
  for (CDrawingObject* component : components) {
    if (!IsSimulatedComponent(*component)) continue;
    if (periodicBetweenSteps && component->GetAcceptPeriodic() == 0) continue;
    CDrawingObject::PinTable snapshot;
    for (const auto& [remote, number] : component->Host().pinOfRemote) {
      if (remote == 0 || !kp18) continue;
      RemotePinSample sample;
      if (!link.DecodeRemoteInputRecord(record, remote, &sample)) continue;
      if (component->GetAcceptPeriodic() == 0 && sample.kind == 1) continue;
      snapshot[number] = PINSTATE{L"", PinOfRemote(*component, sample.controller), sample.kind, 0,
                                  sample.level};
    }
    std::lock_guard lock(inputLock);
    if (component->Host().inputSnapshots.size() >= kMaxWaitingSnapshots) component->Host().inputSnapshots.pop_front();
    component->Host().inputSnapshots.push_back(std::move(snapshot));
  }
}

void ApplyInputSnapshots(const std::vector<CDrawingObject*>& components,
                         std::recursive_mutex& inputLock) {
  for (CDrawingObject* component : components) {
    if (!IsSimulatedComponent(*component)) continue;
    // Cleared before the queue is looked at, so a cycle without a snapshot reports no input.
    component->Host().inputsChanged = 0;
    CDrawingObject::PinTable snapshot;
    {
      std::lock_guard lock(inputLock);
      if (component->Host().inputSnapshots.empty()) continue;
      snapshot = std::move(component->Host().inputSnapshots.front());
      component->Host().inputSnapshots.pop_front();
    }
    // Works on the moved-out snapshot, so inputLock is already free again. Pins the snapshot lacks
    // keep their state, previous level included.
    for (auto& [number, pin] : component->Host().pinStates) {
      const auto sample = snapshot.find(number);
      if (sample == snapshot.end() || !component->HasRemotePin(number.c_str())) continue;
      pin.previous = pin.level;
      pin.level = sample->second.level;
      pin.kind = sample->second.kind;
      pin.controller = sample->second.controller;
      // Set for a sample, not for a difference: a pin sampled at the level it already had counts
      // too.
      component->Host().inputsChanged = 1;
    }
  }
}

void ClearSimQueues(const std::vector<CDrawingObject*>& components, std::recursive_mutex& inputLock,
                    std::recursive_timed_mutex& simLock) {
  for (CDrawingObject* component : components) {
    component->Host().runLog.clear();
    component->Host().infoLog.clear();
    component->Host().inputRecords.clear();
    {
      std::lock_guard lock(inputLock);
      component->Host().inputSnapshots.clear();
    }
    component->Host().inputsChanged = 0;
  }
  // Taken after the loop has released inputLock, so this function does not hold both locks
  // together.
  std::lock_guard lock(simLock);
  for (CDrawingObject* component : components) component->Host().outgoingPackets.clear();
}

// Both lengths include the lead byte, since DecodeRemoteInput cuts a record from there.
void CRemoteDecoder::SetRecordLengths(uint32_t sampleLength, uint32_t controllerLength) {
  sampleLength_ = sampleLength;
  controllerLength_ = controllerLength;
}

void CRemoteDecoder::Reset() {
  report_ = REMOTEPACKET();
  holding_.store(false);
}

// Handles up to count items or records; a skipped item uses up a step too. The report and its
// position stay in the decoder, so the next call goes on where this one stopped. A Reset drops the
// rest of the report and ends the call.
void CRemoteDecoder::DecodeRemoteInput(IRemoteLink& link, int32_t count,
                                       const std::function<void(const std::vector<uint8_t>&)>& deliver) {
  for (int32_t step = 0; step < count; ++step) {
    if (report_.count != 0) {
      // Marked before the report leaves the queue, so that it is always
      // either queued or held.
      holding_.store(true);
      if (!link.PopIncomingPacket(&report_)) {
        holding_.store(false);
        return;
      }
    }
    if (report_.position >= REMOTEPACKET::kSize) return Reset();
    const uint8_t lead = report_.bytes[report_.position];
    // A lead below 0x80 is an item's own length: 6 at position 1 moves on to 7. A length under 4
    // ends the report, which also covers zeros after the last item.
    if (lead < 0x80) {
      if (lead < 4 || report_.position + lead > REMOTEPACKET::kSize) return Reset();
      report_.position += lead;
      continue;
    }
    uint32_t length = 0;
    if (lead == 0xF8 || lead == 0xF9 || lead == 0xFA) {
      length = sampleLength_;
    } else if (lead == 0xFC) {
      length = controllerLength_;
    } else {
      return Reset();
    }
    // A record length of 0 (no KP18 module) cannot advance: the report is
    // dropped rather than read again at the same place.
    if (length == 0 || report_.position + length > REMOTEPACKET::kSize) return Reset();
    const std::vector<uint8_t> record(report_.bytes.begin() + report_.position,
                                      report_.bytes.begin() + report_.position + length);
    // Advanced before the callback, so a deliver that throws does not get the same record again.
    report_.position += length;
    deliver(record);
  }
}
