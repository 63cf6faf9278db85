/*
 * Connects device handles to one in-process module. OpenModule gives out Device objects that carry
 * the current plug number and pass their transfers back to the transport, which refuses them once
 * that number is out of date. The mutex guards the module, the plug number and the frame times;
 * sleeping is done outside it, so a waiting read does not hold up a write.
 */
#include "remote/fake_module_transport.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <thread>

namespace {

constexpr auto kFrame = std::chrono::milliseconds(1);

}  // namespace

// Holds a reference to the transport, so it must be destroyed before the transport is.
class CFakeModuleTransport::Device : public IRemoteDevice {
 public:
  Device(CFakeModuleTransport& transport, uint64_t plug) : transport_(transport), plug_(plug) {
    ++transport_.openDevices_;
  }
  ~Device() override { --transport_.openDevices_; }

  int Write(std::span<const uint8_t, kRemoteReportSize> report, int) override {
    return transport_.Write(plug_, report);
  }
  int Read(std::span<uint8_t, kRemoteReportSize> report, int timeoutMs) override {
    return transport_.Read(plug_, report, timeoutMs);
  }

 private:
  CFakeModuleTransport& transport_;
  const uint64_t plug_;
};

// The module is built from the member, since the parameter has been moved from by then; this
// relies on options_ being declared before module_.
CFakeModuleTransport::CFakeModuleTransport(FakeModuleOptions options)
    : options_(std::move(options)), module_(std::make_unique<CFakeRemoteModule>(options_)) {}

CFakeModuleTransport::~CFakeModuleTransport() = default;

bool CFakeModuleTransport::FindModule(bool& found) {
  std::lock_guard lock(mutex_);
  found = module_ != nullptr;
  return true;
}

std::unique_ptr<IRemoteDevice> CFakeModuleTransport::OpenModule() {
  std::lock_guard lock(mutex_);
  if (module_ == nullptr) return nullptr;
  return std::make_unique<Device>(*this, plug_);
}

void CFakeModuleTransport::Unplug() {
  std::lock_guard lock(mutex_);
  module_.reset();
  // Makes older devices stale for good: one opened under plug 1 still fails after Plug brings a
  // new module, because the number is now 2.
  ++plug_;
}

void CFakeModuleTransport::Plug() {
  std::lock_guard lock(mutex_);
  if (module_ == nullptr) module_ = std::make_unique<CFakeRemoteModule>(options_);
}

// Claims a slot under the lock, then sleeps without it. With `next` at 10 ms, a call at 7 ms
// sleeps until 10 and sets 11; a call at 15 ms goes at once and sets 16, so idle time is not saved
// up for a burst.
void CFakeModuleTransport::WaitForFrame(Clock::time_point& next) {
  if (!options_.paced) return;
  Clock::time_point at;
  {
    std::lock_guard lock(mutex_);
    at = std::max(next, Clock::now());
    next = at + kFrame;
  }
  std::this_thread::sleep_until(at);
}

int CFakeModuleTransport::Write(uint64_t plug, std::span<const uint8_t, kRemoteReportSize> report) {
  WaitForFrame(nextWrite_);
  std::lock_guard lock(mutex_);
  // Checked after the wait, so an unplug during the sleep is noticed.
  if (module_ == nullptr || plug != plug_) return -ENODEV;
  CFakeRemoteModule::Report bytes;
  std::copy(report.begin(), report.end(), bytes.begin());
  module_->Receive(bytes, Clock::now());
  return kRemoteReportSize;
}

int CFakeModuleTransport::Read(uint64_t plug, std::span<uint8_t, kRemoteReportSize> report,
                               int timeoutMs) {
  if (options_.mute) {
    std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    return -ETIMEDOUT;
  }
  std::optional<CFakeRemoteModule::Report> sent;
  Clock::time_point at;
  {
    std::lock_guard lock(mutex_);
    if (module_ == nullptr || plug != plug_) return -ENODEV;
    sent = module_->Send(Clock::now());
    // Only a report that carries something takes the endpoint's frame.
    if (sent && options_.paced) {
      at = std::max(nextRead_, Clock::now());
      nextRead_ = at + kFrame;
    }
  }
  // An empty answer comes back at once; timeoutMs matters only to a mute module.
  if (!sent) {
    std::fill(report.begin(), report.end(), 0);
    return kRemoteReportSize;
  }
  if (options_.paced) std::this_thread::sleep_until(at);
  std::copy(sent->begin(), sent->end(), report.begin());
  return kRemoteReportSize;
}
