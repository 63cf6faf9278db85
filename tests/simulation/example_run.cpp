/*
 * Opens one design from the examples folder, runs its active sheet in a run control without a
 * window, and lets a caller wait for progress, send input and stop. The constructor makes the run
 * only when the design opens and has an active sheet, so Opened() must be true before any other
 * method but Stop is called: they dereference the run unchecked. Progress is read from the
 * control's counters, while the frame's messages are taken only during StartWithSingleStep and
 * WaitFor.
 */
#include "tests/simulation/example_run.h"

#include <algorithm>
#include <filesystem>
#include <thread>
#include <vector>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "remote/fake_module_transport.h"
#include "remote/remote_link.h"
#include "schematic/drawing_object.h"
#include "sdk/win_codes.h"
#include "simulation/design_sim_sheet.h"
#include "simulation/headless_frame.h"
#include "simulation/model_log_lines.h"
#include "simulation/no_module_link.h"
#include "simulation/remote_module_link.h"
#include "simulation/sim_messages.h"
#include "simulation/sim_run_control.h"

namespace runtest {

namespace {

using Clock = std::chrono::steady_clock;

// How long the waiting thread handles the frame's messages before it looks
// at the run again.
constexpr auto kMessageSlice = std::chrono::milliseconds(10);
// The fake module's monitor looks at once, then every 500 ms.
constexpr auto kConnectLimit = std::chrono::seconds(5);
constexpr auto kSingleStepLimit = std::chrono::seconds(60);

// The example that shows a chain through the remote module.
constexpr const char* kModuleExample = "lcd_through_module.dsn";

// The keys the bundled models answer: digits, letters, the arrows, enter,
// plus, minus and the point, on the main keys and the keypad.
std::vector<INT> TakenKeys() {
  // Windows virtual key codes: 0x6B, 0x6D and 0x6E are the keypad's plus, minus and point, while
  // 0xBB, 0xBD and 0xBE are those of the main keys.
  std::vector<INT> keys = {0x0D, 0x25, 0x26, 0x27, 0x28, 0x6B, 0x6D, 0x6E, 0xBB, 0xBD, 0xBE};
  for (INT key = '0'; key <= '9'; ++key) keys.push_back(key);
  for (INT key = 'A'; key <= 'Z'; ++key) keys.push_back(key);
  for (INT key = 0x60; key <= 0x69; ++key) keys.push_back(key);
  return keys;
}

}  // namespace

std::vector<std::string> ExampleDesigns() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(KESTROLIN_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() == ".dsn") names.push_back(entry.path().filename().string());
  }
  // The directory iterator gives its entries in no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

// The fake module on its bus and the link's threads over it.
class ExampleRun::Module {
 public:
  // Gives up after kConnectLimit without reporting it; the run then starts on a link that is not
  // connected yet.
  explicit Module(ISimFrame& frame) : remote_(transport_, frame), link_(remote_) {
    remote_.StartThreads();
    const Clock::time_point limit = Clock::now() + kConnectLimit;
    while (!remote_.IsConnected() && Clock::now() < limit) {
      std::this_thread::sleep_for(kMessageSlice);
    }
  }
  IRemoteLink& Link() { return link_; }

 private:
  // The order matters: remote_ is built over transport_ and link_ over remote_, and they are
  // destroyed the other way round.
  CFakeModuleTransport transport_;
  CRemoteLink remote_;
  CRemoteModuleLink link_;
};

struct ExampleRun::Run {
  // Without the module the control gets noModule, so it has a link to refer to in either case.
  Run(CKestrolinDoc& sheet, bool withModule, const std::string& modelFolder)
      : simSheet(sheet),
        module(withModule ? std::make_unique<Module>(frame) : nullptr),
        control(frame, nullptr, module != nullptr ? module->Link() : noModule, modelFolder) {}

  // Handles the frame's messages until `goOn` answers false; once at least.
  template <typename Condition>
  void HandleMessagesWhile(Condition goOn) {
    do {
      for (const platform::ThreadMessage& message : frame.Take(kMessageSlice)) {
        // Messages of other kinds are taken from the frame too, and dropped.
        if (message.message != WM_SIM_OUTPUT_LOG) continue;
        for (CDrawingObject* component : simSheet.PlacedComponents()) {
          if (!IsSimulatedComponent(*component)) continue;
          // One call may leave lines behind, so it is repeated until it moves none; the empty
          // callback discards them.
          while (MoveModelLogLines(*component, message.lParam, [](const std::wstring&) {}) > 0) {
          }
        }
      }
    } while (goOn());
  }

