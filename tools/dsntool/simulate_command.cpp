#include "tools/dsntool/simulate_command.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "document/kestrolin_doc.h"
#include "platform/format.h"
#include "platform/message_poster.h"
#include "platform/program_folders.h"
#include "remote/fake_module_transport.h"
#include "remote/remote_link.h"
#include "schematic/draw_method.h"
#include "sdk/dsim_model.h"
#include "simulation/design_sim_sheet.h"
#include "simulation/frame_call_log.h"
#include "simulation/headless_frame.h"
#include "simulation/model_call.h"
#include "simulation/model_call_watch.h"
#include "simulation/model_log_lines.h"
#include "simulation/model_table.h"
#include "simulation/no_module_link.h"
#include "simulation/remote_module_link.h"
#include "simulation/sim_frame.h"
#include "simulation/sim_messages.h"
#include "simulation/sim_run_control.h"
#include "simulation/status_output.h"
#include "tools/dsntool/console_design.h"
#include "tools/dsntool/sheet_png.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kDefaultMilliseconds = 1000;
// The longest wait for the steps asked for, for one single step, or for the
// display thread to finish drawing.
constexpr auto kStepTimeLimit = std::chrono::seconds(60);
// How often the waiting main thread handles the frame's messages, and
// looks whether the simulation lock is free.
constexpr auto kMessageSlice = std::chrono::milliseconds(10);
constexpr auto kLockPoll = std::chrono::milliseconds(1);
// How long the last frames are waited for before the display thread is
// woken: a design's refresh interval may be up to 100 s.
constexpr auto kDisplayWake = std::chrono::seconds(1);
// The exit status when a model library could not be used, a model threw or
// a model did not return.
constexpr int kModelFaultStatus = 3;

// A line of the output pane on standard output, written out at once: a
// model that brings the process down (a fault in it or in its library's
// initializer) leaves every line printed before it.
void PrintNow(std::wstring_view line) {
  Print(line);
  std::fflush(stdout);
}

// The 状态 tab of the output pane, on standard output.
class PrintedStatus : public IStatusOutput {
 public:
  void AppendStatus(std::wstring_view text) override {
    if (!text.empty()) PrintNow(L"状态 " + std::wstring(text));
  }
};

// Watches the model calls the run's commands make on the main thread:
// loading, Setup and unloading. Headless, nothing else needs the main
// thread, so a call that has not returned after the stop's time limit is
// given up as the worker threads' calls are: its 状态 line follows the lines
// the run's threads posted, and the process ends with status 3 without
// destroying what the model may still use.
class CommandCallWatchdog {
 public:
  CommandCallWatchdog(CModelCallWatch& calls, CHeadlessFrame& frame, IStatusOutput& status)
      : calls_(calls), frame_(frame), status_(status), thread_([this] { Watch(); }) {}
  ~CommandCallWatchdog() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  CommandCallWatchdog(const CommandCallWatchdog&) = delete;
  CommandCallWatchdog& operator=(const CommandCallWatchdog&) = delete;

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, kMessageSlice, [this] { return stopping_; })) {
      const Clock::time_point now = Clock::now();
      const std::optional<CModelCallWatch::Call> call =
          calls_.GiveUpCall(now - CSimRunControl::kStopTimeLimit);
      if (!call) continue;
      for (const std::wstring& line : frame_.TakeStatusLines()) status_.AppendStatus(line);
      const auto waited = std::chrono::floor<std::chrono::seconds>(now - call->since);
      status_.AppendStatus(ModelHangsLine(call->model->reference, call->operation,
                                          static_cast<int32_t>(waited.count())));
      std::fflush(nullptr);
      std::_Exit(kModelFaultStatus);
    }
  }

  CModelCallWatch& calls_;
  CHeadlessFrame& frame_;
  IStatusOutput& status_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

// The remote link of a headless run: none, or the link's threads over the
// fake module's bus.
class HeadlessModule {
 public:
  HeadlessModule(const std::optional<FakeModuleOptions>& options, ISimFrame& frame) {
    if (!options) return;
    transport_ = std::make_unique<CFakeModuleTransport>(*options);
    remote_ = std::make_unique<CRemoteLink>(*transport_, frame);
    link_ = std::make_unique<CRemoteModuleLink>(*remote_);
  }

  IRemoteLink& Link() { return link_ != nullptr ? static_cast<IRemoteLink&>(*link_) : noModule_; }

  // Starts the link's threads and waits until the module is connected.
  void Connect() {
    if (remote_ == nullptr) return;
    remote_->StartThreads();
    const Clock::time_point limit = Clock::now() + kConnectTimeLimit;
    while (!remote_->IsConnected() && Clock::now() < limit) std::this_thread::sleep_for(kMessageSlice);
    if (!remote_->IsConnected()) std::fputs("dsntool: the fake module did not connect\n", stderr);
  }

