// The bus with one fake module on it, for the remote link in tests, in
// `dsntool simulate --module fake` and in the model bench. The module can be
// unplugged and plugged in again (a fresh module, as after power-up); the
// devices opened before an unplug fail every transfer from then on.
//
// Writes hand the report to the module at once, reads take the next report
// it sends, and an empty report (first byte 0) when it has none. Paced, each
// direction moves at most one report per millisecond, as the real module's
// interrupt endpoints do (an empty answer takes no frame); a mute module
// accepts writes and lets every read wait out its time-out.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

#include "remote/fake_remote_module.h"
#include "remote/remote_transport.h"

class CFakeModuleTransport : public IRemoteTransport {
 public:
  explicit CFakeModuleTransport(FakeModuleOptions options = {});
  ~CFakeModuleTransport() override;

  bool FindModule(bool& found) override;
  std::unique_ptr<IRemoteDevice> OpenModule() override;

  void Unplug();
  void Plug();

  // Runs `look` on the module under the transport's lock; the module is
  // null while unplugged.
  template <typename Look>
  auto WithModule(Look look) {
    std::lock_guard lock(mutex_);
    return look(module_.get());
  }
  // Devices opened and not yet closed.
  int OpenDevices() const { return openDevices_.load(); }

 private:
  class Device;
  using Clock = std::chrono::steady_clock;

  int Write(uint64_t plug, std::span<const uint8_t, kRemoteReportSize> report);
  int Read(uint64_t plug, std::span<uint8_t, kRemoteReportSize> report, int timeoutMs);
  // Paced: waits until the OUT endpoint may move its next report.
  void WaitForFrame(Clock::time_point& next);

  const FakeModuleOptions options_;
  std::mutex mutex_;
  std::unique_ptr<CFakeRemoteModule> module_;
  // Counts the plug-ins; a device belongs to the one it was opened in.
  uint64_t plug_ = 1;
  Clock::time_point nextWrite_;
  Clock::time_point nextRead_;
  std::atomic<int> openDevices_{0};
};
