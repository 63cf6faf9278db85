// The simulation of one design window: the five run commands (停止, 开始,
// 单步, 多步, 暂停), the run state they change, the start sequence that loads
// the models of the sheet and starts the worker threads, and the stop
// sequence that ends the threads and unloads the models. User-interface
// thread only.
//
// A run keeps the sheet it started on until it stops, whichever sheet
// becomes active meanwhile.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "simulation/host_services.h"
#include "simulation/remote_exchange.h"
#include "simulation/sim_model_list.h"
#include "simulation/sim_run_state.h"
#include "simulation/sim_worker_threads.h"

class IRemoteLink;
class ISimFrame;
class ISimSheet;
class IStatusOutput;

class CSimRunControl {
 public:
  // `status` may be null (no main frame). Models are loaded from
  // `modelFolder`.
  CSimRunControl(ISimFrame& frame, IStatusOutput* status, IRemoteLink& link,
                 std::filesystem::path modelFolder);
  // Runs the stop sequence when a run exists.
  ~CSimRunControl();
  CSimRunControl(const CSimRunControl&) = delete;
  CSimRunControl& operator=(const CSimRunControl&) = delete;

  // The player of the sounds the models ask for during the following runs;
  // null (the default): the sounds stay silent. It must outlive the runs.
  void SetSoundPlayer(ISoundPlayer* player) { hostServices_.soundPlayer = player; }

  // The commands, each on the active sheet.
  void OnSimStart(ISimSheet& sheet);
  void OnSimStep(ISimSheet& sheet);
  void OnSimMultiStep(ISimSheet& sheet);
  void OnSimPause();
  void OnSimStop();
  // Hands one input event to every loaded model, in load order, under the
  // run's SimLock: a mouse event with its world point `raw`, made relative
  // to each model's component (its first point), a key event (no point)
  // with (0, 0). Nothing while stopped; what a model answers or throws is
  // ignored.
  void SendInput(int32_t code, const POINT2D* raw, int32_t flags);

  // Whether each command is enabled in the present state.
  bool CanStop() const;
  bool CanStart() const;  // 开始 and 单步
  bool CanMultiStep() const;
  bool CanPause() const;

  int32_t GetRunState() const { return state_.Get(); }
  uint64_t GetExecutedSteps() const { return state_.ExecutedSteps(); }
  uint64_t GetDisplayPasses() const { return state_.DisplayPasses(); }
  // Whether the run's models have run out of work (CSimRunState::OutOfWork).
  bool IsOutOfWork() const { return state_.OutOfWork(); }
  const CSimModelList& models() const { return models_; }
  // The remote record lengths of the run (0 and 0 while stopped).
  uint32_t sampleRecordLength() const { return sampleRecordLength_; }
  uint32_t controllerRecordLength() const { return controllerRecordLength_; }

 private:
  // Loads the models and starts the threads of a run in `runState`.
  void StartSimulation(ISimSheet& sheet, int32_t runState);
  void ResetSimState();

  ISimFrame& frame_;
  IRemoteLink& link_;
  CSimRunState state_;
  CSimModelList models_;
  // What the components of a run use from it; handed to them at the start
  // of the run and taken back once their models are unloaded.
  HostServices hostServices_;
  CRemoteDecoder decoder_;
  uint32_t sampleRecordLength_ = 0;
  uint32_t controllerRecordLength_ = 0;
  // The sheet and shared data of the present run; null while stopped.
  std::unique_ptr<SimRun> run_;
  CSimWorkerThreads threads_;
};
