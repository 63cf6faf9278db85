#include "remote/remote_link.h"

#include <algorithm>

#include "remote/remote_messages.h"
#include "remote/remote_port_bits.h"
#include "remote/remote_report.h"

std::atomic<int32_t> RemoteWriteTimeout{1000};
std::atomic<int32_t> RemoteReadTimeout{1000};

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int32_t kStopped = 1;
constexpr auto kPollPeriod = milliseconds(500);
constexpr auto kIdleRest = milliseconds(100);
// Reads that wait for the answer to the type query, and to a block request.
constexpr int kTypeAnswerReads = 202;
constexpr int kBlockAnswerReads = 201;

enum ThreadIndex { kWriter, kReader, kMonitor };

// The message by which the writer and the reader wake each other: a report
// went out, or its acknowledgement came.
constexpr uint32_t kLinkWakeMessage = 0x8001;

// Takes the messages waiting; true when the quit message was among them.
bool TakeMessages(platform::MessageQueue& queue) {
  while (const auto message = queue.TryGet()) {
    if (message->message == WM_SIMTHREAD_QUIT) return true;
  }
  return false;
}

// Rests until `deadline` unless a message comes; true when it was the quit
// message.
bool RestUntil(platform::MessageQueue& queue, Clock::time_point deadline) {
  const auto message = queue.GetUntil(deadline);
  return message && message->message == WM_SIMTHREAD_QUIT;
}

bool Rest(platform::MessageQueue& queue, Clock::duration time) {
  return RestUntil(queue, Clock::now() + time);
}

// A pace of one loop per `interval`: the next start time after `last`.
// Behind by more than an interval, the pace starts again from now rather
// than catching up with a burst.
Clock::time_point NextStart(Clock::time_point last, milliseconds interval) {
  const Clock::time_point now = Clock::now();
  const Clock::time_point next = last + interval;
  return next + interval < now ? now : next;
}

bool StartsWith(const REMOTEPACKET& packet, std::span<const uint8_t> bytes) {
  return std::equal(bytes.begin(), bytes.end(), packet.bytes.begin() + 1);
}

// Takes the oldest report of `queue` into `out`, as MakeRemotePacket fills
// one: position 1, count 0.
bool PopPacket(std::list<REMOTEPACKET>& queue, std::recursive_mutex& lock, REMOTEPACKET* out) {
  std::lock_guard guard(lock);
  if (queue.empty()) return false;
  *out = std::move(queue.front());
  queue.pop_front();
  out->position = 1;
  out->count = 0;
  out->bytes.resize(REMOTEPACKET::kSize, 0);
  return true;
}

}  // namespace

CRemoteLink::CRemoteLink(IRemoteTransport& transport, platform::IMessagePoster& frame)
    : transport_(transport), frame_(frame) {
  ResetRemoteLink();
}

CRemoteLink::~CRemoteLink() {
  StopThreads();
  std::lock_guard lock(LinkLock);
  LinkDevice.reset();
}

void CRemoteLink::StartThreads() {
  if (LinkThreadsStarted) return;
  LinkThreadsStarted = true;
  quitting_.store(false);
  threads_[kWriter] = std::thread([this] { RemoteWriterThread(); });
  threads_[kReader] = std::thread([this] { RemoteReaderThread(); });
  threads_[kMonitor] = std::thread([this] { RemoteMonitorThread(); });
}