  // Keep this order: module and control are built with frame, and control may refer to noModule or
  // to the module's link. Control is declared last so that it is destroyed first.
  CDesignSimSheet simSheet;
  CHeadlessFrame frame;
  CNoModuleLink noModule;
  std::unique_ptr<Module> module;
  CSimRunControl control;
};

ExampleRun::ExampleRun(const std::string& example, const std::string& modelFolder)
    : design_(std::make_unique<CKestrolinMultiDoc>(nullptr)) {
  const std::filesystem::path path =
      std::filesystem::path(KESTROLIN_SOURCE_DIR) / "examples" / example;
  if (!design_->OnOpenDocument(path.wstring())) return;
  sheet_ = design_->GetActiveSheet();
  if (sheet_ == nullptr) return;
  DesignOptions& options = sheet_->options;
  // Set before the run control exists, so that no thread of the run can start with the sheet's own
  // pace.
  options.SimExecCountPerTime = 99999;
  options.SimTimeAfterExec = 1;
  options.SimRefreshInterval = 1;
  options.SimPeriodInterval = 1;
  run_ = std::make_unique<Run>(*sheet_, example == kModuleExample, modelFolder);
}

ExampleRun::~ExampleRun() { Stop(); }

bool ExampleRun::StartWithSingleStep() {
  run_->control.OnSimStep(run_->simSheet);
  const Clock::time_point limit = Clock::now() + kSingleStepLimit;
  // The control leaves SingleStep when the step is done; any state but Paused after that counts as
  // a failed start.
  run_->HandleMessagesWhile(
      [&] { return run_->control.GetRunState() == SingleStep && Clock::now() < limit; });
  if (run_->control.GetRunState() != Paused) return false;
  const uint64_t passes = DisplayPasses();
  // Shares the time limit with the wait above. With 5 passes counted at the pause, it waits for
  // the 7th.
  run_->HandleMessagesWhile([&] { return DisplayPasses() < passes + 2 && Clock::now() < limit; });
  return DisplayPasses() >= passes + 2;
}

void ExampleRun::RunIn(int32_t state) {
  if (state == MultiStep) {
    run_->control.OnSimMultiStep(run_->simSheet);
  } else {
    run_->control.OnSimStart(run_->simSheet);
  }
}

bool ExampleRun::WaitFor(uint64_t steps, uint64_t displayPasses, bool orOutOfWork,
                         std::chrono::seconds limit) {
  const Clock::time_point end = Clock::now() + limit;
  const auto done = [&] {
    // Being out of work replaces the step count alone; the display passes are still required.
    const bool stepped = Steps() >= steps || (orOutOfWork && run_->control.IsOutOfWork());
    return stepped && DisplayPasses() >= displayPasses;
  };
  run_->HandleMessagesWhile([&] { return !done() && Clock::now() < end; });
  // Asked once more, so that a goal reached in the last slice counts even when the time is up.
  return done();
}

uint64_t ExampleRun::Steps() const { return run_->control.GetExecutedSteps(); }

uint64_t ExampleRun::DisplayPasses() const { return run_->control.GetDisplayPasses(); }

void ExampleRun::PressEveryComponentAndKey() {
  for (CDrawingObject* component : run_->simSheet.PlacedComponents()) {
    if (!IsSimulatedComponent(*component)) continue;
    const POINT2D centre = {(component->point1.x + component->point2.x) / 2,
                            (component->point1.y + component->point2.y) / 2};
    run_->control.SendInput(0, &centre, MK_LBUTTON | ONINPUT_LBUTTONDOWN);
    run_->control.SendInput(0, &centre, ONINPUT_LBUTTONUP);
  }
  const POINT2D origin = {0, 0};
  for (INT key : TakenKeys()) {
    run_->control.SendInput(key | ONINPUT_KEYDOWN, &origin, 0);
    run_->control.SendInput(key | ONINPUT_KEYUP, &origin, KF_UP);
  }
}

std::map<std::wstring, size_t> ExampleRun::HandedOutStrings() const {
  std::map<std::wstring, size_t> counts;
  for (CDrawingObject* component : run_->simSheet.PlacedComponents()) {
    if (IsSimulatedComponent(*component)) {
      // Components with the same reference share one entry, which keeps the count of the last one.
      counts[component->ReferenceText()] = component->Host().handedTexts.Count();
    }
  }
  return counts;
}

void ExampleRun::Stop() {
  // There is no run when the design did not open, and the destructor calls this too.
  if (run_ != nullptr && run_->control.GetRunState() != Stopped) run_->control.OnSimStop();
}

}  // namespace runtest
