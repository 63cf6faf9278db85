/*
 * Runs a bus master library in the test host and turns the items it queues for the remote module
 * into text that tests can compare. The constructor pairs each pin name with a number and a remote
 * pin by its index, and the lookups and BusText read that pairing back. TakeItems and TakeCycle
 * share one cursor, so an item taken by one is not seen by the other. Answer makes samples in the
 * form of the module's replies, and StepAnswering joins both directions: it feeds an answer into a
 * step, then reads the requests which that step queued.
 */
#include "tests/models/bus_master_fixture.h"

#include <gtest/gtest.h>

#include "platform/format.h"
#include "platform/text_convert.h"
#include "remote/remote_port_bits.h"

namespace mastertest {

namespace {

// Index 7 gives remote pin 14, index 8 the first of the others, pin 1. The tables hold 8 + 10
// entries, so a master can have at most 18 pins.
INT RemoteOf(size_t index) { return index < 8 ? kByteLanePins[index] : kOtherPins[index - 8]; }

std::string Narrow(const std::wstring& text) { return platform::WideToUtf8(text); }

}  // namespace

std::string Hex(const std::vector<BYTE>& bytes) {
  std::string text;
  for (BYTE byte : bytes) text += platform::FormatC("%s%02X", text.empty() ? "" : " ", byte);
  return text;
}

std::string ClockedBits(const std::vector<std::string>& cycle, const std::string& clock,
                        const std::string& data) {
  std::string bits;
  // A clock edge that comes before the cycle has set the data line shows as '?', so a missing
  // level is not taken for a 0.
  char level = '?';
  for (const std::string& item : cycle) {
    if (item == data + "+") level = '1';
    if (item == data + "-") level = '0';
    // The level is kept between edges, so a data line set once and clocked twice gives the same
    // bit twice. Falling edges add nothing.
    if (item == clock + "+") bits += level;
  }
  return bits;
}

MasterHost::MasterHost(const std::string& library, const std::vector<std::wstring>& pins,
                       const std::wstring& reference)
    : host_(library), pins_(pins) {
  testhost::TestComponent& component = host_.component();
  component.SetProperty(2, L"Ref", reference);
  for (size_t i = 0; i < pins.size(); ++i) {
    component.AddPin(std::to_wstring(i + 1), pins[i], 0, 2, RemoteOf(i));
  }
  component.ConnectModule();
  // Group 1 (the panel) at (-190, -290) and group 2 (a line) at (-180, -280).
  component.SetGroup(0, 200, 300);
  component.SetGroup(1, 10, 10);
  component.SetGroup(2, 20, 20);
}

void MasterHost::SetText(INT id, const std::wstring& value) {
  component().SetProperty(id, L"P" + std::to_wstring(id), value);
}

void MasterHost::SetDecimal(INT id, INT value) {
  component().SetProperty(id, L"P" + std::to_wstring(id), std::to_wstring(value),
                          testhost::PropertyKind::kDecimal);
}

void MasterHost::SetBool(INT id, bool value) {
  component().SetProperty(id, L"P" + std::to_wstring(id), value ? L"1" : L"0",
                          testhost::PropertyKind::kBoolean);
}

std::vector<std::string> MasterHost::TakeItems() {
  const std::vector<std::vector<BYTE>> items = component().remote_items();
  std::vector<std::string> texts;
  for (size_t i = taken_; i < items.size(); ++i) texts.push_back(Hex(items[i]));
  // remote_items() returns the items from the start of the run, so the cursor moves to the end to
  // leave just later ones for the next call.
  taken_ = items.size();
  return texts;
}

std::wstring MasterHost::Number(const std::wstring& name) const {
  for (size_t i = 0; i < pins_.size(); ++i) {
    if (pins_[i] == name) return std::to_wstring(i + 1);
  }
  // An unknown name fails the test but does not stop it; the caller goes on with an empty pin
  // number.
  ADD_FAILURE() << "no pin " << Narrow(name);
  return L"";
}

std::wstring MasterHost::NameOfRemote(INT remote) const {
  for (size_t i = 0; i < pins_.size(); ++i) {
    if (RemoteOf(i) == remote) return pins_[i];
  }
  // A remote pin that none of the names is assigned to stays visible in the text, as "?9" for pin
  // 9.
  return L"?" + std::to_wstring(remote);
}

// A bus item's pins are those whose port bit is in the mask image, in the
// master's pin order; the value has bit i for the i-th of them.
std::string MasterHost::BusText(const std::vector<BYTE>& item, size_t mask_at,
                                size_t levels_at) const {
  std::string first;
  UINT64 value = 0;
  int bit = 0;
  for (size_t i = 0; i < pins_.size(); ++i) {
    RemotePortBit port;
    // The mask is three bytes, one for each port byte. In "09 04 11 00 FF 00 00 41 00" it starts
    // at byte 3 and the levels at byte 6, which reads as "D0=41".
    if (!RemotePortBitMap(RemoteOf(i), port) || !(item[mask_at + port.byte] & port.mask)) continue;
    if (first.empty()) first = Narrow(pins_[i]);
    // `bit` counts the pins in the mask, not the master's pins: with A0 and A1 both masked and
    // high the value is 3, although they are the ninth and tenth pins.
    if (levels_at != 0 && (item[levels_at + port.byte] & port.mask)) value |= UINT64{1} << bit;
    ++bit;
  }
  // Byte 0 of an item is its length, so offset 0 is free to mean that the item carries no levels.
  if (levels_at == 0) return first;
  return first + platform::FormatC("=%llX", static_cast<unsigned long long>(value));
}

std::vector<std::string> MasterHost::TakeCycle() {
  const std::vector<std::vector<BYTE>> items = component().remote_items();
  std::vector<std::string> cycle;
  for (size_t i = taken_; i < items.size(); ++i) {
    const std::vector<BYTE>& item = items[i];
    const BYTE kind = item[1];
    const BYTE command = item[2];
    std::string text;
    if (kind == 0x08 && command == 0x82) {
      text = "S:" + Narrow(NameOfRemote(item[3]));
    } else if (kind == 0x04 && command == 0x84) {
      text = Narrow(NameOfRemote(item[3])) + (item[4] ? "+" : "-");
    } else if (kind == 0x04 && command == 0x81) {
      text = Narrow(NameOfRemote(item[3])) + platform::FormatC(" m%d", item[4]);
    } else if (kind == 0x04 && command == 0x01) {
      // The delay is sent low byte first: bytes 02 01 give 2 + 256 = 258.
      text = platform::FormatC("d%d", item[3] | item[4] << 8);
    } else if (kind == 0x04 && command == 0x11) {
      text = BusText(item, 3, 6);
    } else if (kind == 0x04 && command == 0x12) {
      text = BusText(item, 3, 0) + platform::FormatC(" m%d", item[6]);
    } else {
      // An item of another kind is kept as hex, so the cycle has one entry for each item queued.
      text = "? " + Hex(item);
    }
    cycle.push_back(text);
  }
  taken_ = items.size();
  return cycle;
}

std::vector<testhost::PinSample> MasterHost::Answer(const std::vector<std::wstring>& pins,
                                                    UINT64 levels,
                                                    const std::wstring& controller) const {
  std::vector<testhost::PinSample> samples;
  for (size_t i = 0; i < pins.size(); ++i) {
    // `levels` is read from bit 0 up: 5 for three pins gives 1, 0, 1. An unknown pin or controller
    // name fails the test in Number().
    samples.push_back(
        {Number(pins[i]), 8, static_cast<BYTE>((levels >> i) & 1), Number(controller)});
  }
  return samples;
}

std::vector<std::string> MasterHost::StepAnswering(int steps, const std::wstring& pin,
                                                   const std::wstring& controller,
                                                   std::deque<BYTE>& levels,
                                                   std::vector<INT>* results) {
  const std::string request = "S:" + Narrow(controller);
  std::vector<std::string> cycles;
  int outstanding = 0;
  for (int step = 0; step < steps; ++step) {
    std::vector<testhost::PinSample> answer;
    // `outstanding` holds requests from earlier steps only, as this step's are counted after it
    // has run. If one step queues two requests, the next two steps answer one each. Once `levels`
    // is empty the steps go on without answers.
    if (outstanding > 0 && !levels.empty()) {
      answer = Answer({pin}, levels.front(), controller);
      levels.pop_front();
      --outstanding;
    }
    const INT result = host_.Step(Running, answer);
    if (results != nullptr) results->push_back(result);
    // The first step's text also includes items queued earlier and not yet taken, such as the
    // start levels.
    for (const std::string& item : TakeCycle()) {
      if (item == request) ++outstanding;
      cycles.push_back(item);
    }
  }
  return cycles;
}

std::vector<std::wstring> MasterHost::PanelLines() {
  std::vector<std::wstring> lines;
  for (const testhost::DrawnGroup& drawn : component().last_frame()) {
    if (drawn.group == 2 && drawn.text) lines.push_back(drawn.text->text);
  }
  return lines;
}

}  // namespace mastertest
