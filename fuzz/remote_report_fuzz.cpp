// Feeds arbitrary bytes to every reader of remote reports: the link's scans
// for the module-type answer, the acknowledgement and the stream start, the
// fake module's reader of the host's reports, and the run's decoder of input
// records with the delivery of each record to a component whose pins are
// assigned to remote pins, pin by pin, and the snapshots applied to its pin
// table. The module is an untrusted peer: any outcome but a scan that ends by
// itself is a fault.
//
// Input: 4 bytes of set-up (bit 0 of the first: the component takes
// periodic samples; the next three: the remote pins of its pins "1", "2" and
// "3", any byte value), then the module's reports, 64 bytes each.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "remote/fake_remote_module.h"
#include "remote/remote_port_bits.h"
#include "remote/remote_report.h"
#include "schematic/drawing_object.h"
#include "simulation/no_module_link.h"
#include "simulation/remote_exchange.h"

namespace {

constexpr size_t kSetUpBytes = 4;
constexpr size_t kReportBytes = 64;

// Hands the fuzzed reports to the decoder and decodes every pin as a KP18
// module does.
class ReportLink : public CNoModuleLink {
 public:
  bool PopIncomingPacket(REMOTEPACKET* out) override {
    if (reports.empty()) return false;
    MakeRemotePacket(out, std::move(reports.front()));
    reports.pop_front();
    return true;
  }
  int32_t GetRemoteModuleType() override { return 1; }
  bool DecodeRemoteInputRecord(const std::vector<uint8_t>& record, int32_t remotePin,
                               RemotePinSample* out) override {
    return ::DecodeRemoteInputRecord(record, remotePin, *out);
  }
  std::deque<std::vector<uint8_t>> reports;
};

// A placed component with a model, whose pins the set-up bytes assign.
class AssignedComponent : public CDrawingObject {
 public:
  AssignedComponent() : CDrawingObject(nullptr) {}
  int32_t GetType() const override { return 50; }
  bool HasSimModel() const override { return true; }

  void Assign(const uint8_t* setUp) {
    Host().acceptPeriodic = setUp[0] & 1;
    for (int pin = 1; pin <= 3; ++pin) {
      const std::wstring number = std::to_wstring(pin);
      const int32_t remote = setUp[pin];
      Host().pinStates[number] = PINSTATE{L"", L"", 0, 0, 0};
      Host().remotePinOf[number] = remote;
      Host().pinOfRemote[remote] = number;
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kSetUpBytes) return 0;
  AssignedComponent component;
  component.Assign(data);
  const std::vector<CDrawingObject*> components{&component};
  std::recursive_mutex inputLock;

  ReportLink link;
  CFakeRemoteModule module({});
  const auto now = CFakeRemoteModule::Clock::now();
  for (size_t offset = kSetUpBytes; offset < size; offset += kReportBytes) {
    std::vector<uint8_t> report(REMOTEPACKET::kSize, 0);
    std::copy_n(data + offset, std::min(kReportBytes, size - offset), report.begin() + 1);
    ScanModuleTypeAnswers(report);
    ScanForLinkItem(report, kStreamItemType, kReadyCommand);
    CFakeRemoteModule::Report bytes;
    std::copy(report.begin() + 1, report.end(), bytes.begin());
    module.Receive(bytes, now);
    while (module.Send(now)) {
    }
    link.reports.push_back(std::move(report));
  }
  CRemoteDecoder decoder;
  decoder.SetRecordLengths(4, 5);
  while (!link.reports.empty()) {
    decoder.DecodeRemoteInput(link, 1000, [&](const std::vector<uint8_t>& record) {
      DeliverRemoteRecord(components, inputLock, link, record);
      ApplyInputSnapshots(components, inputLock);
    });
  }
  return 0;
}
