// What one worker thread of a run is doing in the models, so that neither a
// stop nor the user's input waits for ever on a model that does not return.
//
// The thread marks every model call with Begin and End. Another thread may
// give it up (GiveUp): a stop does when the thread stays inside one model
// call past the stop's time limit. A thread given up inside a call never
// goes on with its work: should the model return after all, End parks it,
// and a thread given up between calls parks at its next Begin, Checkpoint
// or end. A parked thread sleeps until the process ends and touches nothing
// of the run, which may be gone by then; it keeps its watch alive itself.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

#include "sdk/dsim_model.h"
#include "simulation/model_call.h"

// One model of a run, as the worker threads call it.
struct RunModel {
  CDSIMMODEL* model = nullptr;
  // Its component's reference designator, for the 状态 lines.
  std::wstring reference;
};

class CModelCallWatch {
 public:
  using Clock = std::chrono::steady_clock;

  struct Call {
    const RunModel* model;
    ModelOperation operation;
    Clock::time_point since;
  };

  // The watched thread, around each model call.
  void Begin(const RunModel& model, ModelOperation operation);
  void End();
  // The watched thread, between calls where it may have been given up
  // (after a wait for a lock).
  void Checkpoint();
  // The watched thread, as its last act.
  void MarkEnded();

  // Other threads.
  // Waits until `deadline` for the thread to end; true when it has.
  bool WaitEnded(Clock::time_point deadline);
  bool HasEnded();
  // The model call in progress, if any.
  std::optional<Call> CurrentCall();
  // Gives the thread up if it is inside a model call, answering that call.
  std::optional<Call> GiveUpCall();
  // Gives the thread up wherever it is; false when it had ended already.
  bool GiveUp();

 private:
  enum class Phase { Idle, InCall, GivenUp, Ended };

  [[noreturn]] static void Park();
  // Under `lock`: parks the thread when it was given up.
  void ParkIfGivenUp(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable ended_;
  Phase phase_ = Phase::Idle;
  Call call_{nullptr, ModelOperation::StepProcess, {}};
};
