#include "simulation/sim_worker_threads.h"

#include <chrono>
#include <exception>
#include <list>
#include <mutex>
#include <set>
#include <thread>

#include "schematic/drawing_object.h"
#include "simulation/host_services.h"
#include "simulation/remote_link.h"
#include "simulation/sim_frame.h"
#include "simulation/sim_messages.h"
#include "simulation/sim_run_state.h"
#include "simulation/sim_sheet.h"

namespace {

// The rest of the remote threads while the run is stopped, and of the status
// thread.
constexpr int32_t kStoppedRemoteRest = 100;
constexpr int32_t kStatusPeriod = 500;
// How long a thread waits for the simulation lock at a time before it looks
// whether the run has stopped.
constexpr std::chrono::milliseconds kLockSlice{20};
// How often a single step looks whether the module has answered.
constexpr std::chrono::milliseconds kAnswerPoll{1};

// Takes the simulation lock for work on the models. A model call that does
// not return holds the lock for good, so the wait ends when the run stops:
// false then, without the lock. The slices are timed by the system clock,
// whose timed wait ThreadSanitizer follows; a change of the clock only
// lengthens or shortens a slice.
bool LockWhileRunning(std::unique_lock<std::recursive_timed_mutex>& lock, const CSimRunState& state) {
  while (!lock.try_lock_until(std::chrono::system_clock::now() + kLockSlice)) {
    if (state.Get() == Stopped) return false;
  }
  return true;
}

// The display thread's place in the start order, and the message that wakes
// a thread without asking anything of it.
constexpr size_t kDisplayThread = 1;
constexpr uint32_t kWakeMessage = 0;

// Takes every queued message; true when one of them was the quit message.
bool DrainQueue(platform::MessageQueue& queue) {
  bool quit = false;
  while (std::optional<platform::ThreadMessage> message = queue.TryGet()) {
    if (message->message == WM_SIMTHREAD_QUIT) quit = true;
  }
  return quit;
}

// Rests `milliseconds` or until a message comes; true when it was the quit
// message.
bool Rest(platform::MessageQueue& queue, int32_t milliseconds) {
  std::optional<platform::ThreadMessage> message = queue.Get(std::chrono::milliseconds(milliseconds));
  return message && message->message == WM_SIMTHREAD_QUIT;
}

// One thread's calls of one model operation on every model of the run. A
// pass ends at the first model that throws; the first exception of each
// model is reported on the 状态 tab.
class ModelPass {
 public:
  ModelPass(SimRun& run, CModelCallWatch& watch, ModelOperation operation)
      : run_(run), watch_(watch), operation_(operation) {}

  // Calls `call` with every model in list order and hands each result to
  // `take`, unless the run is stopped meanwhile: then the models after the
  // call in progress are left out, so that a stop waits for one model call
  // rather than a whole pass. Answers whether every model was called and
  // returned.
  template <typename Call, typename Take>
  bool CallModels(Call call, Take take) {
    for (const RunModel& model : run_.models) {
      if (run_.state.Get() == Stopped) return false;
      // Read before Begin: once the call is given up, the run may go.
      CDSIMMODEL& target = *model.model;
      INT result = 0;
      watch_.Begin(model, operation_);
      std::optional<std::wstring> fault = CallModel([&] { result = call(target); });
      watch_.End();
      if (fault) {
        Report(model, *fault);
        return false;
      }
      take(result);
    }
    return true;
  }

 private:
  void Report(const RunModel& model, const std::wstring& fault) {
    if (!reported_.insert(&model).second) return;
    run_.faults.fetch_add(1);
    run_.frame.PostStatus(ModelThrewLine(model.reference, operation_, fault));
  }

