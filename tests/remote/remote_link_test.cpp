/*
 * Runs CRemoteLink against an in-process fake module and checks what the frame is told, what the
 * module receives and what the link keeps. Some tests call PollRemoteModule on their own thread,
 * so each step is finished when the call returns; the others start the link's threads and wait on
 * conditions. The module type and the two time-outs are program-wide, so the fixture resets them
 * around each test. Transport and frame are declared before the link in each test, so they outlive
 * it.
 */
#include "remote/remote_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "remote/fake_module_transport.h"
#include "remote/remote_port_bits.h"
#include "remote/remote_messages.h"
#include "remote/remote_report.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class RecordingFrame : public platform::IMessagePoster {
 public:
  // Called from the link's threads while a test reads the list, hence the lock. Only lParam is
  // kept: 1 for connected, 0 for gone, in the order posted.
  void Post(uint32_t message, uintptr_t, intptr_t lParam) override {
    std::lock_guard lock(mutex_);
    if (message == WM_REMOTE_CONNECTION) connections_.push_back(static_cast<int>(lParam));
  }
  // Returns a copy, so the comparison runs after the lock is released.
  std::vector<int> Connections() {
    std::lock_guard lock(mutex_);
    return connections_;
  }

 private:
  std::mutex mutex_;
  std::vector<int> connections_;
};

// The fake module's bus, watched: how many reports the host wrote while the
// module had not acknowledged the one before.
class WatchedTransport : public IRemoteTransport {
 public:
  explicit WatchedTransport(FakeModuleOptions options = {}) : fake(std::move(options)) {}

  bool FindModule(bool& found) override { return fake.FindModule(found); }
  std::unique_ptr<IRemoteDevice> OpenModule() override {
    std::unique_ptr<IRemoteDevice> device = fake.OpenModule();
    // A failed open stays null, so the link sees the same failure as without the watcher.
    return device ? std::make_unique<Device>(*this, std::move(device)) : nullptr;
  }

  CFakeModuleTransport fake;
  // Raised by the writing thread and cleared by the reading one, so it has to be atomic.
  std::atomic<int> writesInFlight{0};
  std::atomic<int> writesBeyondOne{0};

 private:
  class Device : public IRemoteDevice {
   public:
    Device(WatchedTransport& owner, std::unique_ptr<IRemoteDevice> device)
        : owner_(owner), device_(std::move(device)) {}
    int Write(std::span<const uint8_t, kRemoteReportSize> report, int timeoutMs) override {
      // Link queries and the stream stop are not acknowledged.
      const bool stop = report[1] == kStreamItemType && report[2] == kStreamStopCommand;
      // These indexes start at the length byte: 0 length, 1 type, 2 command. Counting comes before
      // the write, because the reading thread may see the acknowledgement before Write returns;
      // counting afterwards would leave a stale 1 and report the next write wrongly.
      if (report[1] != kLinkItemType && !stop) {
        if (++owner_.writesInFlight > 1) ++owner_.writesBeyondOne;
      }
      return device_->Write(report, timeoutMs);
    }
    int Read(std::span<uint8_t, kRemoteReportSize> report, int timeoutMs) override {
      const int read = device_->Read(report, timeoutMs);
      // ScanForLinkItem expects entries from position 1, while a device read fills its buffer from
      // 0, so the bytes are shifted by one.
      std::vector<uint8_t> bytes(report.size() + 1, 0);
      std::copy(report.begin(), report.end(), bytes.begin() + 1);
      // Without the check of read, bytes left in the buffer by a read that brought nothing could
      // clear the count.
      if (read > 0 && ScanForLinkItem(bytes, kStreamItemType, kReadyCommand)) owner_.writesInFlight = 0;
      return read;
    }

   private:
    WatchedTransport& owner_;
    std::unique_ptr<IRemoteDevice> device_;
  };
};

// Waits up to a minute for `done`.
template <typename Condition>
bool WaitFor(Condition done) {
  // The limit is tested only between calls of done, and a condition that already holds returns
  // without sleeping.
  const Clock::time_point limit = Clock::now() + 60s;
  while (!done()) {
    if (Clock::now() > limit) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// Keeps the program-wide link values of one test to itself.
class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RemoteModuleType.store(0);
    RemoteWriteTimeout.store(1000);
    RemoteReadTimeout.store(1000);
  }
  // Puts the values back too, so a time-out shortened to 20 ms does not reach tests outside this
  // fixture.
  void TearDown() override { SetUp(); }
};

// A report holding one pin-mode item, which the module acknowledges and
// answers with nothing else.
REMOTEPACKET ModeReport(uint8_t pin) {
  // The first byte is the item's length and counts itself: 5 for length, type, command, pin and
  // mode.
  const uint8_t item[] = {0x05, kPinItemType, kPinModeCommand, pin, 4};
  return PacketWithItem(item);
}

