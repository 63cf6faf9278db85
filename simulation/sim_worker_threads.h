// The six worker threads of a run: step, display, interval, status, remote
// decode and remote encode. Each has its own message queue; at the top of
// every loop it drains the queue (the quit message ends it after its quit
// action), reads the run state once, works and rests for its period. A rest
// ends early when a message comes, and a pass over the models ends at the
// call in progress once the run is stopped, so a stop waits for neither.
//
// The threads keep the sheet, the model list and the parameters they were
// started with; Quit posts the quit message to each in start order and
// joins them, so no model call follows it. The quit actions of the step
// thread (emptying the components' queues) and of the display thread
// (dropping the complete frames) run after the join, when no other thread
// can touch what they empty.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <thread>

#include "platform/message_queue.h"
#include "simulation/remote_exchange.h"
#include "simulation/sim_model_list.h"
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
  const std::list<LoadedModel>& models;
  // The sheet's parameters when the run started, kept within their ranges.
  SimParameters parameters;
  // The sheet's placed components when the run started.
  std::vector<CDrawingObject*> components;
  CRemoteDecoder& decoder;
  // What the components use from the run; the step thread reads how many
  // pre-set records they gave the models.
  const HostServices& services;
};

class CSimWorkerThreads {
 public:
  static constexpr size_t kThreadCount = 6;

  CSimWorkerThreads() = default;
  ~CSimWorkerThreads();
  CSimWorkerThreads(const CSimWorkerThreads&) = delete;
  CSimWorkerThreads& operator=(const CSimWorkerThreads&) = delete;

  // Starts the six threads in order; `run` must outlive them.
  void Start(SimRun& run);
  // Posts the quit message to each thread in start order, waits until all
  // have ended, then runs their quit actions. Does nothing when none runs.
  void Quit();

 private:
  std::array<platform::MessageQueue, kThreadCount> queues_;
  std::array<std::thread, kThreadCount> threads_;
  // The run the threads work on; null while none runs.
  SimRun* run_ = nullptr;
};