  SimRun& run_;
  CModelCallWatch& watch_;
  ModelOperation operation_;
  std::set<const RunModel*> reported_;
};

// Whether the module has answered everything the run sent it and the
// answers are in the components' snapshot queues: no item is waiting in a
// component or in the encode thread's hands (looked at under SimLock), no
// report is waiting to be sent or acknowledged or in the receive queue,
// and the decode thread holds no report it has not finished.
bool HasModuleAnswered(SimRun& run) {
  {
    std::unique_lock lock(run.sheet.SimLock(), std::defer_lock);
    if (!LockWhileRunning(lock, run.state)) return false;
    if (run.encoding.load()) return false;
    for (CDrawingObject* component : run.components) {
      if (IsSimulatedComponent(*component) && !component->Host().outgoingPackets.empty()) return false;
    }
  }
  return run.link.IsExchangeIdle() && !run.decoder.HoldsReport();
}

// Before a single step with a module: waits until the module has answered
// what the steps before sent, so that the step takes the same input
// however soon it follows them. The wait ends early when the state
// changes, and after the link's write and read time-outs, within which an
// acknowledgement not come is given up.
void WaitForModuleAnswers(SimRun& run) {
  const auto limit = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(run.parameters.WriteRemoteTimeOut +
                                               run.parameters.ReadRemoteTimeOut);
  while (run.state.Get() == SingleStep && !HasModuleAnswered(run) &&
         std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(kAnswerPoll);
  }
}

// The loop every thread runs: `work` answers how long to rest afterwards
// (0: loop at once).
template <typename Work>
void RunLoop(platform::MessageQueue& queue, Work work) {
  for (;;) {
    if (DrainQueue(queue)) return;
    const int32_t rest = work();
    if (rest > 0 && Rest(queue, rest)) return;
  }
}

void SimStepThread(SimRun& run, platform::MessageQueue& queue, CModelCallWatch& watch) {
  const SimParameters& p = run.parameters;
  ModelPass pass(run, watch, ModelOperation::StepProcess);
  int32_t burst = 0;
  bool firstSingleStep = true;
  const bool connected = run.link.IsModuleConnected();
  RunLoop(queue, [&]() -> int32_t {
    const int32_t state = run.state.Get();
    if (state == Stopped || state == Paused || !run.state.HasStepsLeft()) {
      burst = 0;
      return p.SimTimeAfterExec;
    }
    // A model that answered non-zero reported work; one that took a pre-set
    // record did work too, though some answer 0 after a record. Both count
    // the step, while only the answers set the pace.
    bool reported = false;
    bool tookRecord = false;
    bool wholeCycle = false;
    const uint64_t passes = run.state.IntervalPasses();
    try {
      if (state == SingleStep && connected) WaitForModuleAnswers(run);
      ApplyInputSnapshots(run.components, run.sheet.InputLock());
      std::unique_lock lock(run.sheet.SimLock(), std::defer_lock);
      if (!LockWhileRunning(lock, run.state)) return p.SimTimeAfterExec;
      const uint64_t taken = run.services.recordsTaken.load();
      wholeCycle = pass.CallModels([&](CDSIMMODEL& model) { return model.StepProcess(0, state); },
                                   [&](INT worked) { reported |= worked != 0; });
      tookRecord = run.services.recordsTaken.load() != taken;
    } catch (const std::exception&) {
      return p.SimTimeAfterExec;
    }
    if (run.state.Get() == Stopped) return p.SimTimeAfterExec;
    // A cycle that a model threw in ends there, with what the models called
    // before did: it is a step when they did work, and a single step ends
    // paused all the same.
    run.state.EndCycle(reported || tookRecord, wholeCycle, passes);
    if (reported && wholeCycle) {
      burst = burst >= p.SimExecCountPerTime - 1 ? 0 : burst + 1;
    } else {
      burst = 0;
    }
    if (state == SingleStep) {
      burst = 0;
      if (firstSingleStep) {
        run.frame.Post(WM_SIM_REGISTER_PANE, 0, 2);
        run.frame.Post(WM_SIM_MEMORY_PANE, 0, 2);
        run.frame.Post(WM_SIM_INSTRUCTION_PANE, 0, 2);
        firstSingleStep = false;
      } else {
        run.frame.Post(WM_SIM_REGISTER_PANE, 0, 1);
        run.frame.Post(WM_SIM_MEMORY_PANE, 0, 1);
      }
      run.frame.Post(WM_SIM_PRESET_TREE, 0, 2);
      run.frame.Post(WM_SIM_OUTPUT_LOG, 0, 3);
      run.state.Replace(SingleStep, Paused);
    } else if (p.AllowShowRunInfo != 0) {
      run.frame.Post(WM_SIM_OUTPUT_LOG, 0, 2);
    }
    return burst == 0 ? p.SimTimeAfterExec : 0;
  });
}

void SimDisplayThread(SimRun& run, platform::MessageQueue& queue, CModelCallWatch& watch) {
  ModelPass pass(run, watch, ModelOperation::Refresh);
  RunLoop(queue, [&]() -> int32_t {
    if (run.state.Get() != Stopped) {
      run.state.BeginDisplayPass();
      const bool wholePass = pass.CallModels([](CDSIMMODEL& model) { return model.Refresh(0); },
                                             [&](BOOL repaint) {
                                               if (repaint != 0) run.frame.InvalidateView();
                                             });
      if (wholePass) run.state.CountDisplayPass();
    }
    return run.parameters.SimRefreshInterval;
  });
}

void SimIntervalThread(SimRun& run, platform::MessageQueue& queue, CModelCallWatch& watch) {
  ModelPass pass(run, watch, ModelOperation::IntervalProcess);
  RunLoop(queue, [&]() -> int32_t {
    const int32_t state = run.state.Get();
    if (state == Stopped) return run.parameters.SimPeriodInterval;
    bool repaint = false;
    {
      std::unique_lock lock(run.sheet.SimLock(), std::defer_lock);
      if (!LockWhileRunning(lock, run.state)) return run.parameters.SimPeriodInterval;
      run.state.BeginIntervalPass();
      const bool wholePass =
          pass.CallModels([&](CDSIMMODEL& model) { return model.IntervalProcess(state); },
                          [&](BOOL changed) { repaint |= changed != 0; });
      if (wholePass) run.state.EndIntervalPass();
    }
    if (repaint) run.frame.InvalidateView();
    return run.parameters.SimPeriodInterval;
  });
}

void SimStatusThread(SimRun& run, platform::MessageQueue& queue, CModelCallWatch&) {
  RunLoop(queue, [&]() -> int32_t {
    if (run.state.Get() != Stopped) run.frame.Post(WM_SIM_PROGRESS, 1, 2);
    return kStatusPeriod;
  });
}

void RemoteDecodeThread(SimRun& run, platform::MessageQueue& queue, CModelCallWatch&) {
  run.decoder.Reset();
  const bool connected = run.link.IsModuleConnected();
  RunLoop(queue, [&]() -> int32_t {
    if (run.state.Get() == Stopped) return kStoppedRemoteRest;
    if (connected) {
      try {
        run.decoder.DecodeRemoteInput(run.link, run.parameters.DecodeRemoteCount,
                                      [&](const std::vector<uint8_t>& record) {
                                        DeliverRemoteRecord(run.components, run.sheet.InputLock(),
                                                            run.link, record, run.state.Get());
                                      });
      } catch (const std::exception&) {
        return 0;
      }
    }
    return run.parameters.DecodeRemoteInterval;
  });
}

void RemoteEncodeThread(SimRun& run, platform::MessageQueue& queue, CModelCallWatch&) {
  const bool connected = run.link.IsModuleConnected();
  RunLoop(queue, [&]() -> int32_t {
    if (run.state.Get() == Stopped) return kStoppedRemoteRest;
    if (connected) {
      try {
        for (int32_t round = 0; round < run.parameters.EncodeRemoteCount; ++round) {
          std::list<REMOTEPACKET> reports;
          // Held already, the lock is taken again at once by the collection.
          std::unique_lock lock(run.sheet.SimLock(), std::defer_lock);
          if (!LockWhileRunning(lock, run.state)) break;
          run.encoding.store(true);
          CollectRemotePackets(run.components, run.sheet.SimLock(), reports);
          lock.unlock();
          for (REMOTEPACKET& report : reports) run.link.QueueOutgoingPacket(std::move(report));
          run.encoding.store(false);
        }
      } catch (const std::exception&) {
        run.encoding.store(false);
      }
    }
    return run.parameters.EncodeRemoteInterval;
  });
}

}  // namespace