TEST_F(LinkTest, HandshakeConnectsAKp18AndKeepsItsBlocks) {
  CFakeModuleTransport transport;
  RecordingFrame frame;
  CRemoteLink link(transport, frame);
  // One poll runs the whole handshake: type query, then the requests for both blocks.
  link.PollRemoteModule();
  EXPECT_TRUE(link.IsConnected());
  EXPECT_EQ(RemoteModuleType.load(), 1);
  EXPECT_EQ(frame.Connections(), std::vector<int>{1});
  const RemoteModuleInfo info = link.CopyModuleInfo();
  const CFakeRemoteModule::Report ident = CFakeRemoteModule::IdentBlock();
  const CFakeRemoteModule::Report more = CFakeRemoteModule::InfoBlock();
  EXPECT_TRUE(std::equal(ident.begin(), ident.end(), info.IdentBlock.begin()));
  EXPECT_TRUE(std::equal(more.begin(), more.end(), info.InfoBlock.begin()));
  // The stored block has 65 bytes; the last one stays 0.
  EXPECT_EQ(info.IdentBlock[64], 0);
  // Found again: nothing more happens.
  link.PollRemoteModule();
  EXPECT_EQ(frame.Connections(), std::vector<int>{1});
  EXPECT_EQ(transport.OpenDevices(), 1);
}

TEST_F(LinkTest, AnotherModuleTypeIsAskedAgainWithoutLeakingHandles) {
  FakeModuleOptions options;
  options.type = 2;
  CFakeModuleTransport transport(options);
  RecordingFrame frame;
  CRemoteLink link(transport, frame);
  // Starts from 1 so that the 0 expected below proves the refused answer reset the type.
  RemoteModuleType.store(1);
  for (int poll = 0; poll < 5; ++poll) link.PollRemoteModule();
  EXPECT_FALSE(link.IsConnected());
  EXPECT_EQ(RemoteModuleType.load(), 0);
  EXPECT_TRUE(frame.Connections().empty());
  // Five polls, five reports: each poll repeats the type query, and no block request follows a
  // wrong type.
  EXPECT_EQ(transport.WithModule([](CFakeRemoteModule* module) { return module->ReportsReceived(); }), 5);
  EXPECT_LE(transport.OpenDevices(), 1);
}

TEST_F(LinkTest, UnplugAndReplug) {
  CFakeModuleTransport transport;
  RecordingFrame frame;
  CRemoteLink link(transport, frame);
  link.PollRemoteModule();
  // No writer thread runs here, so the report stays queued until the unplug has to discard it.
  link.QueueOutgoingPacket(ModeReport(1));
  transport.Unplug();
  link.PollRemoteModule();
  EXPECT_FALSE(link.IsConnected());
  EXPECT_EQ(RemoteModuleType.load(), 0);
  // Run state 1 means stopped, 0 means running.
  EXPECT_EQ(link.GetRunState(), 1);
  REMOTEPACKET packet;
  EXPECT_FALSE(link.PopOutgoingPacket(&packet));
  const RemoteModuleInfo info = link.CopyModuleInfo();
  EXPECT_EQ(info.IdentBlock, (std::array<uint8_t, 65>{}));
  EXPECT_EQ(info.InfoBlock, (std::array<uint8_t, 65>{}));
  EXPECT_EQ(transport.OpenDevices(), 0);
  link.PollRemoteModule();  // still gone: nothing is sent again
  transport.Plug();
  link.PollRemoteModule();
  EXPECT_TRUE(link.IsConnected());
  // A single 0 although two polls found the module gone: only changes are posted.
  EXPECT_EQ(frame.Connections(), (std::vector<int>{1, 0, 1}));
}

