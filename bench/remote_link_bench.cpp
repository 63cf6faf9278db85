// Reports per second through the remote link: the writer sends one report
// per ready acknowledgement, the reader takes the acknowledgements back, and
// the fake module answers each report with its acknowledgement, either at
// once (range 0) or paced like the module's interrupt endpoints, one report
// each way per millisecond (range 1). The module's own limit is 1000
// reports a second; "of_limit" is the share of it reached.
#include <chrono>
#include <thread>

#include "bench/bench_checks.h"
#include "platform/message_poster.h"
#include "remote/fake_module_transport.h"
#include "remote/remote_link.h"
#include "remote/remote_report.h"

namespace {

constexpr int kBatch = 500;
constexpr double kModuleLimit = 1000;

class NoFrame : public platform::IMessagePoster {
 public:
  void Post(uint32_t, uintptr_t, intptr_t) override {}
};

int ReportsReceived(CFakeModuleTransport& transport) {
  return transport.WithModule([](CFakeRemoteModule* module) { return module->ReportsReceived(); });
}

void WaitUntil(CFakeModuleTransport& transport, int reports) {
  while (ReportsReceived(transport) < reports) std::this_thread::sleep_for(std::chrono::microseconds(50));
}

void BM_LinkReportsPerSecond(benchmark::State& state) {
  FakeModuleOptions options;
  options.paced = state.range(0) != 0;
  CFakeModuleTransport transport(options);
  NoFrame frame;
  CRemoteLink link(transport, frame);
  link.StartThreads();
  while (!link.IsConnected()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  link.SetLinkIntervals(1, 1);
  link.QueueOutgoingPacket(PacketWithItem(kStreamStartItem));
  link.SetRunState(0);
  int expected = ReportsReceived(transport) + 1;
  WaitUntil(transport, expected);
  const uint8_t item[] = {0x05, kPinItemType, kPinModeCommand, 1, 4};
  int64_t sent = 0;
  const auto begun = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) link.QueueOutgoingPacket(PacketWithItem(item));
    expected += kBatch;
    WaitUntil(transport, expected);
    sent += kBatch;
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begun;
  link.StopThreads();
  const double perSecond = static_cast<double>(sent) / took.count();
  state.counters["reports_per_s"] = perSecond;
  state.counters["of_limit"] = perSecond / kModuleLimit;
}
BENCHMARK(BM_LinkReportsPerSecond)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

KESTROLIN_BENCH_MAIN()