CSimWorkerThreads::~CSimWorkerThreads() {
  if (run_ == nullptr) return;
  PostQuit();
  WaitForEnd(Clock::time_point::max());
  Join();
}

void CSimWorkerThreads::Start(SimRun& run) {
  using Procedure = void (*)(SimRun&, platform::MessageQueue&, CModelCallWatch&);
  static constexpr Procedure kProcedures[kThreadCount] = {
      SimStepThread,     SimDisplayThread,   SimIntervalThread,
      SimStatusThread,   RemoteDecodeThread, RemoteEncodeThread};
  for (size_t i = 0; i < kThreadCount; ++i) {
    workers_[i] = std::make_shared<Worker>();
    threads_[i] = std::thread([procedure = kProcedures[i], &run, worker = workers_[i]] {
      procedure(run, worker->queue, worker->watch);
      worker->watch.MarkEnded();
    });
  }
  run_ = &run;
}

void CSimWorkerThreads::WakeDisplay() {
  // Any message but the quit message only ends the thread's rest.
  if (run_ != nullptr) workers_[kDisplayThread]->queue.Post(kWakeMessage, 0, 0);
}

void CSimWorkerThreads::PostQuit() {
  if (run_ == nullptr) return;
  for (const std::shared_ptr<Worker>& worker : workers_) worker->queue.Post(WM_SIMTHREAD_QUIT, 0, 0);
}