 private:
  // The monitor looks at once, then every 500 ms.
  static constexpr auto kConnectTimeLimit = std::chrono::seconds(5);

  CNoModuleLink noModule_;
  std::unique_ptr<CFakeModuleTransport> transport_;
  std::unique_ptr<CRemoteLink> remote_;
  std::unique_ptr<CRemoteModuleLink> link_;
};

// The user-interface side of a headless run: its run control on one sheet
// and the output pane's stand-in.
class HeadlessRun {
 public:
  HeadlessRun(CKestrolinDoc& sheet, const SimulateOptions& options)
      : sheet_(sheet),
        simSheet_(sheet),
        options_(options),
        module_(options.module, frame_),
        control_(frame_, &status_, module_.Link(), GetModelFolder()) {
    if (!options_.frames && !options_.framesEvery) return;
    for (CDrawingObject* component : simSheet_.PlacedComponents()) {
      auto* method = dynamic_cast<CDrawMethod*>(component);
      if (method != nullptr && IsSimulatedComponent(*method)) {
        method->RecordFrameCalls(options_.framesEvery);
      }
    }
  }

  void Start() {
    module_.Connect();
    if (options_.state == SingleStep) {
      RunSingleSteps(options_.steps.value_or(1));
      return;
    }
    if (options_.steps) control_.LimitSteps(*options_.steps);
    if (options_.state == MultiStep) {
      control_.OnSimMultiStep(simSheet_);
    } else {
      control_.OnSimStart(simSheet_);
    }
    if (options_.steps) {
      const Clock::time_point limit = Clock::now() + kStepTimeLimit;
      HandleMessagesWhile([&] {
        return control_.GetExecutedSteps() < *options_.steps && !IsOutOfWork() &&
               Clock::now() < limit && !control_.IsAModelNotReturning();
      });
      const uint64_t ran = control_.GetExecutedSteps();
      if (ran < *options_.steps) ReportFewerSteps(ran, *options_.steps, WhyFewerSteps(IsOutOfWork()));
    } else {
      const auto duration =
          std::chrono::milliseconds(options_.milliseconds.value_or(kDefaultMilliseconds));
      const Clock::time_point end = Clock::now() + duration;
      HandleMessagesWhile([&] { return Clock::now() < end; });
    }
  }

  // Single steps, one after the other as 单步 gives them, until `asked` of
  // them have done work: as in a run by steps, a step that did none (a
  // model threw before doing any) is not counted, and the models running
  // out of work, a model that does not return or the time limit without a
  // step that did work end the steps early.
  void RunSingleSteps(uint64_t asked) {
    Clock::time_point limit = Clock::now() + kStepTimeLimit;
    uint64_t ran = control_.GetExecutedSteps();
    while (ran < asked && !IsOutOfWork() && Clock::now() < limit) {
      control_.OnSimStep(simSheet_);
      HandleMessagesWhile([&] {
        return control_.GetRunState() == SingleStep && Clock::now() < limit &&
               !control_.IsAModelNotReturning();
      });
      if (control_.GetRunState() == SingleStep) break;
      if (control_.GetExecutedSteps() > ran) {
        ran = control_.GetExecutedSteps();
        limit = Clock::now() + kStepTimeLimit;
      }
    }
    if (ran < asked) ReportFewerSteps(ran, asked, WhyFewerSteps(IsOutOfWork()));
  }

  // Without a module nothing gives the models more work once they have run
  // out of it; a module may send input at any time.
  bool IsOutOfWork() const { return !options_.module && control_.IsOutOfWork(); }

  enum class FewerSteps { OutOfWork, TimeLimit, ModelNotReturning };

  FewerSteps WhyFewerSteps(bool outOfWork) {
    if (outOfWork) return FewerSteps::OutOfWork;
    return control_.IsAModelNotReturning() ? FewerSteps::ModelNotReturning : FewerSteps::TimeLimit;
  }

  // Says on standard error that fewer steps ran than were asked for, and
  // why: the models ran out of work, a model did not return, or the time
  // limit passed first.
  static void ReportFewerSteps(uint64_t ran, uint64_t asked, FewerSteps why) {
    std::fprintf(stderr, "dsntool: %llu of %llu steps ran: ", static_cast<unsigned long long>(ran),
                 static_cast<unsigned long long>(asked));
    switch (why) {
      case FewerSteps::OutOfWork:
        std::fputs("the models had nothing left to do\n", stderr);
        break;
      case FewerSteps::ModelNotReturning:
        std::fputs("a model did not return\n", stderr);
        break;
      case FewerSteps::TimeLimit:
        std::fprintf(stderr, "the time limit of %lld s passed\n",
                     static_cast<long long>(kStepTimeLimit.count()));
        break;
    }
  }

