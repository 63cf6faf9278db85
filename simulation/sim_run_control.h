// The simulation of one design window: the five run commands (停止, 开始,
// 单步, 多步, 暂停), the run state they change, the start sequence that loads
// the models of the sheet and starts the worker threads, and the stop
// sequence that ends the threads and unloads the models. User-interface
// thread only.
//
// A run keeps the sheet it started on until it stops, whichever sheet
// becomes active meanwhile.
//
// No wait on a model is without a bound. A stop waits for the model calls
// under way until each has lasted its time limit (three seconds) or the
// limit has passed since the stop began; a model that is still in one then
// does not return: the 状态 tab names it, and the run is held. The threads
// inside such calls are given up (they park should the model return after
// all) and the others end, the models that do not return stay loaded until
// the process ends, the others are unloaded as at any stop, and the run
// control takes no further command.
// Whoever owns the sheet, the frame and the sound player must then keep
// them until the process ends too (KeepForHungModels): the model may still
// use its component.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <utility>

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
  using Clock = std::chrono::steady_clock;
  // How long a model call may last before it counts as one that does not
  // return. ThreadSanitizer runs a model many times slower, and a heavy
  // model's call then outlasts 3 s on a busy machine without hanging: its
  // builds allow five times as long, and still name a call that never
  // returns.
#if defined(__SANITIZE_THREAD__)
  static constexpr std::chrono::milliseconds kStopTimeLimit{15000};
#else
  static constexpr std::chrono::milliseconds kStopTimeLimit{3000};
