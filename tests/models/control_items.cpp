/*
 * Sets up numbered pins on a test component and turns the byte items it queued for the module into
 * short texts that a test can compare. The reader recognises an item by its size and its second
 * and third bytes, and writes out as hexadecimal what it doesn't know. It remembers how many items
 * it has read, so one reader must stay with one component.
 */
#include "tests/models/control_items.h"

#include "platform/format.h"
#include "remote/remote_port_bits.h"

namespace controltest {

namespace {

constexpr int kRemotePins = 18;

// The bus value of a port image: bit n - 1 for remote pin n.
UINT64 PinsOfImage(const std::vector<BYTE>& item, size_t at) {
  // Reads the image's bytes from `at` on; the caller must have checked that the item is long
  // enough.
  UINT64 value = 0;
  for (int pin = 1; pin <= kRemotePins; ++pin) {
    RemotePortBit port;
    if (RemotePortBitMap(pin, port) && (item[at + port.byte] & port.mask)) {
      value |= UINT64{1} << (pin - 1);
    }
  }
  return value;
}

std::string Hex(const std::vector<BYTE>& item) {
  std::string text;
  for (BYTE byte : item) text += platform::FormatC(" %02X", byte);
  return text;
}

}  // namespace

void AddRemotePins(testhost::TestComponent& component, int count, UINT64 defaults,
                   const std::vector<BYTE>& types) {
  for (int pin = 1; pin <= count; ++pin) {
    const size_t index = static_cast<size_t>(pin - 1);
    component.AddPin(std::to_wstring(pin), L"P" + std::to_wstring(pin),
                     static_cast<BYTE>((defaults >> index) & 1),
                     index < types.size() ? types[index] : 1, pin);
  }
  component.ConnectModule();
}

std::vector<std::string> ItemReader::Take(const testhost::TestComponent& component) {
  const std::vector<std::vector<BYTE>> items = component.remote_items();
  std::vector<std::string> texts;
  for (size_t i = taken_; i < items.size(); ++i) {
    const std::vector<BYTE>& item = items[i];
    // The size is tested first, so the indexing below stays inside the item.
    if (item.size() == 5 && item[1] == 0x04 && item[2] == 0x84) {
      texts.push_back(platform::FormatC("%d%c", item[3], item[4] ? '+' : '-'));
    } else if (item.size() == 5 && item[1] == 0x04 && item[2] == 0x01) {
      // Low byte first: 0x2C, 0x01 gives "d300".
      texts.push_back(platform::FormatC("d%d", item[3] | item[4] << 8));
    } else if (item.size() == 9 && item[1] == 0x04 && item[2] == 0x11) {
      // A pin counts as high only when both three-byte images, at 3 and at 6, have its bit set.
      texts.push_back(platform::FormatC(
          "=%llX", static_cast<unsigned long long>(PinsOfImage(item, 6) & PinsOfImage(item, 3))));
    } else {
      texts.push_back("?" + Hex(item));
    }
  }
  taken_ = items.size();
  return texts;
}

}  // namespace controltest