  // Pauses the run and reports it: the logs and tables, then the picture
  // (false, with PngProblem() telling why, when it cannot be written).
  bool Report() {
    WaitForTheThreadsFirstPasses();
    control_.OnSimPause();
    if ((!options_.png.empty() || options_.frames || options_.framesEvery) && !WaitForLastFrames()) {
      std::fprintf(stderr,
                   "dsntool: the last frames were not drawn: the time limit of %lld s passed\n",
                   static_cast<long long>(kStepTimeLimit.count()));
      framesLate_ = true;
    }
    HandleMessagesWhile([] { return false; });
    for (CDrawingObject* component : simSheet_.PlacedComponents()) {
      if (!IsSimulatedComponent(*component)) continue;
      MoveLogs(*component, kOutputRunList);
      MoveLogs(*component, kOutputInfoList);
    }
    if (options_.tables) PrintTables();
    if (options_.frames && !options_.framesEvery) PrintLastFrames();
    return options_.png.empty() || DrawNewestFrames();
  }

  const std::string& PngProblem() const { return pngProblem_; }

  // Stops the run, which prints the unload lines, or says which models did
  // not return.
  void Stop() {
    control_.OnSimStop();
    PrintPostedStatus();
  }

  // A model did not return: a thread is still inside it.
  bool IsHeld() const { return control_.IsHeld(); }
  // The display thread had not drawn the last frames at the time limit.
  bool FramesLate() const { return framesLate_; }
  // Libraries that could not be used, exceptions, models that did not
  // return.
  bool HadModelFaults() const { return control_.ModelFaultCount() > 0; }

 private:
  // Handles the frame's messages until `goOn` answers false; once at least.
  template <typename Condition>
  void HandleMessagesWhile(Condition goOn) {
    do {
      for (const platform::ThreadMessage& message : frame_.Take(kMessageSlice)) {
        if (message.message != WM_SIM_OUTPUT_LOG) continue;
        for (CDrawingObject* component : simSheet_.PlacedComponents()) {
          if (component->GetSimAllow() != 0) MoveLogs(*component, message.lParam);
        }
      }
      if (options_.framesEvery) PrintFinishedFrames();
      PrintPostedStatus();
    } while (goOn());
  }

  // The 状态 lines the run's threads posted (a model's exception).
  void PrintPostedStatus() {
    for (const std::wstring& line : frame_.TakeStatusLines()) status_.AppendStatus(line);
  }

  // Each component's frames completed since the last look, as they came.
  void PrintFinishedFrames() {
    for (CDrawingObject* component : simSheet_.PlacedComponents()) {
      CFrameCallLog* log = FrameCallLogOf(*component);
      if (log == nullptr) continue;
      for (const FrameCalls& frame : log->TakeFinished()) {
        PrintListing(component->ReferenceText(), frame);
      }
    }
  }

  void PrintLastFrames() {
    for (CDrawingObject* component : simSheet_.PlacedComponents()) {
      if (const CFrameCallLog* log = FrameCallLogOf(*component)) {
        PrintListing(component->ReferenceText(), log->LastFrame());
      }
    }
  }

  static CFrameCallLog* FrameCallLogOf(const CDrawingObject& component) {
    const auto* method = dynamic_cast<const CDrawMethod*>(&component);
    return method != nullptr ? method->GetFrameCallLog() : nullptr;
  }

  static void PrintListing(const std::wstring& reference, const FrameCalls& frame) {
    std::fputs(ListFrameCalls(reference, frame).c_str(), stdout);
  }

  void MoveLogs(CDrawingObject& component, intptr_t list) {
    if (list != kOutputRunList && list != kOutputInfoList) return;
    const wchar_t* tab = list == kOutputRunList ? L"运行 " : L"信息 ";
    while (MoveModelLogLines(component, list, [&](const std::wstring& line) {
             if (options_.logs) PrintNow(tab + line);
           }) > 0) {
    }
  }

  void PrintTables() {
    static const wchar_t* const kNames[3] = {L"registers", L"memory", L"instructions"};
    for (CDrawingObject* component : simSheet_.PlacedComponents()) {
      if (!IsSimulatedComponent(*component)) continue;
      for (int i = 0; i < 3; ++i) {
        const ModelTable table = ModelTable::CopyOf(*component, static_cast<ModelTableKind>(i));
        const size_t shown = table.ShownRowCount();
        Print(platform::FormatW(L"%s %s: %d rows", component->ReferenceText().c_str(), kNames[i],
                                static_cast<int>(shown)));
        for (size_t r = 0; r < shown; ++r) {
          const ModelTableRow& row = table.rows[r];
          Print(platform::FormatW(L"  %d \"%s\" \"%s\" \"%s\"", row.id, row.name.c_str(),
                                  row.value.c_str(), row.description.c_str()));
        }
      }
    }
  }

