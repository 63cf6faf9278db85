// What the remote link needs of the USB bus: a look for the module, opening
// it (configuration 1 set), and 64-byte interrupt transfers on the opened
// module, each claiming interface 0 for its length. The libusb-0.1
// transport talks to the real module; the fake module's transport answers
// in process.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

// The module's USB identity and endpoints.
inline constexpr uint16_t kRemoteVendorId = 0x0488;
inline constexpr uint16_t kRemoteProductId = 0x5A10;
inline constexpr int kRemoteConfiguration = 1;
inline constexpr int kRemoteInterface = 0;
inline constexpr int kRemoteOutEndpoint = 0x01;
inline constexpr int kRemoteInEndpoint = 0x81;
inline constexpr int kRemoteReportSize = 64;

// Told why the module could not be used (opened, configured, claimed), for
// the user; called on the thread that met the failure.
using RemoteNotice = std::function<void(const std::wstring&)>;

// An opened module; destroying it closes it.
class IRemoteDevice {
 public:
  virtual ~IRemoteDevice() = default;
  // One interrupt transfer of the 64 bytes, to the OUT or from the IN
  // endpoint, within `timeoutMs`; the byte count, negative on failure.
  virtual int Write(std::span<const uint8_t, kRemoteReportSize> report, int timeoutMs) = 0;
  virtual int Read(std::span<uint8_t, kRemoteReportSize> report, int timeoutMs) = 0;
};

class IRemoteTransport {
 public:
  virtual ~IRemoteTransport() = default;
  // One look at the bus: false when it could not be searched; otherwise
  // `found` tells whether a device with the module's ids is attached.
  virtual bool FindModule(bool& found) = 0;
  // Opens the module that the last look found and sets configuration 1;
  // null when that fails.
  virtual std::unique_ptr<IRemoteDevice> OpenModule() = 0;
};
