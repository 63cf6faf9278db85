#include "simulation/sim_run_control.h"

#include <exception>
#include <mutex>

#include "schematic/drawing_object.h"
#include "simulation/remote_link.h"
#include "simulation/sim_frame.h"
#include "simulation/sim_messages.h"
#include "simulation/sim_sheet.h"

namespace {

constexpr int kRunProgressTotal = 10;
// The interval thread's period that a stopped sheet keeps.
constexpr int32_t kStoppedPeriod = 1000;
constexpr int32_t kKp18ModuleType = 1;

}  // namespace

CSimRunControl::CSimRunControl(ISimFrame& frame, IStatusOutput* status, IRemoteLink& link,
                               std::filesystem::path modelFolder)
    : frame_(frame), link_(link), state_(link), models_(std::move(modelFolder), status) {}

CSimRunControl::~CSimRunControl() {
  if (state_.Get() != Stopped) OnSimStop();
}

bool CSimRunControl::CanStop() const { return state_.Get() != Stopped; }

bool CSimRunControl::CanStart() const {
  const int32_t state = state_.Get();
  return state == Stopped || state == Paused;
}

bool CSimRunControl::CanMultiStep() const { return false; }

bool CSimRunControl::CanPause() const {
  const int32_t state = state_.Get();
  return state == Running || state == SingleStep || state == MultiStep;
}

void CSimRunControl::OnSimStart(ISimSheet& sheet) {
  const SimParameters parameters = sheet.GetSimParameters().Clamped();
  link_.SetLinkPeriods(parameters.WriteRemoteInterval, parameters.ReadRemoteInterval);
  if (state_.Get() == Stopped) StartSimulation(sheet, Running);
  state_.Set(Running);
}

void CSimRunControl::OnSimStep(ISimSheet& sheet) {
  const int32_t previous = state_.Get();
  state_.Set(SingleStep);
  if (previous == Stopped) StartSimulation(sheet, SingleStep);
}

void CSimRunControl::OnSimMultiStep(ISimSheet& sheet) {
  if (state_.Get() == Stopped) StartSimulation(sheet, MultiStep);
  state_.Set(MultiStep);
}

void CSimRunControl::OnSimPause() { state_.Set(Paused); }

void CSimRunControl::SendInput(int32_t code, const POINT2D* raw, int32_t flags) {
  if (state_.Get() == Stopped || !run_) return;
  std::lock_guard lock(run_->sheet.SimLock());
  for (const LoadedModel& entry : models_.models()) {
    double point[2] = {0, 0};
    if (raw != nullptr) {
      ICOMPONENT* component = entry.model->GetComponent();
      const POINT2D first = component != nullptr ? component->GetFirstPoint() : POINT2D{0, 0};
      point[0] = raw->x - first.x;
      point[1] = raw->y - first.y;
    }
    try {
      entry.model->OnInput(code, point, flags);
    } catch (const std::exception&) {
    }
  }
}

void CSimRunControl::StartSimulation(ISimSheet& sheet, int32_t runState) {
  if (link_.GetRemoteModuleType() == kKp18ModuleType) {
    sampleRecordLength_ = 4;
    controllerRecordLength_ = 5;
  }
  decoder_.SetRecordLengths(sampleRecordLength_, controllerRecordLength_);
  const SimParameters before = sheet.GetSimParameters().Clamped();
  link_.SetLinkTimeOuts(before.WriteRemoteTimeOut, before.ReadRemoteTimeOut);
  frame_.BeginRunProgress(kRunProgressTotal);
  frame_.Post(WM_SIM_PROGRESS, 1, 2);
  hostServices_.remoteItemsTaken = link_.IsModuleConnected();
  for (CDrawingObject* component : sheet.PlacedComponents()) component->SetHostServices(&hostServices_);
  models_.LoadSimModels(sheet);
  const SimParameters parameters = sheet.GetSimParameters();
  const std::vector<CDrawingObject*> components = sheet.PlacedComponents();
  link_.QueueOutgoingPacket(
      BuildStartPacket(components, link_, parameters.SampleTimeValue, parameters.SampleTimeUnit));
  run_ = std::make_unique<SimRun>(SimRun{sheet, frame_, link_, state_, models_.models(),
                                         parameters.Clamped(), components, decoder_,
                                         hostServices_});
  // The threads' first loop already sees the state the command sets, so
  // they do not begin with a rest of a stopped run.
  state_.Set(runState);
  threads_.Start(*run_);
}

void CSimRunControl::OnSimStop() {
  state_.Set(Stopped);
  frame_.Post(WM_SIM_STOPPED, 0, 0);
  link_.QueueOutgoingPacket(BuildStopPacket());
  frame_.Post(WM_SIM_PROGRESS, 0, 0);
  if (run_ != nullptr) {
    run_->sheet.SetSimPeriodInterval(kStoppedPeriod);
    threads_.Quit();
    models_.UnloadSimModels();
    for (CDrawingObject* component : run_->components) {
      component->ResetProData();
      component->ReleasePinTables();
      component->SetHostServices(nullptr);
    }
    run_.reset();
  }
  frame_.InvalidateView();
  ResetSimState();
  frame_.Post(WM_SIM_COMPONENT_LIST, 0, 0);
}

void CSimRunControl::ResetSimState() {
  state_.Set(Stopped);
  state_.ClearSteps();
  sampleRecordLength_ = 0;
  controllerRecordLength_ = 0;
}