void CRemoteLink::StopThreads() {
  if (!LinkThreadsStarted) return;
  LinkThreadsStarted = false;
  quitting_.store(true);
  for (platform::MessageQueue& queue : queues_) queue.Post(WM_SIMTHREAD_QUIT);
  for (std::thread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
}

void CRemoteLink::QueueOutgoingPacket(REMOTEPACKET packet) {
  std::lock_guard lock(SendQueueLock);
  SendQueue.push_back(std::move(packet));
}

bool CRemoteLink::PopOutgoingPacket(REMOTEPACKET* out) { return PopPacket(SendQueue, SendQueueLock, out); }

bool CRemoteLink::PopIncomingPacket(REMOTEPACKET* out) {
  return PopPacket(ReceiveQueue, ReceiveQueueLock, out);
}

bool CRemoteLink::TakeReportToWrite(REMOTEPACKET* out) {
  std::lock_guard lock(SendQueueLock);
  if (!PopPacket(SendQueue, SendQueueLock, out)) return false;
  LinkReady.store(0);
  return true;
}

bool CRemoteLink::IsIdle() {
  {
    std::lock_guard lock(SendQueueLock);
    if (!SendQueue.empty() || LinkReady.load() == 0) return false;
  }
  std::lock_guard lock(ReceiveQueueLock);
  return ReceiveQueue.empty();
}

void CRemoteLink::SetLinkIntervals(int32_t writeInterval, int32_t readInterval) {
  LinkWriteInterval.store(writeInterval);
  LinkReadInterval.store(readInterval);
}

RemoteModuleInfo CRemoteLink::CopyModuleInfo() {
  std::lock_guard lock(LinkLock);
  return ModuleInfo;
}

void CRemoteLink::ResetRemoteLink() {
  LinkReady.store(1);
  LinkConnected.store(0);
  LinkRunState.store(kStopped);
  ClearQueues();
  LinkReady.store(1);
}

void CRemoteLink::ClearQueues() {
  {
    std::lock_guard lock(SendQueueLock);
    SendQueue.clear();
  }
  std::lock_guard lock(ReceiveQueueLock);
  ReceiveQueue.clear();
}

void CRemoteLink::ClearModuleInfo() {
  std::lock_guard lock(LinkLock);
  ModuleInfo = RemoteModuleInfo();
}

bool CRemoteLink::WritePacket(const REMOTEPACKET& packet) {
  std::lock_guard lock(LinkLock);
  if (LinkDevice == nullptr) return false;
  const std::span<const uint8_t, kRemoteReportSize> report(packet.bytes.data() + 1, kRemoteReportSize);
  return LinkDevice->Write(report, RemoteWriteTimeout.load()) > 0;
}

bool CRemoteLink::ReadPacket(REMOTEPACKET& packet) {
  std::lock_guard lock(LinkLock);
  if (LinkDevice == nullptr) return false;
  const std::span<uint8_t, kRemoteReportSize> report(packet.bytes.data() + 1, kRemoteReportSize);
  return LinkDevice->Read(report, RemoteReadTimeout.load()) > 0;
}

bool CRemoteLink::OpenFoundModule() {
  std::unique_ptr<IRemoteDevice> device = transport_.OpenModule();
  if (device == nullptr) return false;
  // A handle kept from a handshake that failed is closed here, not leaked.
  std::lock_guard lock(LinkLock);
  LinkDevice = std::move(device);
  return true;
}

void CRemoteLink::PollRemoteModule() {
  bool found = false;
  if (!transport_.FindModule(found)) return;
  if (!IsConnected()) {
    if (found && OpenFoundModule()) HandshakeRemoteModule();
    return;
  }
  if (found) return;
  {
    std::lock_guard lock(LinkLock);
    LinkDevice.reset();
  }
  frame_.Post(WM_REMOTE_CONNECTION, 0, 0);
  ResetRemoteLink();
  ClearModuleInfo();
  LinkConnected.store(0);
  // Nothing is connected any more: the items and pin tests of the next run
  // must not take the module for a KP18.
  RemoteModuleType.store(0);
}

void CRemoteLink::HandshakeRemoteModule() {
  ResetRemoteLink();
  WritePacket(PacketWithItem(kModuleTypeQuery));
  REMOTEPACKET answer;
  for (int read = 0; read < kTypeAnswerReads && !Quitting(); ++read) {
    ReadPacket(answer);
    if (answer.bytes[2] == kLinkItemType && answer.bytes[3] == kModuleTypeCommand) break;
  }
  const ModuleTypeScan scan = ScanModuleTypeAnswers(answer.bytes);
  if (scan.otherType || scan.kp18) RemoteModuleType.store(scan.kp18 ? 1 : 0);
  if (!scan.kp18 || Quitting()) return;
  // The blocks are read before the link counts as connected, so a run
  // started meanwhile cannot let the reader take their answers.
  ReadModuleIdBlock();
  ReadModuleInfoBlock();
  LinkConnected.store(1);
  frame_.Post(WM_REMOTE_CONNECTION, 0, 1);
}

void CRemoteLink::ReadModuleIdBlock() { ReadModuleBlock(kIdentBlockRequest, ModuleInfo.IdentBlock); }

void CRemoteLink::ReadModuleInfoBlock() { ReadModuleBlock(kInfoBlockRequest, ModuleInfo.InfoBlock); }

void CRemoteLink::ReadModuleBlock(const std::array<uint8_t, 4>& request, std::array<uint8_t, 65>& block) {
  {
    std::lock_guard lock(LinkLock);
    block.fill(0);
  }
  WritePacket(PacketWithItem(request));
  // A block answer fills its report: length 0x40, then the request's type
  // and command.
  const std::array<uint8_t, 3> head{0x40, request[1], request[2]};
  for (int read = 0; read < kBlockAnswerReads && !Quitting(); ++read) {
    REMOTEPACKET answer;
    if (!ReadPacket(answer) || !StartsWith(answer, head)) continue;
    std::lock_guard lock(LinkLock);
    std::copy_n(answer.bytes.begin() + 1, kRemoteReportSize, block.begin());
    return;
  }
}

void CRemoteLink::RemoteMonitorThread() {
  platform::MessageQueue& queue = queues_[kMonitor];
  while (!TakeMessages(queue)) {
    PollRemoteModule();
    if (Rest(queue, kPollPeriod)) return;
  }
}

void CRemoteLink::WriteStopStream() {
  {
    std::lock_guard lock(ReceiveQueueLock);
    ReceiveQueue.clear();
  }
  {
    std::lock_guard lock(SendQueueLock);
    SendQueue.clear();
  }
  bool hasDevice = false;
  {
    std::lock_guard lock(LinkLock);
    hasDevice = LinkDevice != nullptr;
  }
  bool found = false;
  if (!hasDevice && transport_.FindModule(found) && found) OpenFoundModule();
  LinkReady.store(1);
  WritePacket(PacketWithItem(kStreamStopItem));
}

void CRemoteLink::RemoteWriterThread() {
  platform::MessageQueue& queue = queues_[kWriter];
  bool wasRunning = false;
  // When the next report may go: writes keep LinkWriteInterval apart.
  Clock::time_point nextWrite = Clock::now();
  // When the report in flight was written; a module that never
  // acknowledges it (the write or the answer was lost) must not stop the
  // writer for the rest of the run.
  Clock::time_point written = nextWrite;
  REMOTEPACKET packet;
  while (!TakeMessages(queue)) {
    if (wasRunning && LinkRunState.load() == kStopped) {
      wasRunning = false;
      WriteStopStream();
    }
    if (!IsConnected() || LinkRunState.load() == kStopped) {
      if (Rest(queue, kIdleRest)) return;
      continue;
    }
    wasRunning = true;
    const milliseconds interval(LinkWriteInterval.load());
    Clock::time_point now = Clock::now();
    if (LinkReady.load() == 0 && now - written > milliseconds(RemoteReadTimeout.load())) {
      LinkReady.store(1);
    }
    if (LinkReady.load() != 0 && now >= nextWrite && TakeReportToWrite(&packet)) {
      written = now;
      WritePacket(packet);
      // The answer is due: the reader looks for it at once.
      queues_[kReader].Post(kLinkWakeMessage);
      nextWrite = NextStart(nextWrite, interval);
      now = Clock::now();
    }
    // A report in flight waits for its acknowledgement, which wakes the
    // writer; otherwise the queue is looked at once per interval.
    Clock::time_point wake = std::max(nextWrite, now + (now >= nextWrite ? interval : milliseconds(0)));
    if (LinkReady.load() == 0) wake = written + milliseconds(RemoteReadTimeout.load()) + kIdleRest;
    if (RestUntil(queue, wake)) return;
  }
}

void CRemoteLink::RemoteReaderThread() {
  platform::MessageQueue& queue = queues_[kReader];
  bool streamStarted = false;
  Clock::time_point loopStart = Clock::now();
  while (!TakeMessages(queue)) {
    REMOTEPACKET packet;
    if (!IsConnected() || LinkRunState.load() == kStopped) {
      streamStarted = false;
      if (Rest(queue, kIdleRest)) return;
      loopStart = Clock::now();
      continue;
    }
    if (ReadPacket(packet) && packet.bytes[1] != 0) {
      const bool acknowledges =
          LinkReady.load() == 0 && ScanForLinkItem(packet.bytes, kStreamItemType, kReadyCommand);
      const bool queued = streamStarted;
      if (queued) {
        std::lock_guard lock(ReceiveQueueLock);
        ReceiveQueue.push_back(std::move(packet));
      } else {
        streamStarted = ScanForLinkItem(packet.bytes, kStreamItemType, kStreamStartCommand);
      }
      // Ready only once the report is queued: a link seen idle then holds
      // the records that came with the acknowledgement.
      if (acknowledges) {
        LinkReady.store(1);
        queues_[kWriter].Post(kLinkWakeMessage);
      }
      if (!queued) continue;
    }
    // Between the reads of its pace, the reader also reads when the writer
    // has sent a report, whose acknowledgement the writer waits for.
    loopStart = NextStart(loopStart, milliseconds(LinkReadInterval.load()));
    if (RestUntil(queue, loopStart)) return;
  }
}
