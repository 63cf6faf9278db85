/*
 * Records what a simulation run does to its surroundings and feeds it prepared input, so that a
 * test can compare the two. A test adds components to the sheet and queues reports on the link;
 * the run then leaves its trace in component logs, frame messages and sent packets. Logs, messages
 * and packets are each guarded by their owner's mutex and read back as copies, so a test may look
 * while other threads still append. The sheet's component list has no lock, so components are to
 * be added before other threads read it.
 */
#include "tests/simulation/run_fixtures.h"

#include <cstdlib>
#include <cwchar>

#include "platform/format.h"
#include "simulation/remote_exchange.h"
#include "simulation/sim_messages.h"

namespace runtest {

std::string ModelFolder() { return KESTROLIN_TEST_MODEL_DIR; }

RunComponent::RunComponent(std::wstring reference, std::wstring modelFile,
                           std::map<std::wstring, INT> properties)
    : CDrawingObject(nullptr),
      reference_(std::move(reference)),
      modelFile_(std::move(modelFile)),
      properties_(std::move(properties)) {}

LPWSTR RunComponent::GetReference() { return Host().handedTexts.HandOut(reference_); }

BOOL RunComponent::GetPropertyDecimal(LPCWSTR name, INT* value) {
  // A missing name leaves *value untouched and answers FALSE, which is how RunProbe's Property()
  // comes to use its fallback.
  const auto found = properties_.find(name);
  if (found == properties_.end()) return FALSE;
  *value = found->second;
  return TRUE;
}

void RunComponent::AddRunLog(LPCWSTR line) {
  std::lock_guard lock(logMutex_);
  log_.emplace_back(line);
}

BOOL RunComponent::HasRemotePin(LPCWSTR number) { return Host().remotePinOf.count(number) != 0; }

std::vector<std::wstring> RunComponent::Log() {
  std::lock_guard lock(logMutex_);
  return log_;
}

size_t RunComponent::CountLog(const std::wstring& prefix) {
  std::lock_guard lock(logMutex_);
  size_t count = 0;
  // Searching backwards from position 0 can match only at the start of the line, so this is a
  // starts-with test; an empty prefix counts every line.
  for (const std::wstring& line : log_) count += line.rfind(prefix, 0) == 0 ? 1 : 0;
  return count;
}

RunComponent& FakeSheet::Add(std::wstring reference, std::wstring modelFile,
                             std::map<std::wstring, INT> properties) {
  // Each component is held by pointer, so growth of the vector leaves the returned reference and
  // the pointers from PlacedComponents() valid.
  components.push_back(
      std::make_unique<RunComponent>(std::move(reference), std::move(modelFile), std::move(properties)));
  return *components.back();
}

std::vector<CDrawingObject*> FakeSheet::PlacedComponents() {
  std::vector<CDrawingObject*> out;
  for (const auto& component : components) out.push_back(component.get());
  return out;
}

SimParameters FakeSheet::GetSimParameters() {
  std::lock_guard lock(parametersMutex_);
  return parameters;
}

void FakeSheet::SetSimPeriodInterval(int32_t period) {
  std::lock_guard lock(parametersMutex_);
  parameters.SimPeriodInterval = period;
}

void FakeFrame::Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // Runs before the lock is taken: mutex_ is not recursive, so a hook that calls Messages() or
  // Clear() would otherwise deadlock.
  if (onPost) onPost(message);
  std::lock_guard lock(mutex_);
  messages_.push_back(platform::FormatC("%u,%zu,%zd", message, static_cast<size_t>(wParam),
                                        static_cast<ssize_t>(lParam)));
}

void FakeFrame::BeginRunProgress(int total) {
  std::lock_guard lock(mutex_);
  messages_.push_back(platform::FormatC("progress %d", total));
}

void FakeFrame::PostStatus(std::wstring line) {
  std::lock_guard lock(mutex_);
  statusLines_.push_back(std::move(line));
}

std::vector<std::wstring> FakeFrame::StatusLines() {
  std::lock_guard lock(mutex_);
  return statusLines_;
}

std::vector<std::string> FakeFrame::Messages() {
  std::lock_guard lock(mutex_);
  return messages_;
}

