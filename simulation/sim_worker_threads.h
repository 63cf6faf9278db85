// The six worker threads of a run: step, display, interval, status, remote
// decode and remote encode. Each has its own message queue; at the top of
// every loop it drains the queue (the quit message ends it after its quit
// action), reads the run state once, works and rests for its period. A rest
// ends early when a message comes, a pass over the models ends at the call
// in progress once the run is stopped, and so does a wait for the
// simulation lock, so a stop waits for none of them.
//
// The threads keep the sheet, the models and the parameters they were
// started with. Every model call goes through the thread's CModelCallWatch,
// and whatever a model throws ends only that thread's pass: the first
// exception of each model on each thread is reported on the 状态 tab.
//
// Ending them: PostQuit posts the quit message to each in start order;
// WaitForEnd waits, up to a deadline, until all have ended; then Join joins
// them and runs the quit actions of the step thread (emptying the
// components' queues) and of the display thread (dropping the complete
// frames), when no other thread can touch what they empty. A thread that is
// inside a model call that does not return cannot end: GiveUpStuck gives up
// the threads inside a model call, which are then no longer waited for and
// which Join leaves to themselves (CModelCallWatch). Every other thread ends
// and is joined, so nothing of the run is used once Join has returned.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "platform/message_queue.h"
#include "simulation/model_call_watch.h"
#include "simulation/remote_exchange.h"
#include "simulation/sim_parameters.h"

class CDrawingObject;
class CSimRunState;
struct HostServices;
class IRemoteLink;
class ISimFrame;
class ISimSheet;

// What the threads of one run share.
struct SimRun {
  ISimSheet& sheet;
  ISimFrame& frame;
  IRemoteLink& link;
  CSimRunState& state;
  // The run's models in load order.
  std::vector<RunModel> models;
  // The sheet's parameters when the run started, kept within their ranges.
  SimParameters parameters;
  // The sheet's placed components when the run started.
  std::vector<CDrawingObject*> components;
  CRemoteDecoder& decoder;
  // What the components use from the run; the step thread reads how many
  // pre-set records they gave the models.
  const HostServices& services;
  // Counts the model faults the threads report.
  std::atomic<uint32_t>& faults;
  // Set by the encode thread, under SimLock, from the collection of the
  // components' items until its reports are in the send queue.
  std::atomic<bool> encoding{false};
};

class CSimWorkerThreads {
 public:
  static constexpr size_t kThreadCount = 6;
  using Clock = CModelCallWatch::Clock;

  CSimWorkerThreads() = default;
  // Ends the threads as PostQuit, WaitForEnd without a deadline and Join.
  ~CSimWorkerThreads();
  CSimWorkerThreads(const CSimWorkerThreads&) = delete;
  CSimWorkerThreads& operator=(const CSimWorkerThreads&) = delete;

  // Starts the six threads in order; `run` must outlive Join.
  void Start(SimRun& run);
  bool IsRunning() const { return run_ != nullptr; }

  // Posts the quit message to each thread in start order.
  void PostQuit();
  // Ends the display thread's rest: it refreshes the models' frames at once.
  void WakeDisplay();
  // Waits until every thread has ended or been given up, or `deadline` has
  // passed; true when none is left to wait for.
  bool WaitForEnd(Clock::time_point deadline);
  // Once WaitForEnd is true: joins the threads that ended, lets those given
  // up go, and runs the quit actions when none was given up.
  void Join();

  // The model calls in progress that began before `since`.
  std::vector<CModelCallWatch::Call> CallsBegunBefore(Clock::time_point since);
  // Gives up every thread that is inside a model call that began before
  // `begunBefore` and answers the calls they were in.
  std::vector<CModelCallWatch::Call> GiveUpStuck(Clock::time_point begunBefore);

 private:
  // What a thread owns together with its starter; the thread keeps it alive
  // while it lasts, so a thread that was given up outlives the run safely.
  struct Worker {
    platform::MessageQueue queue;
    CModelCallWatch watch;
  };

  std::array<std::shared_ptr<Worker>, kThreadCount> workers_;
  std::array<std::thread, kThreadCount> threads_;
  // The run the threads work on; null while none runs.
  SimRun* run_ = nullptr;
};