bool CSimWorkerThreads::WaitForEnd(Clock::time_point deadline) {
  if (run_ == nullptr) return true;
  for (const std::shared_ptr<Worker>& worker : workers_) {
    if (!worker->watch.WaitEndedOrGivenUp(deadline)) return false;
  }
  return true;
}

void CSimWorkerThreads::Join() {
  if (run_ == nullptr) return;
  bool givenUp = false;
  for (size_t i = 0; i < kThreadCount; ++i) {
    if (workers_[i]->watch.IsGivenUp()) {
      givenUp = true;
      threads_[i].detach();
    } else {
      threads_[i].join();
    }
  }
  // The quit actions of the step and display threads, run once no thread is
  // left that could fill the queues and display lists again. A thread given
  // up may still hold the simulation lock or be drawing: then they do not
  // run.
  if (!givenUp) {
    ClearSimQueues(run_->components, run_->sheet.InputLock(), run_->sheet.SimLock());
    run_->sheet.DiscardCompleteFrames();
  }
  workers_ = {};
  run_ = nullptr;
}

std::vector<CModelCallWatch::Call> CSimWorkerThreads::CallsBegunBefore(Clock::time_point since) {
  std::vector<CModelCallWatch::Call> calls;
  if (run_ == nullptr) return calls;
  for (const std::shared_ptr<Worker>& worker : workers_) {
    const std::optional<CModelCallWatch::Call> call = worker->watch.CurrentCall();
    if (call && call->since < since) calls.push_back(*call);
  }
  return calls;
}

std::vector<CModelCallWatch::Call> CSimWorkerThreads::GiveUpStuck(Clock::time_point begunBefore) {
  std::vector<CModelCallWatch::Call> stuck;
  if (run_ == nullptr) return stuck;
  for (const std::shared_ptr<Worker>& worker : workers_) {
    if (std::optional<CModelCallWatch::Call> call = worker->watch.GiveUpCall(begunBefore)) {
      stuck.push_back(*call);
    }
  }
  return stuck;
}
