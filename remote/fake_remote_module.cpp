/*
 * Plays the module's side of the report protocol on the time its caller passes in. Receive walks
 * the items of a host report and updates pins, modes, triggers and streaming state; answers,
 * records and acknowledgements are packed by Append into the report being filled. Close moves that
 * report to the waiting queue, and Send takes from the queue, so nothing reaches the host before
 * it is closed. The code takes no lock of its own: the transport calls it under its mutex.
 */
#include "remote/fake_remote_module.h"

#include <algorithm>
#include <map>
#include <vector>

#include "remote/remote_port_bits.h"
#include "remote/remote_report.h"

namespace {

// Reports waiting for the host beyond this are dropped, oldest first, as a
// module's buffer would overflow while nobody reads.
constexpr size_t kMaxWaitingReports = 1024;

// Pins count from 1, so the per-pin arrays are indexed by pin number and have 19 entries, with
// index 0 unused.
bool IsRemotePin(int32_t pin) { return pin >= 1 && pin <= 18; }

// Trigger codes: bit 0 asks for rising, bit 1 for falling edges.
bool MakesTriggerEdge(uint8_t trigger, uint8_t before, uint8_t after) {
  // A trigger of 3 reacts to both edges; writing the level a pin already has is no edge.
  return (before == 0 && after == 1 && (trigger & 1) != 0) ||
         (before == 1 && after == 0 && (trigger & 2) != 0);
}

// A pin without a port bit reads as clear. `port` must reach the byte the pin maps to; callers
// pass at least three.
bool PortBitSet(std::span<const uint8_t> port, int32_t pin) {
  RemotePortBit bit;
  return RemotePortBitMap(pin, bit) && (port[bit.byte] & bit.mask) != 0;
}

// Builds an item that fills a whole report: the length byte 0x40 is 64 and counts the three header
// bytes, which leaves room for at most 61 data bytes.
CFakeRemoteModule::Report Block(uint8_t command, std::span<const uint8_t> data) {
  CFakeRemoteModule::Report block{};
  block[0] = 0x40;
  block[1] = kLinkItemType;
  block[2] = command;
  std::copy(data.begin(), data.end(), block.begin() + 3);
  return block;
}

}  // namespace

CFakeRemoteModule::CFakeRemoteModule(const FakeModuleOptions& options) : options_(options) {}

CFakeRemoteModule::Report CFakeRemoteModule::IdentBlock() {
  // "KP18FAKE", then bytes that read differently printed with and without
  // leading zeros.
  static constexpr uint8_t kId[] = {'K', 'P', '1', '8', 'F', 'A', 'K', 'E', 0x00, 0x01, 0x0A, 0xFF};
  return Block(kIdentBlockCommand, kId);
}

CFakeRemoteModule::Report CFakeRemoteModule::InfoBlock() {
  // A version in data bytes 0 to 4, the serial number in 5 to 22.
  static constexpr char kInfo[] = "\x01\x00\x00\x00\x00SN-FAKE-0000000001";
  // The size comes from the array because the text holds zero bytes, at which a string length
  // would stop; the 1 taken off is the closing NUL.
  return Block(kInfoBlockCommand, std::span(reinterpret_cast<const uint8_t*>(kInfo), sizeof kInfo - 1));
}

// Item lengths include the three header bytes. In 04 t c d 05 t c d d 00 the items start at 0 and
// 4, with one and two data bytes, and the zero at 9 ends the walk. A bad length also ends it, but
// the items before it have already taken effect.
void CFakeRemoteModule::Receive(const Report& report, Clock::time_point now) {
  now_ = now;
  ++reportsReceived_;
  bool acknowledge = false;
  for (size_t position = 0; position < report.size();) {
    const size_t length = report[position];
    if (length < 4 || length >= 0x80 || position + length > report.size()) break;
    const std::span<const uint8_t> data(report.data() + position + 3, length - 3);
    acknowledge |= HandleItem(report[position + 1], report[position + 2], data);
    position += length;
  }
  // One acknowledgement answers the whole report, however many of its items call for one.
  if (acknowledge) Acknowledge(now);
  Close();
}

std::optional<CFakeRemoteModule::Report> CFakeRemoteModule::Send(Clock::time_point now) {
  now_ = now;
  if (streaming_ && samplingNs_ > 0 && options_.script.empty() && now >= nextSample_) {
    AddRecord(kPeriodicRecord, 0);
    Close();
    // A late reader gets no backlog: with a 10 ms interval and a sample due at 110, a read at 135
    // sets the next to 135, not 120.
    nextSample_ = std::max(nextSample_ + std::chrono::nanoseconds(samplingNs_), now);
  }
  // Takes the first report that is due, not simply the first, so a delayed acknowledgement does
  // not hold back reports queued behind it.
  const auto due = std::find_if(sent_.begin(), sent_.end(),
                                [now](const Outgoing& outgoing) { return outgoing.due <= now; });
  if (due == sent_.end()) return std::nullopt;
  const Report report = due->report;
  sent_.erase(due);
  return report;
}