// The threads: the writer sends one report per acknowledgement, the reader
// queues what comes after the stream started, the stop step stops the
// module's stream.
TEST_F(LinkTest, ARunMovesReportsOnePerAcknowledgement) {
  WatchedTransport transport;
  RecordingFrame frame;
  CRemoteLink watched(transport, frame);
  watched.StartThreads();
  ASSERT_TRUE(WaitFor([&] { return watched.IsConnected(); }));
  // The start of a run: the triggers ask for a record on pin 2's rising
  // edge, and sampling is off.
  const std::array<uint8_t, 9> noCodes{};
  std::array<uint8_t, 19> triggers{};
  triggers[2] = 1;
  // Pin 2 is the high nibble of the first byte, so the codes are 0x10 followed by eight zeros.
  const std::array<uint8_t, 9> triggerCodes = PackPinNibbles(triggers);
  REMOTEPACKET start;
  // The report chains five items, each led by its own length: 12 + 6 + 12 + 8 + 4 = 42 bytes. The
  // stream start comes last, after the settings it runs with.
  std::vector<uint8_t> bytes{0x0C, 0x04, 0x82};
  bytes.insert(bytes.end(), noCodes.begin(), noCodes.end());
  bytes.insert(bytes.end(), {0x06, 0x04, 0x88, 0, 0, 0, 0x0C, 0x04, 0x42});
  bytes.insert(bytes.end(), triggerCodes.begin(), triggerCodes.end());
  bytes.insert(bytes.end(), {0x08, 0x04, 0x21, 0, 0, 0, 0, 0, 0x04, 0x02, 0x81, 0x00});
  std::copy(bytes.begin(), bytes.end(), start.bytes.begin() + 1);
  watched.QueueOutgoingPacket(start);
  constexpr int kReports = 40;
  // Pins run from 1 to 18 twice and then from 1 to 4.
  for (int i = 0; i < kReports; ++i) watched.QueueOutgoingPacket(ModeReport(static_cast<uint8_t>(i % 18 + 1)));
  const uint8_t rise[] = {0x05, kPinItemType, kPinLevelCommand, 2, 1};
  watched.QueueOutgoingPacket(PacketWithItem(rise));
  watched.SetRunState(0);

  const auto received = [&] {
    return transport.fake.WithModule([](CFakeRemoteModule* module) { return module->ReportsReceived(); });
  };
  // Type query, two block requests, the start report, the mode reports and
  // the rising edge.
  ASSERT_TRUE(WaitFor([&] { return received() == 3 + 1 + kReports + 1; }));
  REMOTEPACKET incoming;
  ASSERT_TRUE(WaitFor([&] {
    // Drains whatever was queued before the trigger record; incoming keeps the record for the
    // checks below.
    while (watched.PopIncomingPacket(&incoming)) {
      if (incoming.bytes[1] == kTriggerRecord) return true;
    }
    return false;
  }));
  EXPECT_EQ(incoming.position, 1u);
  EXPECT_EQ(incoming.count, 0);
  // The lead byte is at 1 and the port bytes at 2 to 4. Equality also shows that no other pin of
  // this byte is high.
  EXPECT_EQ(incoming.bytes[3], 0x04);  // pin 2 high in port byte 1
  EXPECT_EQ(transport.writesBeyondOne.load(), 0);

  watched.SetRunState(1);
  // The stream must be seen to stop while the threads still run, since StopThreads would end the
  // work being tested.
  ASSERT_TRUE(WaitFor([&] {
    return !transport.fake.WithModule([](CFakeRemoteModule* module) { return module->Streaming(); });
  }));
  watched.StopThreads();
  EXPECT_EQ(frame.Connections(), std::vector<int>{1});
}

TEST_F(LinkTest, AWriterWhoseAcknowledgementIsLostGoesOnAfterTheTimeOut) {
  FakeModuleOptions options;
  options.dropAck = 2;
  CFakeModuleTransport transport(options);
  RecordingFrame frame;
  CRemoteLink link(transport, frame);
  // The writer sits out this time-out once for the lost acknowledgement, so a short one keeps the
  // test quick.
  RemoteReadTimeout.store(20);
  link.StartThreads();
  ASSERT_TRUE(WaitFor([&] { return link.IsConnected(); }));
  for (int i = 0; i < 6; ++i) link.QueueOutgoingPacket(ModeReport(1));
  link.SetRunState(0);
  EXPECT_TRUE(WaitFor([&] {
    // Three handshake reports and the six queued ones.
    return transport.WithModule([](CFakeRemoteModule* module) { return module->ReportsReceived(); }) == 3 + 6;
  }));
  link.StopThreads();
}

TEST_F(LinkTest, StoppingDuringAHandshakeWaitsForOneReadAtMost) {
  FakeModuleOptions options;
  options.mute = true;
  CFakeModuleTransport transport(options);
  RecordingFrame frame;
  CRemoteLink link(transport, frame);
  RemoteReadTimeout.store(100);
  link.StartThreads();
  // One report received means the type query is out and the link is now waiting for an answer that
  // a mute module never gives.
  ASSERT_TRUE(WaitFor([&] {
    return transport.WithModule([](CFakeRemoteModule* module) { return module->ReportsReceived(); }) == 1;
  }));
  const Clock::time_point asked = Clock::now();
  link.StopThreads();
  // The handshake alone would wait 202 reads of 100 ms.
  EXPECT_LT(Clock::now() - asked, 5s);
  EXPECT_FALSE(link.IsConnected());
}

TEST_F(LinkTest, UnplugDuringARunStopsTheRun) {
  CFakeModuleTransport transport;
  RecordingFrame frame;
  CRemoteLink link(transport, frame);
  link.StartThreads();
  ASSERT_TRUE(WaitFor([&] { return link.IsConnected(); }));
  link.SetRunState(0);
  link.QueueOutgoingPacket(PacketWithItem(kStreamStartItem));
  transport.Unplug();
  // The loss must be noticed before the module is plugged in again; otherwise the 0 could be
  // missing from the list below.
  ASSERT_TRUE(WaitFor([&] { return !link.IsConnected(); }));
  EXPECT_EQ(link.GetRunState(), 1);
  transport.Plug();
  ASSERT_TRUE(WaitFor([&] { return link.IsConnected(); }));
  link.StopThreads();
  EXPECT_EQ(frame.Connections(), (std::vector<int>{1, 0, 1}));
}

}  // namespace