#endif

  // `status` may be null (no main frame). Models are loaded from
  // `modelFolder`.
  CSimRunControl(ISimFrame& frame, IStatusOutput* status, IRemoteLink& link,
                 std::filesystem::path modelFolder);
  // Runs the stop sequence when a run exists (OnSimStop).
  ~CSimRunControl();
  CSimRunControl(const CSimRunControl&) = delete;
  CSimRunControl& operator=(const CSimRunControl&) = delete;

  // The player of the sounds the models ask for during the following runs;
  // null (the default): the sounds stay silent. It must outlive the runs.
  void SetSoundPlayer(ISoundPlayer* player) { hostServices_->soundPlayer = player; }
  // How long a stop waits for a model call under way, and how long a model
  // call may take before the user's input stops waiting for it.
  void SetStopTimeLimit(std::chrono::milliseconds limit) { stopTimeLimit_ = limit; }

  // Lets the step thread of the following runs run no further cycle once
  // `steps` cycles of the run have done work (a run for a number of steps
  // without a window). No limit unless set.
  void LimitSteps(uint64_t steps) { state_.LimitSteps(steps); }

  // The commands, each on the active sheet.
  void OnSimStart(ISimSheet& sheet);
  void OnSimStep(ISimSheet& sheet);
  void OnSimMultiStep(ISimSheet& sheet);
  void OnSimPause();
  // The whole stop sequence: returns once the run has stopped or is held.
  // Nothing while stopped or held; a stop under way is carried on.
  void OnSimStop();
  // The stop sequence in two parts, for a caller that must not wait:
  // BeginStop stops the run and tells its threads to quit; ContinueStop
  // waits up to `wait` for them and, once they have ended, unloads the
  // models and ends the sequence, or holds the run when the stop's time
  // limit has passed with a model call under way. ContinueStop answers
  // whether the sequence has ended (stopped or held).
  void BeginStop();
  bool ContinueStop(std::chrono::milliseconds wait);
  // Between BeginStop and the end of the sequence.
  bool IsStopping() const { return stopping_; }
  // A model did not return when the run stopped (above).
  bool IsHeld() const { return held_; }

  // Hands one input event to every loaded model, in load order, under the
  // run's SimLock: a mouse event with its world point `raw`, made relative
  // to each model's component (its first point), a key event (no point)
  // with (0, 0). Nothing while stopped; what a model answers is ignored and
  // what it throws is reported. While a model call on a worker thread has
  // lasted longer than the stop's time limit, the lock is not waited for:
  // the model is reported and the event dropped.
  void SendInput(int32_t code, const POINT2D* raw, int32_t flags);
  // Whether a worker thread has been inside one model call for longer than
  // the stop's time limit.
  bool IsAModelNotReturning();

  // Whether each command is enabled in the present state.
  bool CanStop() const;
  bool CanStart() const;  // 开始 and 单步
  bool CanMultiStep() const;
  bool CanPause() const;

  int32_t GetRunState() const { return state_.Get(); }
  uint64_t GetExecutedSteps() const { return state_.ExecutedSteps(); }
  uint64_t GetDisplayPasses() const { return state_.DisplayPasses(); }
  // Whether the display and interval threads have each begun a pass over
  // the models since the run started (CSimRunState).
  bool HaveTheThreadsBegunTheirPasses() const { return state_.HaveTheThreadsBegunTheirPasses(); }
  // Has the display thread refresh the frames now rather than after the
  // rest of its refresh interval.
  void RefreshFramesNow() { threads_.WakeDisplay(); }
  // Whether the run's models have run out of work (CSimRunState::OutOfWork).
  bool IsOutOfWork() const { return state_.OutOfWork(); }
  const CSimModelList& models() const { return models_; }
  // The model calls the commands make on the caller's thread: loading,
  // setting up and unloading the models (CSimModelList::Calls).
  CModelCallWatch& CommandCalls() { return models_.Calls(); }
  // The remote record lengths of the run (0 and 0 while stopped).
  uint32_t sampleRecordLength() const { return sampleRecordLength_; }
  uint32_t controllerRecordLength() const { return controllerRecordLength_; }
  // The model faults reported on the 状态 tab so far: libraries that could
  // not be used, exceptions that left a model, models that did not return.
  uint32_t ModelFaultCount() const { return models_.FaultCount() + faults_.load(); }

 private:
  // Loads the models and starts the threads of a run in `runState`.
  void StartSimulation(ISimSheet& sheet, int32_t runState);
  // The rest of the stop sequence once the threads have ended.
  void FinishStop();
  // The rest of the stop sequence when the threads given up do not return.
  void HoldRun();
  // Gives the components of the run, but those in `kept`, their pre-set
  // data back and takes the run's pin tables and services from them.
  void ReleaseComponents(const std::set<const CDrawingObject*>& kept);
  // The end of every stop sequence.
  void EndStop();
  // Reports each model of `calls` that has not been reported as not
  // returning yet.
  void ReportNotReturning(const std::vector<CModelCallWatch::Call>& calls);
  void ResetSimState();

  ISimFrame& frame_;
  IStatusOutput* status_;
  IRemoteLink& link_;
  CSimRunState state_;
  CSimModelList models_;
  // What the components of a run use from it; handed to them at the start
  // of the run and taken back once their models are unloaded.
  std::shared_ptr<HostServices> hostServices_ = std::make_shared<HostServices>();
  CRemoteDecoder decoder_;
  uint32_t sampleRecordLength_ = 0;
  uint32_t controllerRecordLength_ = 0;
  // The sheet and shared data of the present run; null while stopped.
  std::unique_ptr<SimRun> run_;
  CSimWorkerThreads threads_;
  std::chrono::milliseconds stopTimeLimit_ = kStopTimeLimit;
  bool stopping_ = false;
  Clock::time_point stopDeadline_;
  bool held_ = false;
  // The model calls of the threads the stop under way gave up.
  std::vector<CModelCallWatch::Call> givenUp_;
  // The faults the threads and the input reported.
  std::atomic<uint32_t> faults_{0};
  // The run's models reported so far as throwing in an operation the input
  // calls, and as not returning.
  std::set<std::pair<const CDSIMMODEL*, ModelOperation>> inputFaults_;
  std::set<const CDSIMMODEL*> notReturning_;
};
