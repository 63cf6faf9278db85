// The USB bus through libusb 0.1: finds the module by its vendor and
// product ids (on each bus the first match; the match of the last bus that
// has one is taken), opens it, takes interface 0 from a kernel driver that
// holds it, sets configuration 1, and claims interface 0 around each
// transfer. Whatever keeps the module from being used (no permission to
// open it, a configuration or a claim refused) is told through the notice,
// once until it changes, with what to do about it.
#pragma once

#include <mutex>
#include <string>

#include "remote/remote_transport.h"

struct usb_device;

class CUsbTransport : public IRemoteTransport {
 public:
  explicit CUsbTransport(RemoteNotice notice);

  bool FindModule(bool& found) override;
  std::unique_ptr<IRemoteDevice> OpenModule() override;

  // Tells `text` unless it was the last thing told; an empty text forgets
  // the last one. Any thread.
  void Notice(const std::wstring& text);

 private:
  class Device;

  RemoteNotice notice_;
  // libusb 0.1 keeps one list of busses for the process: the look and the
  // opening are made under this lock.
  std::mutex mutex_;
  struct usb_device* candidate_ = nullptr;
  std::mutex noticeMutex_;
  std::wstring lastNotice_;
};