  // Waits until the display and interval threads have begun their first
  // pass over the models, which they begin as the run starts: a run over
  // sooner (a few steps on a busy machine) would not have called a model's
  // Refresh or IntervalProcess yet, and one that never returns from its
  // first would go unnamed. A model that does not return ends the wait.
  void WaitForTheThreadsFirstPasses() {
    if (control_.GetRunState() == Stopped) return;
    const Clock::time_point limit = Clock::now() + kStepTimeLimit;
    HandleMessagesWhile([&] {
      return !control_.HaveTheThreadsBegunTheirPasses() && Clock::now() < limit &&
             !control_.IsAModelNotReturning();
    });
  }

  // Waits until the display thread has drawn what the run ended with: a
  // step under way when the pause came ends before the simulation lock is
  // free, and of the display passes after that the second began after it.
  // How long that takes depends on how busy the machine is, never whether.
  // A model that does not return ends the wait.
  // False when the time limit passed first. A display thread still resting
  // after kDisplayWake is woken, so that the wait lasts as long as the
  // drawing, not as long as the design's refresh interval.
  bool WaitForLastFrames() {
    if (control_.GetRunState() == Stopped) return true;
    std::unique_lock<std::recursive_timed_mutex> lock(simSheet_.SimLock(), std::defer_lock);
    while (!lock.try_lock()) {
      if (control_.IsAModelNotReturning()) return true;
      std::this_thread::sleep_for(kLockPoll);
    }
    lock.unlock();
    const uint64_t passes = control_.GetDisplayPasses();
    const Clock::time_point limit = Clock::now() + kStepTimeLimit;
    Clock::time_point wake = Clock::now() + kDisplayWake;
    const auto drawing = [&] {
      return control_.GetDisplayPasses() < passes + 2 || IsAnyModelDrawing();
    };
    HandleMessagesWhile([&] {
      if (Clock::now() >= wake) {
        control_.RefreshFramesNow();
        wake = Clock::now() + kDisplayWake;
      }
      return drawing() && Clock::now() < limit && !control_.IsAModelNotReturning();
    });
    return !drawing() || control_.IsAModelNotReturning();
  }

  bool IsAnyModelDrawing() {
    for (CDrawingObject* component : simSheet_.PlacedComponents()) {
      const auto* method = dynamic_cast<const CDrawMethod*>(component);
      if (method != nullptr && method->IsDrawingFrame()) return true;
    }
    return false;
  }

  // Paints the sheet as the view does while paused, each paint showing the
  // next frame a model finished, until every component shows its newest.
  bool DrawNewestFrames() {
    bool written = false;
    do {
      // The display thread may still add styles while the sheet is drawn.
      const std::lock_guard<std::mutex> lock(sheet_.resourceTableLock);
      written = WriteSheetPng(sheet_, options_.png, 1, Paused, pngProblem_);
    } while (written && HasQueuedFrames());
    return written;
  }

  bool HasQueuedFrames() {
    for (CDrawingObject* component : simSheet_.PlacedComponents()) {
      const auto* method = dynamic_cast<const CDrawMethod*>(component);
      if (method != nullptr && method->GetFrameCount() > 1) return true;
    }
    return false;
  }

  CKestrolinDoc& sheet_;
  CDesignSimSheet simSheet_;
  const SimulateOptions& options_;
  CHeadlessFrame frame_;
  PrintedStatus status_;
  HeadlessModule module_;
  CSimRunControl control_;
  std::string pngProblem_;
  bool framesLate_ = false;
  CommandCallWatchdog watchdog_{control_.CommandCalls(), frame_, status_};
};

}  // namespace

int Simulate(const std::wstring& in, const SimulateOptions& options) {
  ConsoleShell shell;
  const auto design = OpenDesign(in, shell);
  if (!design) return 1;
  CKestrolinDoc* sheet = design->GetActiveSheet();
  if (sheet == nullptr) {
    shell.ReportError(platform::FormatW(L"%s has no sheet", in.c_str()));
    return 1;
  }
  HeadlessRun run(*sheet, options);
  run.Start();
  const bool drawn = run.Report();
  run.Stop();
  if (!drawn) shell.ReportError(CannotWrite(run.PngProblem()));
  const int status = !drawn || run.FramesLate() ? 1 : run.HadModelFaults() ? kModelFaultStatus : 0;
  if (run.IsHeld()) {
    // A thread is still inside a model, which may go on using the design:
    // the process ends without destroying anything.
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}
