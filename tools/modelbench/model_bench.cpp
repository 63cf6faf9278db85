/*
 * Drives a simulation model through load, start, numbered steps and stop on the calling thread,
 * and writes what each call produced to one stream. Load must succeed before Start, and only a
 * successful Start sets model_, so Step and Stop do nothing without it. After the setup, each step
 * and each input, PrintOutput drains what the component and the sound recorder have gathered,
 * which ties every printed line to the call just before it. The tables and kept items stay where
 * they are, so the bench remembers what it has already printed of them.
 */
#include "tools/modelbench/model_bench.h"

#include <mutex>

#include "document/kestrolin_doc.h"
#include "platform/format.h"
#include "platform/text_convert.h"
#include "schematic/draw_method.h"
#include "simulation/frame_call_log.h"
#include "simulation/model_log_lines.h"

using platform::FormatC;

namespace {

// A text that can't be converted becomes a fixed marker, so one bad string from a model costs only
// that string and the listing goes on.
std::string Utf8(const std::wstring& text) {
  try {
    return platform::WideToUtf8(text);
  } catch (const platform::ConversionError&) {
    return "(not UTF-8)";
  }
}

std::string Quoted(const std::wstring& text) {
  std::string quoted(1, '"');
  quoted.append(Utf8(text)).push_back('"');
  return quoted;
}

}  // namespace

void ModelBench::PrintedStatus::AppendStatus(std::wstring_view text) {
  if (!text.empty()) out_ << "状态 " << Utf8(std::wstring(text)) << "\n";
}

ModelBench::ModelBench(CKestrolinDoc& sheet, CDrawMethod& component, std::ostream& out)
    : sheet_(sheet),
      component_(component),
      out_(out),
      simSheet_(sheet),
      status_(out),
      // The listing says what went as it should in its own lines.
      models_({}, &status_, true) {
  services_.soundPlayer = &sounds_;
  // The bench takes the items out of the queue, as a connected module's
  // link does.
  services_.remoteItemsTaken = true;
}

// Members are destroyed after this body, so models_ and the component are still usable in Stop.
// Stop also prints, so the stream has to outlive the bench.
ModelBench::~ModelBench() {
  if (model_ != nullptr) Stop();
}

bool ModelBench::Load(const std::filesystem::path& library) {
  entry_ = models_.OpenModelLibrary(component_, library);
  if (entry_ == nullptr) return false;
  out_ << label_ << "load " << library.filename().string() << "\n";
  return true;
}

// Each failure after the entry check clears entry_ and takes the host services back from the
// component, so another Start needs a new Load first.
bool ModelBench::Start() {
  if (entry_ == nullptr) return false;
  component_.SetHostServices(&services_);
  component_.PrepareForRun();
  component_.RecordFrameCalls(true);
  if (!models_.MakeModel(*entry_, simSheet_)) {
    entry_ = nullptr;
    component_.SetHostServices(nullptr);
    return false;
  }
  interval_ = entry_->interval;
  out_ << FormatC("  interval %d, period %d\n", interval_, sheet_.options.SimPeriodInterval);
  out_ << label_ << "setup\n";
  models_.SetUpModels(simSheet_);
  // SetUpModels gives no result here; an empty model list is the sign that the setup failed, and
  // entry_ is then dropped without being read again.
  if (models_.models().empty()) {
    entry_ = nullptr;
    component_.SetHostServices(nullptr);
    return false;
  }
  model_ = entry_->model;
  PrintOutput();
  return true;
}

void ModelBench::Step(int step, INT state, const BenchFixture& fixture) {
  if (model_ == nullptr) return;
  CDrawingObject::PinTable snapshot;
  {
    // InputLock covers only the removal of one snapshot and is released before SimLock is taken,
    // so this function never holds both. With an empty queue the step starts from an empty
    // snapshot.
    const std::lock_guard<std::recursive_mutex> lock(sheet_.InputLock);
    if (!component_.Host().inputSnapshots.empty()) {
      snapshot = std::move(component_.Host().inputSnapshots.front());
      component_.Host().inputSnapshots.pop_front();
    }
  }
  for (const BenchFixture::Sample& sample : fixture.samples) {
    if (sample.step != step) continue;
    // The fixture is applied after the queued snapshot, so its sample replaces a queued state for
    // the same pin; of two samples for one pin and step, the later in the list wins.
    snapshot[sample.pin] = PINSTATE{nullptr, sample.controller.c_str(), sample.kind, 0, sample.level};
  }
  INT worked = 0;
  BOOL repaint = FALSE;
  {
    const std::lock_guard<std::recursive_timed_mutex> lock(sheet_.SimLock);
    component_.ApplyInputSnapshot(snapshot);
    worked = model_->StepProcess(0, state);
    // With an interval of 0 or less IntervalProcess is not called, and the step line reports
    // interval 0.
    if (interval_ > 0) repaint = model_->IntervalProcess(state);
  }
  // SimLock has been released by now: Refresh runs outside it, unlike the two process calls.
  const BOOL refreshed = model_->Refresh(0);
  out_ << label_
       << FormatC("step %d, state %d: step %d, interval %d, refresh %d\n", step, state, worked,
                  repaint, refreshed);
  PrintOutput();
  for (const BenchFixture::Input& input : fixture.inputs) {
    if (input.step != step) continue;
    const double point[2] = {input.x, input.y};
    INT answer = 0;
    {
      const std::lock_guard<std::recursive_timed_mutex> lock(sheet_.SimLock);
      answer = model_->OnInput(input.code, point, input.flags);
    }
    out_ << label_
         << FormatC("input 0x%X at (%g, %g), flags 0x%X: %d\n", input.code, input.x, input.y,
                    input.flags, answer);
    PrintOutput();
  }
}

