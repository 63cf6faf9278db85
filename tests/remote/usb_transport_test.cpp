#include "remote/usb_transport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Whatever the machine's bus holds (none at all in a container), a look at
// it ends, and without a module found nothing is opened.
TEST(UsbTransport, LooksAtTheBus) {
  std::vector<std::wstring> notices;
  CUsbTransport transport([&](const std::wstring& text) { notices.push_back(text); });
  bool found = false;
  if (transport.FindModule(found) && found) GTEST_SKIP() << "a module is attached";
  EXPECT_EQ(transport.OpenModule(), nullptr);
  EXPECT_TRUE(notices.empty());
}

TEST(UsbTransport, TellsANoticeOnceUntilItChanges) {
  std::vector<std::wstring> notices;
  CUsbTransport transport([&](const std::wstring& text) { notices.push_back(text); });
  transport.Notice(L"a");
  transport.Notice(L"a");
  transport.Notice(L"b");
  transport.Notice(L"");
  transport.Notice(L"b");
  EXPECT_EQ(notices, (std::vector<std::wstring>{L"a", L"b", L"b"}));
}

}  // namespace
