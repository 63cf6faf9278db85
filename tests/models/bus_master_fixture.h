// A bus master's component for the model tests: its pins, each assigned to
// a pin of a connected KP18 module, the two groups of its panel, and the
// items it queues for the module, as bytes or as a readable cycle.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "tests/common/test_host.h"

namespace mastertest {

// The module's remote pins that fill port byte 1 bit by bit, 0x01 to 0x80:
// the first eight pins of a master (its D0-D7) take them, so the level byte
// of a data bus item reads as the byte on the bus.
inline constexpr INT kByteLanePins[8] = {15, 4, 2, 7, 11, 6, 16, 14};
// Then the rest, for the other pins.
inline constexpr INT kOtherPins[10] = {1, 3, 5, 8, 9, 10, 12, 13, 17, 18};

class MasterHost {
 public:
  // Pin i of `pins` gets number "i + 1" and the i-th remote pin above.
  MasterHost(const std::string& library, const std::vector<std::wstring>& pins,
             const std::wstring& reference = L"U1");

  testhost::TestHost& host() { return host_; }
  testhost::TestComponent& component() { return host_.component(); }

  void SetText(INT id, const std::wstring& value);
  void SetDecimal(INT id, INT value);
  void SetBool(INT id, bool value);

  // The items queued since the last call: each as hex bytes, "05 04 84 0F 01".
  std::vector<std::string> TakeItems();
  // The same, readable: "RS+" and "RS-" levels, "D0=41" a bus value named
  // by its first pin, "S:E" a sample request, "D0 m0" and "SDA m5" modes,
  // "d258" a delay.
  std::vector<std::string> TakeCycle();

  // A kind-8 sample of `levels` (bit i to the i-th of `pins`) taken on
  // `controller`'s edge, as the module answers a sample request.
  std::vector<testhost::PinSample> Answer(const std::vector<std::wstring>& pins, UINT64 levels,
                                          const std::wstring& controller) const;

  // Steps `steps` times in run state 0, answering sample requests on
  // `controller` the way a slave does: each request the master queued gets,
  // on a later step and one a step, the next of `levels` as a kind-8 sample
  // of `pin`. The cycles of all the steps, and the steps' results.
  std::vector<std::string> StepAnswering(int steps, const std::wstring& pin,
                                         const std::wstring& controller, std::deque<BYTE>& levels,
                                         std::vector<INT>* results = nullptr);

  // The panel's lines as the last frame drew them, oldest first.
  std::vector<std::wstring> PanelLines();

 private:
  std::wstring Number(const std::wstring& name) const;
  std::wstring NameOfRemote(INT remote) const;
  std::string BusText(const std::vector<BYTE>& item, size_t mask_at, size_t levels_at) const;

  testhost::TestHost host_;
  std::vector<std::wstring> pins_;
  size_t taken_ = 0;
};

// A table of bytes in hex, "08 04 11 ...", for one golden item.
std::string Hex(const std::vector<BYTE>& bytes);

// What a receiver clocked in from a cycle: the level of `data` at each
// rising edge of `clock`, as '0' and '1'.
std::string ClockedBits(const std::vector<std::string>& cycle, const std::string& clock,
                        const std::string& data);

}  // namespace mastertest
