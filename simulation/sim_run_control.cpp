/*
 * Turns the run commands into state changes and puts the life of the worker threads around them. A
 * start or step from Stopped loads the models, builds the shared SimRun and launches the threads;
 * on a paused run it only changes the state those threads read. A stop passes through BeginStop
 * and repeated ContinueStop calls, then ends in FinishStop, or in HoldRun when a model call had to
 * be given up. The threads work on run_, so it is released only after they are joined or detached.
 */
#include "simulation/sim_run_control.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/format.h"
#include "schematic/drawing_object.h"
#include "simulation/hung_models.h"
#include "simulation/remote_link.h"
#include "simulation/sim_frame.h"
#include "simulation/sim_messages.h"
#include "simulation/sim_sheet.h"
#include "simulation/status_output.h"

namespace {

constexpr int kRunProgressTotal = 10;
// The interval thread's period that a stopped sheet keeps.
constexpr int32_t kStoppedPeriod = 1000;
constexpr int32_t kKp18ModuleType = 1;
// How long OnSimStop waits at a time, and input for the simulation lock.
constexpr std::chrono::milliseconds kStopSlice{100};
constexpr std::chrono::milliseconds kLockPoll{1};

// Follows the lines of the models that do not return when a stop holds the
// run.
const wchar_t kHeldLine[] =
    L"仿真线程停在没有返回的模型中：模型库保留到程序退出，此设计窗口在关闭前不能再编辑或仿真";

}  // namespace

CSimRunControl::CSimRunControl(ISimFrame& frame, IStatusOutput* status, IRemoteLink& link,
                               std::filesystem::path modelFolder)
    : frame_(frame),
      status_(status),
      link_(link),
      state_(link),
      models_(std::move(modelFolder), status) {}

// Runs before the members are destroyed, so the threads end while the state, models and decoder
// they use still exist.
CSimRunControl::~CSimRunControl() { OnSimStop(); }

bool CSimRunControl::CanStop() const {
  return !held_ && !stopping_ && state_.Get() != Stopped;
}

bool CSimRunControl::CanStart() const {
  const int32_t state = state_.Get();
  return !held_ && !stopping_ && (state == Stopped || state == Paused);
}

bool CSimRunControl::CanMultiStep() const { return false; }

bool CSimRunControl::CanPause() const {
  const int32_t state = state_.Get();
  return state == Running || state == SingleStep || state == MultiStep;
}

void CSimRunControl::OnSimStart(ISimSheet& sheet) {
  if (held_ || stopping_) return;
  const SimParameters parameters = sheet.GetSimParameters().Clamped();
  // Also done when a paused run resumes, whereas the run's own parameter copy stays as taken at
  // its start.
  link_.SetLinkPeriods(parameters.WriteRemoteInterval, parameters.ReadRemoteInterval);
  if (state_.Get() == Stopped) StartSimulation(sheet, Running);
  state_.Set(Running);
}

void CSimRunControl::OnSimStep(ISimSheet& sheet) {
  if (held_ || stopping_) return;
  const int32_t previous = state_.Get();
  // Set before the start, not after it: the step thread may finish its step and go to Paused
  // before StartSimulation returns, and setting SingleStep then would run a second step.
  state_.Set(SingleStep);
  if (previous == Stopped) StartSimulation(sheet, SingleStep);
}

void CSimRunControl::OnSimMultiStep(ISimSheet& sheet) {
  if (held_ || stopping_) return;
  if (state_.Get() == Stopped) StartSimulation(sheet, MultiStep);
  state_.Set(MultiStep);
}

void CSimRunControl::OnSimPause() { state_.Set(Paused); }

bool CSimRunControl::IsAModelNotReturning() {
  // With a limit of 3000 ms, a call begun 3.2 s ago is listed and one begun 2.9 s ago is not.
  const std::vector<CModelCallWatch::Call> calls =
      threads_.CallsBegunBefore(Clock::now() - stopTimeLimit_);
  ReportNotReturning(calls);
  return !calls.empty();
}