// Returns whether the item calls for a ready acknowledgement: link items do not, while the others
// do, even when their data is too short to be applied.
bool CFakeRemoteModule::HandleItem(uint8_t type, uint8_t command, std::span<const uint8_t> data) {
  if (type == kLinkItemType) {
    // Closing before and after keeps the answer in a report of its own.
    Close();
    if (command == kModuleTypeCommand) {
      const uint8_t answer[] = {4, kLinkItemType, kModuleTypeCommand, static_cast<uint8_t>(options_.type)};
      Append(answer, now_);
    } else if (command == kIdentBlockCommand) {
      Append(IdentBlock(), now_);
    } else if (command == kInfoBlockCommand) {
      Append(InfoBlock(), now_);
    }
    Close();
    return false;
  }
  if (type == kStreamItemType && command == kStreamStartCommand) {
    streaming_ = true;
    nextSample_ = now_ + std::chrono::nanoseconds(samplingNs_);
    Close();
    Append(kStreamStartItem, now_);
    Close();
    // Queued directly behind the start item, one per read. The acknowledgement of this start is
    // added after them.
    for (const Report& report : options_.script) sent_.push_back({report, report.size(), now_});
  } else if (type == kStreamItemType && command == kStreamStopCommand) {
    streaming_ = false;
  } else if (type == kPinItemType) {
    std::array<int32_t, 19> wanted;
    // -1 marks a pin the item does not mention; DriveLevels leaves it alone.
    wanted.fill(-1);
    if (command == kPinModesCommand && data.size() >= 9) {
      modes_ = UnpackPinNibbles(data.first<9>());
    } else if (command == kPinTriggersCommand && data.size() >= 9) {
      triggers_ = UnpackPinNibbles(data.first<9>());
    } else if (command == kDefaultLevelsCommand && data.size() >= 3) {
      // Set directly, not through DriveLevels, so default levels never cause a trigger record.
      for (int32_t pin = 1; pin <= 18; ++pin) levels_[pin] = PortBitSet(data, pin) ? 1 : 0;
    } else if (command == kSamplingIntervalCommand && data.size() >= 5) {
      // An interval of 0 turns periodic records off, as Send asks for more than 0.
      samplingNs_ = ReadLittleEndian40(data.first<5>());
    } else if (command == kPinLevelCommand && data.size() >= 2 && IsRemotePin(data[0])) {
      wanted[data[0]] = data[1] != 0 ? 1 : 0;
      DriveLevels(wanted);
    } else if (command == kPinModeCommand && data.size() >= 2 && IsRemotePin(data[0])) {
      modes_[data[0]] = data[1];
    } else if (command == kPortLevelsCommand && data.size() >= 6) {
      for (int32_t pin = 1; pin <= 18; ++pin) {
        // The first three bytes select pins, the next three give their levels.
        if (PortBitSet(data.first(3), pin)) wanted[pin] = PortBitSet(data.subspan(3, 3), pin) ? 1 : 0;
      }
      DriveLevels(wanted);
    } else if (command == kPortModeCommand && data.size() >= 4) {
      for (int32_t pin = 1; pin <= 18; ++pin) {
        if (PortBitSet(data.first(3), pin)) modes_[pin] = data[3];
      }
    }
  } else if (type == kSampleItemType && command == kSampleRequestCommand && !data.empty()) {
    if (streaming_ && options_.script.empty()) AddRecord(kControllerRecord, data[0]);
  }
  return true;
}

// Applies the wanted levels first and then adds at most one record, so two pins that trigger
// together give a single record showing both new levels. Pin modes are not consulted.
void CFakeRemoteModule::DriveLevels(const std::array<int32_t, 19>& wanted) {
  bool triggered = false;
  for (int32_t pin = 1; pin <= 18; ++pin) {
    if (wanted[pin] < 0) continue;
    const uint8_t before = levels_[pin];
    levels_[pin] = static_cast<uint8_t>(wanted[pin]);
    triggered |= MakesTriggerEdge(triggers_[pin], before, levels_[pin]);
  }
  if (triggered && streaming_ && options_.script.empty()) AddRecord(kTriggerRecord, 0);
}

std::array<uint8_t, 3> CFakeRemoteModule::PortBytes() const {
  std::map<int32_t, uint8_t> levels;
  for (int32_t pin = 1; pin <= 18; ++pin) levels[pin] = levels_[pin];
  std::vector<uint8_t> image;
  BuildPinValuePortImage(image, levels);
  return {image[0], image[1], image[2]};
}

void CFakeRemoteModule::AddRecord(uint8_t lead, uint8_t controller) {
  const std::array<uint8_t, 3> port = PortBytes();
  const uint8_t record[] = {lead, port[0], port[1], port[2], controller};
  // Only a controller record carries the fifth byte, the value that came with the sample request.
  Append(std::span(record, lead == kControllerRecord ? 5 : 4), now_);
}

void CFakeRemoteModule::Acknowledge(Clock::time_point now) {
  ++acknowledgementCount_;
  // With drop-ack=3 the 3rd, 6th and 9th are left out; acknowledgements_ counts only those that
  // pass.
  if (options_.dropAck > 0 && acknowledgementCount_ % options_.dropAck == 0) return;
  ++acknowledgements_;
  if (options_.lateAckMs <= 0) {
    Append(kReadyItem, now);
    return;
  }
  Close();
  Append(kReadyItem, now + std::chrono::milliseconds(options_.lateAckMs));
  Close();
}

// Packs entries together while they fit and share a due time. With 62 bytes used, a 4-byte entry
// would make 66, so the report is closed and a new zeroed one begun. An entry must not exceed 64
// bytes, as the new report is not checked again.
void CFakeRemoteModule::Append(std::span<const uint8_t> entry, Clock::time_point due) {
  if (filling_ && (filling_->used + entry.size() > filling_->report.size() || filling_->due != due)) {
    Close();
  }
  if (!filling_) filling_ = Outgoing{{}, 0, due};
  std::copy(entry.begin(), entry.end(), filling_->report.begin() + filling_->used);
  filling_->used += entry.size();
}

// Does nothing when no report is being filled, so callers may close freely without queueing empty
// ones.
void CFakeRemoteModule::Close() {
  if (!filling_) return;
  sent_.push_back(*filling_);
  filling_.reset();
  if (sent_.size() > kMaxWaitingReports) sent_.pop_front();
}
