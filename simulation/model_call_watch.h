// What one thread of a run is doing in the models, so that neither a stop
// nor the user's input waits for ever on a model that does not return.
//
// The thread marks every model call with Begin and End. Another thread may
// give it up while it is inside a call (GiveUpCall): a stop does when the
// call has lasted past the stop's time limit. A thread given up never goes
// on with its work: should the model return after all, End parks it. A
// parked thread sleeps until the process ends and touches nothing but its
// own stack, so what its run owned may go; it keeps its watch alive itself.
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

  // The watched thread, around each model call; `model` must outlast the
  // call.
  void Begin(const RunModel& model, ModelOperation operation);
  void End();
  // The watched thread, as its last act.
  void MarkEnded();

  // Other threads.
  // Waits until `deadline` for the thread to end or be given up; true when
  // it has.
  bool WaitEndedOrGivenUp(Clock::time_point deadline);
  bool IsGivenUp();
  // The model call in progress, if any.
  std::optional<Call> CurrentCall();
  // Gives the thread up if it is inside a model call that began before
  // `begunBefore`, answering that call.
  std::optional<Call> GiveUpCall(Clock::time_point begunBefore);

 private:
  enum class Phase { Idle, InCall, GivenUp, Ended };

  [[noreturn]] static void Park();

  std::mutex mutex_;
  std::condition_variable settled_;
  Phase phase_ = Phase::Idle;
  Call call_{nullptr, ModelOperation::StepProcess, {}};
};