void CSimRunControl::ReportNotReturning(const std::vector<CModelCallWatch::Call>& calls) {
  for (const CModelCallWatch::Call& call : calls) {
    // One line and one fault per model and run, even when two threads are stuck in the same model.
    if (!notReturning_.insert(call.model->model).second) continue;
    faults_.fetch_add(1);
    if (status_ == nullptr) continue;
    const auto waited = std::chrono::floor<std::chrono::seconds>(Clock::now() - call.since);
    status_->AppendStatus(
        ModelHangsLine(call.model->reference, call.operation, static_cast<int32_t>(waited.count())));
  }
}

void CSimRunControl::SendInput(int32_t code, const POINT2D* raw, int32_t flags) {
  if (state_.Get() == Stopped || !run_) return;
  std::unique_lock lock(run_->sheet.SimLock(), std::defer_lock);
  // A step or interval call holds the lock; one that does not return would
  // hold it for ever.
  while (!lock.try_lock()) {
    if (IsAModelNotReturning()) return;
    std::this_thread::sleep_for(kLockPoll);
  }
  const auto report = [&](const RunModel& model, ModelOperation operation,
                          const std::wstring& fault) {
    if (!inputFaults_.insert({model.model, operation}).second) return;
    faults_.fetch_add(1);
    if (status_ != nullptr) status_->AppendStatus(ModelThrewLine(model.reference, operation, fault));
  };
  for (const RunModel& model : run_->models) {
    double point[2] = {0, 0};
    if (raw != nullptr) {
      ICOMPONENT* component = nullptr;
      if (std::optional<std::wstring> fault = CallModel([&] { component = model.model->GetComponent(); })) {
        report(model, ModelOperation::GetComponent, *fault);
      }
      // A raw point (120, 80) with the first point at (100, 50) gives (20, 30). Without a
      // component, or when GetComponent threw, the origin is (0, 0) and the model gets the world
      // point unchanged.
      const POINT2D first = component != nullptr ? component->GetFirstPoint() : POINT2D{0, 0};
      point[0] = raw->x - first.x;
      point[1] = raw->y - first.y;
    }
    if (std::optional<std::wstring> fault = CallModel([&] { model.model->OnInput(code, point, flags); })) {
      report(model, ModelOperation::OnInput, *fault);
    }
  }
}

void CSimRunControl::StartSimulation(ISimSheet& sheet, int32_t runState) {
  // For any other module type both lengths keep the 0 that ResetSimState leaves.
  if (link_.GetRemoteModuleType() == kKp18ModuleType) {
    sampleRecordLength_ = 4;
    controllerRecordLength_ = 5;
  }
  decoder_.SetRecordLengths(sampleRecordLength_, controllerRecordLength_);
  const SimParameters before = sheet.GetSimParameters().Clamped();
  link_.SetLinkTimeOuts(before.WriteRemoteTimeOut, before.ReadRemoteTimeOut);
  frame_.BeginRunProgress(kRunProgressTotal);
  frame_.Post(WM_SIM_PROGRESS, 1, 2);
  hostServices_->remoteItemsTaken = link_.IsModuleConnected();
  // Handed out before loading, so the services are in place when the models are set up.
  for (CDrawingObject* component : sheet.PlacedComponents()) component->SetHostServices(hostServices_.get());
  models_.LoadSimModels(sheet);
  // Read afresh after loading: the start packet and the run's clamped copy use what the sheet
  // holds now.
  const SimParameters parameters = sheet.GetSimParameters();
  const std::vector<CDrawingObject*> components = sheet.PlacedComponents();
  link_.QueueOutgoingPacket(
      BuildStartPacket(components, link_, parameters.SampleTimeValue, parameters.SampleTimeUnit));
  std::vector<RunModel> models;
  for (const LoadedModel& entry : models_.models()) models.push_back({entry.model, entry.reference});
  // Built in place with braces: the run holds an atomic, so it can be
  // neither moved in nor built from make_unique's parentheses by clang.
  run_.reset(new SimRun{sheet, frame_, link_, state_, std::move(models), parameters.Clamped(),
                        components, decoder_, *hostServices_, faults_});
  // Both sets hold bare pointers. A new model may get the address of an unloaded one, and an old
  // entry would then suppress its first report.
  inputFaults_.clear();
  notReturning_.clear();
  // The threads' first loop already sees the state the command sets, so
  // they do not begin with a rest of a stopped run.
  state_.Set(runState);
  threads_.Start(*run_);
}

