// The link to the remote module that the main frame owns for the program's
// life: three threads over a transport. The monitor looks for the module
// every 500 ms, opens it, asks its type and its identification and
// information blocks, and follows it being unplugged. The writer sends the
// reports of the send queue, one per ready acknowledgement of the module,
// and the stream-stop item when a run has stopped. The reader reads the
// module's reports and, once the module has said that its stream started,
// queues them for the run's decode thread.
//
// Locks: `LinkLock` around every transfer and every change of the opened
// device and of the module's blocks, `SendQueueLock` and `ReceiveQueueLock`
// around the queues; no two are held at once. The link's flags are atomic
// values read by the threads at every loop.
//
// The threads post (never send) the connection message to the frame, and a
// handshake or block read gives up between two transfers once the threads
// are told to quit, so stopping them waits for one transfer at most.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/message_poster.h"
#include "platform/message_queue.h"
#include "remote/remote_module_info.h"
#include "remote/remote_packet.h"
#include "remote/remote_transport.h"

// Time-outs of every interrupt write and read, in ms; set at each run start
// from the design's settings.
extern std::atomic<int32_t> RemoteWriteTimeout;
extern std::atomic<int32_t> RemoteReadTimeout;

class CRemoteLink {
 public:
  // `frame` receives the connection message WM_REMOTE_CONNECTION (lParam 1
  // when a module has connected, 0 when it has gone); `transport` must
  // outlive the link.
  CRemoteLink(IRemoteTransport& transport, platform::IMessagePoster& frame);
  // Stops the threads, then closes the device.
  ~CRemoteLink();
  CRemoteLink(const CRemoteLink&) = delete;
  CRemoteLink& operator=(const CRemoteLink&) = delete;

  // Starts the writer, the reader and the monitor, in that order, unless
  // they were started already.
  void StartThreads();
  // Tells the three threads to quit and waits until they have ended.
  void StopThreads();

  // What a run uses: the send queue, the receive queue, the connection, the
  // pauses and the run-state mirror. Any thread.
  void QueueOutgoingPacket(REMOTEPACKET packet);
  // Takes the oldest report of a queue into `out` (position 1, count 0);
  // false when the queue is empty.
  bool PopOutgoingPacket(REMOTEPACKET* out);
  bool PopIncomingPacket(REMOTEPACKET* out);
  bool IsConnected() const { return LinkConnected.load() != 0; }
  void SetLinkIntervals(int32_t writeInterval, int32_t readInterval);
  void SetRunState(int32_t state) { LinkRunState.store(state); }
  int32_t GetRunState() const { return LinkRunState.load(); }
  bool IsReady() const { return LinkReady.load() != 0; }
  // Every report queued for sending has gone and been acknowledged (or its
  // acknowledgement was given up), and every report received has been
  // taken out of the receive queue.
  bool IsIdle();
  // A copy of the module's blocks, taken under the link lock.
  RemoteModuleInfo CopyModuleInfo();

  // The monitor's steps, which the tests also call on their own thread.
  void PollRemoteModule();
  void HandshakeRemoteModule();
  void ReadModuleIdBlock();
  void ReadModuleInfoBlock();
  // Ready, not connected, stopped; both queues emptied.
  void ResetRemoteLink();

 private:
  void RemoteWriterThread();
  void RemoteReaderThread();
  void RemoteMonitorThread();
  // Takes the oldest report to send into `out` and, with it, the writer's
  // readiness, which its acknowledgement gives back.
  bool TakeReportToWrite(REMOTEPACKET* out);
  // The writer's step after a run with a connected module stopped.
  void WriteStopStream();
  // Requests a block and keeps the report that answers it.
  void ReadModuleBlock(const std::array<uint8_t, 4>& request, std::array<uint8_t, 65>& block);
  // Opens the module the last look found and keeps it as the device.
  bool OpenFoundModule();
  // One transfer of the packet's bytes 1 to 64 under the link lock; false
  // without a device or when it moved no bytes.
  bool WritePacket(const REMOTEPACKET& packet);
  bool ReadPacket(REMOTEPACKET& packet);
  void ClearQueues();
  void ClearModuleInfo();
  bool Quitting() const { return quitting_.load(); }

  IRemoteTransport& transport_;
  platform::IMessagePoster& frame_;

  std::atomic<int32_t> LinkWriteInterval{1};
  std::atomic<int32_t> LinkReadInterval{1};
  std::atomic<int32_t> LinkReady{1};
  std::atomic<int32_t> LinkConnected{0};
  std::atomic<int32_t> LinkRunState{1};
  bool LinkThreadsStarted = false;
  RemoteModuleInfo ModuleInfo;
  std::list<REMOTEPACKET> SendQueue;
  std::list<REMOTEPACKET> ReceiveQueue;
  std::unique_ptr<IRemoteDevice> LinkDevice;
  std::recursive_mutex LinkLock;
  std::recursive_mutex SendQueueLock;
  std::recursive_mutex ReceiveQueueLock;

  // The writer, reader and monitor threads and their message queues.
  std::array<platform::MessageQueue, 3> queues_;
  std::array<std::thread, 3> threads_;
  // Set before the quit messages are posted, so a long handshake gives up
  // between two transfers.
  std::atomic<bool> quitting_{false};
};
