/*
 * Steps a list of components in lockstep and, when a module is present, carries their items to it
 * and its answers back. Add fills the list, and Run starts every bench, has StartModule send the
 * start report, then alternates one step of all stations with one Exchange. Exchange reaches the
 * models only through the components, so what it delivers after one step can be seen from the next
 * step on. The process-wide RemoteModuleType is replaced while a module is in use and put back by
 * the destructor.
 */
#include "tools/modelbench/bench_chain.h"

#include <deque>

#include "document/kestrolin_doc.h"
#include "platform/format.h"
#include "remote/fake_remote_module.h"
#include "remote/remote_port_bits.h"
#include "schematic/draw_method.h"
#include "simulation/no_module_link.h"
#include "simulation/remote_exchange.h"

namespace {

using Clock = CFakeRemoteModule::Clock;

// What the bench's module looks like to the runtime's report code: a KP18
// whose answers the bench hands over.
class BenchLink : public CNoModuleLink {
 public:
  bool PopIncomingPacket(REMOTEPACKET* out) override {
    if (answers.empty()) return false;
    MakeRemotePacket(out, std::move(answers.front()));
    answers.pop_front();
    return true;
  }
  bool IsModuleConnected() override { return true; }
  int32_t GetRemoteModuleType() override { return 1; }
  bool DecodeRemoteInputRecord(const std::vector<uint8_t>& record, int32_t remotePin,
                               RemotePinSample* out) override {
    // The leading :: picks the free function; unqualified, the name would find this member.
    return ::DecodeRemoteInputRecord(record, remotePin, *out);
  }
  std::vector<uint8_t> BuildLevelPortImage(const std::map<int32_t, int32_t>& levels) override {
    std::vector<uint8_t> image;
    ::BuildLevelPortImage(image, levels);
    return image;
  }

  std::deque<std::vector<uint8_t>> answers;
};

// The report's entries in hex: items by their length, records by their
// lead byte, up to a length byte of 0.
std::string EntriesHex(const std::vector<uint8_t>& report) {
  std::string text;
  // Byte 0 is no entry. 00 03 11 22 FC 01 02 03 04 00 gives 03 11 22, as the lead 3 counts itself,
  // then five bytes for FC, and the 0 ends it. An entry that runs past the report is cut at its
  // end.
  size_t position = 1;
  while (position < report.size() && report[position] != 0) {
    const uint8_t lead = report[position];
    const size_t end = position + (lead >= 0x80 ? (lead == 0xFC ? 5 : 4) : lead);
    for (; position < end && position < report.size(); ++position) {
      text += platform::FormatC(" %02X", report[position]);
    }
  }
  return text;
}

}  // namespace

// The bench is made over the component, so it is declared after it and destroyed before it.
struct CBenchChain::Station {
  BenchFixture fixture;
  std::unique_ptr<CDrawMethod> component;
  std::unique_ptr<ModelBench> bench;
};

CBenchChain::CBenchChain(CKestrolinDoc& sheet, std::ostream& out,
                         std::optional<FakeModuleOptions> module)
    : sheet_(sheet), out_(out) {
  if (module) module_ = std::make_unique<CFakeRemoteModule>(*module);
}

CBenchChain::~CBenchChain() {
  if (module_ != nullptr) RemoteModuleType.store(savedModuleType_);
}

bool CBenchChain::Add(const std::filesystem::path& library, const BenchFixture& fixture) {
  // The station stays in the list when Load fails, so FaultCount includes its faults.
  Station& station = stations_.emplace_back();
  station.fixture = fixture;
  station.component = fixture.Build(sheet_);
  station.bench = std::make_unique<ModelBench>(sheet_, *station.component, out_);
  station.bench->SetLabel(platform::FormatC("%ls", station.component->ReferenceText().c_str()));
  if (module_ != nullptr) station.bench->KeepItems();
  return station.bench->Load(library);
}

uint32_t CBenchChain::FaultCount() const {
  uint32_t faults = 0;
  for (const Station& station : stations_) faults += station.bench->FaultCount();
  return faults;
}

void CBenchChain::Run(INT state, int steps) {
  for (Station& station : stations_) station.bench->Start();
  StartModule();
  for (int step = 1; step <= steps; ++step) {
    for (Station& station : stations_) station.bench->Step(step, state, station.fixture);
    if (module_ != nullptr) Exchange(step);
  }
  for (Station& station : stations_) station.bench->Stop();
}

void CBenchChain::StartModule() {
  if (module_ == nullptr) return;
  // Set before BuildStartPacket, to the same type number that BenchLink reports.
  savedModuleType_ = RemoteModuleType.exchange(1);
  std::vector<CDrawingObject*> components;
  for (Station& station : stations_) components.push_back(station.component.get());
  BenchLink link;
  const REMOTEPACKET start = BuildStartPacket(components, link, sheet_.options.SampleTimeValue,
                                              sheet_.options.SampleTimeUnit);
  out_ << "module report" << EntriesHex(start.bytes) << "\n";
  CFakeRemoteModule::Report bytes;
  std::copy(start.bytes.begin() + 1, start.bytes.end(), bytes.begin());
  module_->Receive(bytes, Clock::time_point());
  // The answers to the start report hold no records.
  while (const auto answer = module_->Send(Clock::time_point())) {
    // The module's reports lack the leading byte that REMOTEPACKET has, so it is put back here and
    // dropped by the copy above.
    std::vector<uint8_t> report(1, 0);
    report.insert(report.end(), answer->begin(), answer->end());
    out_ << "module answer" << EntriesHex(report) << "\n";
  }
}

void CBenchChain::Exchange(int step) {
  // StartModule used time zero, so step 3 is 3 ms after the start.
  const Clock::time_point now = Clock::time_point() + std::chrono::milliseconds(step);
  std::vector<CDrawingObject*> components;
  for (Station& station : stations_) components.push_back(station.component.get());
  // Collecting goes on until a round yields nothing; the list is emptied between rounds so that no
  // report is sent twice.
  for (std::list<REMOTEPACKET> reports;; reports.clear()) {
    CollectRemotePackets(components, sheet_.SimLock, reports);
    if (reports.empty()) break;
    for (const REMOTEPACKET& report : reports) {
      out_ << "module report" << EntriesHex(report.bytes) << "\n";
      CFakeRemoteModule::Report bytes;
      std::copy(report.bytes.begin() + 1, report.bytes.end(), bytes.begin());
      module_->Receive(bytes, now);
    }
  }
  // Told only after the last collecting round, when no item of this step is left to pack.
  for (Station& station : stations_) station.bench->ItemsSent();
  BenchLink link;
  while (const auto answer = module_->Send(now)) {
    std::vector<uint8_t> report(1, 0);
    report.insert(report.end(), answer->begin(), answer->end());
    out_ << "module answer" << EntriesHex(report) << "\n";
    link.answers.push_back(std::move(report));
  }
  CRemoteDecoder decoder;
  // The same record lengths as in EntriesHex: 4 bytes, or 5 for the longer kind.
  decoder.SetRecordLengths(4, 5);
  decoder.Reset();
  while (!link.answers.empty() || decoder.report().count == 0) {
    // Nothing else here takes from link.answers, so the loop relies on the decoder calling
    // PopIncomingPacket.
    decoder.DecodeRemoteInput(link, REMOTEPACKET::kSize, [&](const std::vector<uint8_t>& record) {
      DeliverRemoteRecord(components, sheet_.InputLock, link, record);
    });
  }
}
