/*
 * Reaches the module through libusb-0.1. FindModule searches the buses and remembers a matching
 * device, OpenModule opens that device and sets its configuration, and the Device it returns
 * claims and releases interface 0 around each transfer. One mutex keeps a search and an opening
 * apart, as both use the remembered device; another guards the last notice, so a failure that
 * repeats is told once. A Device calls back into its transport for notices, so the transport must
 * outlive it.
 */
#include "remote/usb_transport.h"

#include <usb.h>

#include <cerrno>

#include "platform/format.h"
#include "platform/text_convert.h"

namespace {

// usb_strerror describes the latest libusb error, so take the text before another libusb call can
// replace it.
std::wstring LastUsbError() { return platform::Utf8ToWideLenient(usb_strerror()); }

// What a user can do when the module cannot be opened or configured.
constexpr const wchar_t* kPermissionHint =
    L"普通用户需要安装远程模块的 udev 规则（见 README）。A normal user needs the remote module's "
    L"udev rule (see README).";

}  // namespace

class CUsbTransport::Device : public IRemoteDevice {
 public:
  Device(CUsbTransport& transport, usb_dev_handle* handle) : transport_(transport), handle_(handle) {}
  // The Device owns the handle from its construction on.
  ~Device() override { usb_close(handle_); }

  int Write(std::span<const uint8_t, kRemoteReportSize> report, int timeoutMs) override {
    // A failed claim is reported as a negative count, like a failed transfer, and nothing is sent.
    if (!Claim()) return -EBUSY;
    char bytes[kRemoteReportSize];
    std::copy(report.begin(), report.end(), bytes);
    const int written = usb_interrupt_write(handle_, kRemoteOutEndpoint, bytes, kRemoteReportSize, timeoutMs);
    // The release also follows a failed transfer, so each successful claim is paired with one.
    usb_release_interface(handle_, kRemoteInterface);
    return written;
  }

  int Read(std::span<uint8_t, kRemoteReportSize> report, int timeoutMs) override {
    if (!Claim()) return -EBUSY;
    // Bytes the transfer does not fill reach the caller as 0, since the whole buffer is copied
    // even after a short or failed read. After a failed claim the caller's report is left
    // untouched.
    char bytes[kRemoteReportSize] = {};
    const int read = usb_interrupt_read(handle_, kRemoteInEndpoint, bytes, kRemoteReportSize, timeoutMs);
    usb_release_interface(handle_, kRemoteInterface);
    std::copy(bytes, bytes + kRemoteReportSize, report.begin());
    return read;
  }

 private:
  // Claims interface 0, taking it from a kernel driver that holds it.
  bool Claim() {
    if (usb_claim_interface(handle_, kRemoteInterface) == 0) {
      // The empty notice clears the remembered text, so the same failure is told again if it comes
      // back after a success.
      transport_.Notice(L"");
      return true;
    }
    char driver[256] = {};
    // The steps depend on each other and stop at the first that fails: a driver is found,
    // detached, and the claim tried again. If no driver is found, the name in the notice below
    // stays empty.
    if (usb_get_driver_np(handle_, kRemoteInterface, driver, sizeof driver - 1) == 0 &&
        usb_detach_kernel_driver_np(handle_, kRemoteInterface) == 0 &&
        usb_claim_interface(handle_, kRemoteInterface) == 0) {
      transport_.Notice(L"");
      return true;
    }
    transport_.Notice(platform::FormatW(
        L"远程模块 %04X:%04X 的接口 0 无法声明(%s)，可能被其他程序或驱动“%s”占用。"
        L"The remote module's interface 0 cannot be claimed.",
        kRemoteVendorId, kRemoteProductId, LastUsbError().c_str(),
        platform::Utf8ToWideLenient(driver).c_str()));
    return false;
  }

  CUsbTransport& transport_;
  usb_dev_handle* handle_;
};

CUsbTransport::CUsbTransport(RemoteNotice notice) : notice_(std::move(notice)) {}

void CUsbTransport::Notice(const std::wstring& text) {
  {
    // The lock covers only the comparison and the store; the callback runs after it is released,
    // so a slow handler does not block other threads here.
    std::lock_guard lock(noticeMutex_);
    if (text == lastNotice_) return;
    lastNotice_ = text;
  }
  if (!text.empty() && notice_) notice_(text);
}

bool CUsbTransport::FindModule(bool& found) {
  std::lock_guard lock(mutex_);
  usb_init();
  // The search below can free devices that have left the bus, so the old pointer is dropped first.
  // If the search fails, `found` is not written and OpenModule returns null.
  candidate_ = nullptr;
  if (usb_find_busses() < 0 || usb_find_devices() < 0) return false;
  for (struct usb_bus* bus = usb_get_busses(); bus != nullptr; bus = bus->next) {
    for (struct usb_device* device = bus->devices; device != nullptr; device = device->next) {
      if (device->descriptor.idVendor == kRemoteVendorId &&
          device->descriptor.idProduct == kRemoteProductId) {
        candidate_ = device;
        // This leaves the inner loop only; a match on a later bus replaces the candidate.
        break;
      }
    }
  }
  found = candidate_ != nullptr;
  return true;
}

std::unique_ptr<IRemoteDevice> CUsbTransport::OpenModule() {
  std::lock_guard lock(mutex_);
  if (candidate_ == nullptr) return nullptr;
  usb_dev_handle* handle = usb_open(candidate_);
  if (handle == nullptr) {
    Notice(platform::FormatW(L"远程模块 %04X:%04X 无法打开(%s)。%s", kRemoteVendorId,
                             kRemoteProductId, LastUsbError().c_str(), kPermissionHint));
    return nullptr;
  }
  // A kernel driver bound to the interface keeps the configuration from
  // being set: take the interface from it first.
  char driver[256] = {};
  if (usb_get_driver_np(handle, kRemoteInterface, driver, sizeof driver - 1) == 0) {
    // The result is not checked: if the driver stays, setting the configuration is what fails and
    // gets reported.
    usb_detach_kernel_driver_np(handle, kRemoteInterface);
  }
  if (usb_set_configuration(handle, kRemoteConfiguration) < 0) {
    Notice(platform::FormatW(L"远程模块 %04X:%04X 无法设置配置 1(%s)。%s", kRemoteVendorId,
                             kRemoteProductId, LastUsbError().c_str(), kPermissionHint));
    // No Device owns the handle yet, so this path must close it, after the error text has been
    // read.
    usb_close(handle);
    return nullptr;
  }
  return std::make_unique<Device>(*this, handle);
}
