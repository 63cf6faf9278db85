#include "simulation/sim_worker_threads.h"

#include <chrono>
#include <exception>
#include <mutex>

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

// Calls `call` with every model in list order, unless the run is stopped
// meanwhile: then the models after the call in progress are left out, so
// that a stop waits for one model call rather than a whole pass. Answers
// whether every model was called.
template <typename Call>
bool CallModels(const SimRun& run, Call call) {
  for (const LoadedModel& entry : run.models) {
    if (run.state.Get() == Stopped) return false;
    call(*entry.model);
  }
  return true;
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

void SimStepThread(SimRun& run, platform::MessageQueue& queue) {
  const SimParameters& p = run.parameters;
  int32_t burst = 0;
  bool firstSingleStep = true;
  RunLoop(queue, [&]() -> int32_t {
    const int32_t state = run.state.Get();
    if (state == Stopped || state == Paused) {
      burst = 0;
      return p.SimTimeAfterExec;
    }
    // A model that answered non-zero reported work; one that took a pre-set
    // record did work too, though some answer 0 after a record. Both count
    // the step, while only the answers set the pace.
    bool reported = false;
    bool tookRecord = false;
    const uint64_t passes = run.state.IntervalPasses();
    try {
      ApplyInputSnapshots(run.components, run.sheet.InputLock());
      std::lock_guard lock(run.sheet.SimLock());
      const uint64_t taken = run.services.recordsTaken.load();
      const bool wholeCycle = CallModels(run, [&](CDSIMMODEL& model) {
        if (model.StepProcess(0, state) != 0) reported = true;
      });
      if (!wholeCycle) return p.SimTimeAfterExec;
      tookRecord = run.services.recordsTaken.load() != taken;
    } catch (const std::exception&) {
      return p.SimTimeAfterExec;
    }
    run.state.EndCycle(reported || tookRecord, passes);
    if (reported) {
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

void SimDisplayThread(SimRun& run, platform::MessageQueue& queue) {
  RunLoop(queue, [&]() -> int32_t {
    if (run.state.Get() != Stopped) {
      try {
        const bool wholePass = CallModels(run, [&](CDSIMMODEL& model) {
          if (model.Refresh(0) != 0) run.frame.InvalidateView();
        });
        if (wholePass) run.state.CountDisplayPass();
      } catch (const std::exception&) {
      }
    }
    return run.parameters.SimRefreshInterval;
  });
}

void SimIntervalThread(SimRun& run, platform::MessageQueue& queue) {
  RunLoop(queue, [&]() -> int32_t {
    const int32_t state = run.state.Get();
    if (state == Stopped) return run.parameters.SimPeriodInterval;
    bool repaint = false;
    try {
      std::lock_guard lock(run.sheet.SimLock());
      const bool wholePass = CallModels(run, [&](CDSIMMODEL& model) {
        if (model.IntervalProcess(state) != 0) repaint = true;
      });
      if (wholePass) run.state.EndIntervalPass();
    } catch (const std::exception&) {
    }
    if (repaint) run.frame.InvalidateView();
    return run.parameters.SimPeriodInterval;
  });
}

void SimStatusThread(SimRun& run, platform::MessageQueue& queue) {
  RunLoop(queue, [&]() -> int32_t {
    if (run.state.Get() != Stopped) run.frame.Post(WM_SIM_PROGRESS, 1, 2);
    return kStatusPeriod;
  });
}

void RemoteDecodeThread(SimRun& run, platform::MessageQueue& queue) {
  run.decoder.Reset();
  const bool connected = run.link.IsModuleConnected();
  RunLoop(queue, [&]() -> int32_t {
    if (run.state.Get() == Stopped) return kStoppedRemoteRest;
    if (connected) {
      try {
        run.decoder.DecodeRemoteInput(run.link, run.parameters.DecodeRemoteCount,
                                      [&](const std::vector<uint8_t>& record) {
                                        DeliverRemoteRecord(run.components, run.sheet.InputLock(),
                                                            run.link, record);
                                      });
      } catch (const std::exception&) {
        return 0;
      }
    }
    return run.parameters.DecodeRemoteInterval;
  });
}

void RemoteEncodeThread(SimRun& run, platform::MessageQueue& queue) {
  const bool connected = run.link.IsModuleConnected();
  RunLoop(queue, [&]() -> int32_t {
    if (run.state.Get() == Stopped) return kStoppedRemoteRest;
    if (connected) {
      try {
        for (int32_t round = 0; round < run.parameters.EncodeRemoteCount; ++round) {
          std::list<REMOTEPACKET> reports;
          CollectRemotePackets(run.components, run.sheet.SimLock(), reports);
          for (REMOTEPACKET& report : reports) run.link.QueueOutgoingPacket(std::move(report));
        }
      } catch (const std::exception&) {
      }
    }
    return run.parameters.EncodeRemoteInterval;
  });
}

}  // namespace

CSimWorkerThreads::~CSimWorkerThreads() { Quit(); }

void CSimWorkerThreads::Start(SimRun& run) {
  using Procedure = void (*)(SimRun&, platform::MessageQueue&);
  static constexpr Procedure kProcedures[kThreadCount] = {
      SimStepThread,     SimDisplayThread,   SimIntervalThread,
      SimStatusThread,   RemoteDecodeThread, RemoteEncodeThread};
  for (size_t i = 0; i < kThreadCount; ++i) {
    threads_[i] = std::thread(kProcedures[i], std::ref(run), std::ref(queues_[i]));
  }
  run_ = &run;
}

void CSimWorkerThreads::Quit() {
  if (run_ == nullptr) return;
  for (platform::MessageQueue& queue : queues_) queue.Post(WM_SIMTHREAD_QUIT, 0, 0);
  for (std::thread& thread : threads_) thread.join();
  // The quit actions of the step and display threads, run once no thread is
  // left that could fill the queues and display lists again.
  ClearSimQueues(run_->components, run_->sheet.InputLock(), run_->sheet.SimLock());
  run_->sheet.DiscardCompleteFrames();
  run_ = nullptr;
}