std::vector<std::string> FakeFrame::MessagesWithoutTicks() {
  std::vector<std::string> out;
  // Must match the text Post() builds for wParam 1 and lParam 2, or no tick is filtered out.
  const std::string tick = platform::FormatC("%u,1,2", WM_SIM_PROGRESS);
  bool startTickSeen = false;
  for (const std::string& message : Messages()) {
    // The start sequence's own advance comes right after the progress set-up.
    if (message == tick && startTickSeen) continue;
    if (message == tick) startTickSeen = true;
    out.push_back(message);
  }
  return out;
}

void FakeFrame::Clear() {
  std::lock_guard lock(mutex_);
  messages_.clear();
}

void FakeLink::QueueOutgoingPacket(REMOTEPACKET packet) {
  std::lock_guard lock(mutex_);
  sent_.push_back(std::move(packet));
}

bool FakeLink::PopIncomingPacket(REMOTEPACKET* out) {
  std::lock_guard lock(mutex_);
  if (incoming_.empty()) return false;
  MakeRemotePacket(out, std::move(incoming_.front()));
  incoming_.erase(incoming_.begin());
  return true;
}

// What is sent is taken at once; what is queued to be received waits.
bool FakeLink::IsExchangeIdle() {
  std::lock_guard lock(mutex_);
  return incoming_.empty();
}

void FakeLink::SetLinkPeriods(int32_t write, int32_t read) {
  periods[0] = write;
  periods[1] = read;
}

void FakeLink::SetLinkTimeOuts(int32_t write, int32_t read) {
  timeOuts[0] = write;
  timeOuts[1] = read;
}

bool FakeLink::DecodeRemoteInputRecord(const std::vector<uint8_t>& record, int32_t remotePin,
                                       RemotePinSample* out) {
  // Byte 0 gives the kind, bytes 1 to 3 the port levels and an optional byte 4 the controller. An
  // unlisted kind becomes 0 and still succeeds.
  if (record.size() != 4 && record.size() != 5) return false;
  static const std::map<uint8_t, int32_t> kKinds{{0xF8, 1}, {0xF9, 2}, {0xFA, 4}, {0xFC, 8}};
  const auto kind = kKinds.find(record[0]);
  out->kind = kind == kKinds.end() ? 0 : kind->second;
  // Pin 10, for example, is bit 1 of record[2]. Pins must be 1 to 24 to stay within the port
  // bytes.
  out->level = (record[1 + (remotePin - 1) / 8] >> ((remotePin - 1) % 8)) & 1;
  out->controller = record.size() == 5 ? record[4] : 0;
  return true;
}

std::vector<uint8_t> FakeLink::BuildLevelPortImage(const std::map<int32_t, int32_t>& levels) {
  std::vector<uint8_t> image(4, 0);
  for (const auto& [pin, level] : levels) {
    // Levels of 1 for pins 1 and 10 give 01 02 00 00; pins outside 1 to 18 are ignored.
    if (pin >= 1 && pin <= 18 && level != 0) image[(pin - 1) / 8] |= 1 << ((pin - 1) % 8);
  }
  return image;
}

void FakeLink::QueueIncoming(std::vector<uint8_t> report) {
  // Pads a short report with zeros and cuts a long one to the packet size.
  report.resize(REMOTEPACKET::kSize, 0);
  std::lock_guard lock(mutex_);
  incoming_.push_back(std::move(report));
}

std::vector<REMOTEPACKET> FakeLink::Sent() {
  std::lock_guard lock(mutex_);
  return sent_;
}

std::string ReportHex(const REMOTEPACKET& packet) {
  size_t end = packet.bytes.size();
  while (end > 1 && packet.bytes[end - 1] == 0) --end;
  std::string out;
  // Zeros between data bytes stay: 05 00 0A followed by zeros gives "05 00 0A", and all zeros give
  // an empty string.
  for (size_t i = 1; i < end; ++i) {
    if (!out.empty()) out += ' ';
    out += platform::FormatC("%02X", packet.bytes[i]);
  }
  return out;
}

}  // namespace runtest