void ModelBench::Stop() {
  if (model_ == nullptr) return;
  // The models go first, while the host texts and services still exist; the component's side is
  // torn down only afterwards.
  models_.UnloadSimModels();
  entry_ = nullptr;
  model_ = nullptr;
  component_.ReleaseHostTexts();
  component_.SetHostServices(nullptr);
  component_.ResetProData();
  out_ << label_ << "stop\n";
  PrintQueue("restored queue");
}

void ModelBench::Run(const BenchFixture& fixture) {
  frameCalls_ = fixture.frameCalls;
  if (!Start()) return;
  // Steps count from 1: with fixture.steps at 3 they are 1, 2 and 3, so a sample or input marked 0
  // is not used by Run.
  for (int step = 1; step <= fixture.steps; ++step) Step(step, fixture.state, fixture);
  Stop();
}

void ModelBench::PrintOutput() {
  PrintItems();
  PrintFrames();
  PrintLogs();
  for (const std::string& call : sounds_.calls) out_ << "  sound " << call << "\n";
  sounds_.calls.clear();
  PrintTables();
  PrintQueue("queue");
}

// Whatever is still queued at this call counts as printed. If three items were printed and the
// queue is now empty, the count falls from 3 to 0 and the next item queued is listed; a stale 3
// would hide it.
void ModelBench::ItemsSent() { printedItems_ = component_.Host().outgoingPackets.size(); }

void ModelBench::PrintItems() {
  size_t index = 0;
  for (const REMOTEPACKET& packet : component_.Host().outgoingPackets) {
    if (index++ < printedItems_) continue;
    out_ << "  item";
    // Byte 1 is both the first byte printed and the index of the last one, capped by the packet's
    // size. Bytes 7F 03 0A 0B 0C print as 03 0A 0B; a packet under two bytes prints no hex.
    for (size_t i = 1; i < packet.bytes.size() && i <= packet.bytes[1]; ++i) {
      out_ << FormatC(" %02X", packet.bytes[i]);
    }
    out_ << "\n";
  }
  if (keepItems_) {
    printedItems_ = component_.Host().outgoingPackets.size();
  } else {
    component_.Host().outgoingPackets.clear();
  }
}

// The frames finished since the last look are listed, and taken out of
// the display list as painting does; an unfinished one waits.
void ModelBench::PrintFrames() {
  CFrameCallLog* log = component_.GetFrameCallLog();
  if (log == nullptr) return;
  for (const FrameCalls& frame : log->TakeFinished()) {
    const std::string listing = ListFrameCalls(component_.ReferenceText(), frame);
    out_ << (frameCalls_ ? listing : listing.substr(0, listing.find('\n') + 1));
  }
  component_.DiscardCompleteFrames();
}

// Each log goes to its list of the output pane: the info log to 运行, the
// run log to 信息.
void ModelBench::PrintLogs() {
  MoveModelLogLines(component_, kOutputRunList,
                    [&](const std::wstring& line) { out_ << "  运行 " << Utf8(line) << "\n"; });
  MoveModelLogLines(component_, kOutputInfoList,
                    [&](const std::wstring& line) { out_ << "  信息 " << Utf8(line) << "\n"; });
}

void ModelBench::PrintTables() {
  // The order has to match the ModelTableKind values 0 to 2, since the loop index picks the name,
  // the kind and the remembered copy alike.
  static const char* const kNames[3] = {"registers", "memory", "instructions"};
  for (int i = 0; i < 3; ++i) {
    ModelTable table = ModelTable::CopyOf(component_, static_cast<ModelTableKind>(i));
    // The first comparison is with a default-constructed table, so one that starts out equal to it
    // is not listed until it changes.
    if (table == tables_[i]) continue;
    out_ << "  " << kNames[i] << "\n";
    for (const ModelTableRow& row : table.rows) {
      out_ << FormatC("    %d ", row.id) << Quoted(row.name) << " " << Quoted(row.value) << " "
           << Quoted(row.description) << "\n";
    }
    tables_[i] = std::move(table);
  }
}

void ModelBench::PrintQueue(const char* label) {
  const std::list<PRODATA> rows = component_.GetProData();
  out_ << FormatC("  %s: %zu rows", label, rows.size());
  for (const PRODATA& row : rows) {
    out_ << FormatC(" [%d %d %d %lld", row.number, row.type, row.typeex,
                    static_cast<long long>(row.lldata));
    // A null or empty info leaves out the quoted part: [1 2 0 5] rather than [1 2 0 5 ""].
    if (row.info != nullptr && row.info[0] != L'\0') out_ << " " << Quoted(row.info);
    out_ << "]";
  }
  out_ << "\n";
}
