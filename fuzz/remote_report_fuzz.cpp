// Feeds arbitrary bytes, 64 at a time, to every reader of remote reports:
// the link's scans for the module-type answer, the acknowledgement and the
// stream start, the run's decoder of input records with its delivery to a
// component, and the fake module's reader of the host's reports. The
// module is an untrusted peer: any outcome but a scan that ends by itself
// is a fault.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "remote/fake_remote_module.h"
#include "remote/remote_report.h"
#include "simulation/no_module_link.h"
#include "simulation/remote_exchange.h"

namespace {

// Hands the fuzzed reports to the decoder and decodes every pin as a KP18.
class ReportLink : public CNoModuleLink {
 public:
  bool PopIncomingPacket(REMOTEPACKET* out) override {
    if (reports.empty()) return false;
    MakeRemotePacket(out, std::move(reports.front()));
    reports.pop_front();
    return true;
  }
  int32_t GetRemoteModuleType() override { return 1; }
  std::deque<std::vector<uint8_t>> reports;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReportLink link;
  CFakeRemoteModule module({});
  const auto now = CFakeRemoteModule::Clock::now();
  for (size_t offset = 0; offset < size; offset += 64) {
    std::vector<uint8_t> report(REMOTEPACKET::kSize, 0);
    std::copy_n(data + offset, std::min<size_t>(64, size - offset), report.begin() + 1);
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
  size_t records = 0;
  while (!link.reports.empty()) {
    decoder.DecodeRemoteInput(link, 1000, [&](const std::vector<uint8_t>&) { ++records; });
  }
  return 0;
}