void CSimRunControl::OnSimStop() {
  // After BeginStop the state is already Stopped, so stopping_ is what tells a stop under way from
  // one that has ended.
  if (held_ || (!stopping_ && state_.Get() == Stopped)) return;
  if (!stopping_) BeginStop();
  while (!ContinueStop(kStopSlice)) {
  }
}

void CSimRunControl::BeginStop() {
  // Comes before the quit messages: threads in a model pass or waiting for the simulation lock
  // look at this state to break off early.
  state_.Set(Stopped);
  frame_.Post(WM_SIM_STOPPED, 0, 0);
  link_.QueueOutgoingPacket(BuildStopPacket());
  frame_.Post(WM_SIM_PROGRESS, 0, 0);
  if (run_ == nullptr) {
    EndStop();
    return;
  }
  run_->sheet.SetSimPeriodInterval(kStoppedPeriod);
  threads_.PostQuit();
  stopping_ = true;
  stopDeadline_ = Clock::now() + stopTimeLimit_;
}

bool CSimRunControl::ContinueStop(std::chrono::milliseconds wait) {
  if (!stopping_) return true;
  // The wait is cut at the deadline, so that stuck calls are looked for as soon as it passes: with
  // 40 ms left, a wait of 100 ms lasts 40; later ones last the full 100.
  const Clock::time_point now = Clock::now();
  // Past the time limit, a thread that is in no model call is only slow.
  const Clock::time_point until = now < stopDeadline_ ? std::min(now + wait, stopDeadline_) : now + wait;
  // True also when the threads still running have been given up; givenUp_ then decides between
  // unloading everything and holding the run.
  if (threads_.WaitForEnd(until)) {
    threads_.Join();
    if (givenUp_.empty()) {
      FinishStop();
    } else {
      HoldRun();
    }
    return true;
  }
  // A call that has lasted the time limit does not return: its thread is
  // given up and no longer waited for. The others end soon.
  const std::vector<CModelCallWatch::Call> stuck = threads_.GiveUpStuck(Clock::now() - stopTimeLimit_);
  // Gathered over several rounds, as calls on different threads may reach the limit at different
  // times.
  givenUp_.insert(givenUp_.end(), stuck.begin(), stuck.end());
  return false;
}

void CSimRunControl::FinishStop() {
  // The models go first, while their components still have the services; run_ goes last, because
  // ReleaseComponents walks its component list.
  models_.UnloadSimModels();
  ReleaseComponents({});
  run_.reset();
  stopping_ = false;
  EndStop();
}

void CSimRunControl::HoldRun() {
  ReportNotReturning(givenUp_);
  if (status_ != nullptr) status_->AppendStatus(kHeldLine);
  std::set<const CDSIMMODEL*> hung;
  for (const CModelCallWatch::Call& call : givenUp_) hung.insert(call.model->model);
  givenUp_.clear();
  std::set<const CDrawingObject*> kept;
  // Finds the components of the hung models while the model list is still whole.
  for (const LoadedModel& entry : models_.models()) {
    if (hung.count(entry.model) != 0) kept.insert(entry.component);
  }
  models_.UnloadSimModels(hung);
  // The hung models' components keep the run's services.
  KeepForHungModels(hostServices_);
  ReleaseComponents(kept);
  run_.reset();
  stopping_ = false;
  held_ = true;
  EndStop();
}

void CSimRunControl::ReleaseComponents(const std::set<const CDrawingObject*>& kept) {
  for (CDrawingObject* component : run_->components) {
    if (kept.count(component) != 0) continue;
    component->ResetProData();
    component->ReleasePinTables();
    component->SetHostServices(nullptr);
  }
}

void CSimRunControl::EndStop() {
  frame_.InvalidateView();
  ResetSimState();
  frame_.Post(WM_SIM_COMPONENT_LIST, 0, 0);
}

void CSimRunControl::ResetSimState() {
  state_.Set(Stopped);
  // Also clears plain fields that belong to the step thread, so that thread must have ended or
  // been given up by now.
  state_.ClearSteps();
  sampleRecordLength_ = 0;
  controllerRecordLength_ = 0;
}
