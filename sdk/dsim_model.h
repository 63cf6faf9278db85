// CDSIMMODEL: the model interface, implemented by exactly one model class in
// every model library and called by the host; and the library's two exports.
//
// As with ICOMPONENT, the host calls the operations by their position, so the
// order is binding (the number after each is its place): no virtual
// destructor, no overloads. Operations are only ever added after place 11.
//
// A run calls a model in this order: CreatedSimModel, Initialize,
// GetInterval; once every model of the sheet is ready, Setup; then
// StepProcess, IntervalProcess and Refresh from three worker threads, and
// OnInput for the user's input, until the stop deletes the model
// (DeletedSimModel). Each run makes new models.
//
// Threads: Initialize, GetInterval, Setup, OnInput, GetComponent and
// DeletedSimModel run on the window's (user-interface) thread; StepProcess
// on the step thread, which all the sheet's models share; IntervalProcess on
// the interval thread; Refresh, and the Draw it calls, on the display
// thread. Setup, StepProcess, IntervalProcess and OnInput hold the sheet's
// simulation lock, so they never overlap one another; Refresh and Draw run
// without it, at the same time as them: a model guards the state they share
// with its own lock.
//
// Exceptions and RTTI must not cross the boundary. The host catches
// whatever leaves a model operation all the same, names the component on
// the 状态 tab and ends the pass (at load, the model is dropped). A call that
// has not returned after 3 s is given up: its model and library stay loaded
// until the process ends. A model never waits inside an operation for pin
// levels, which change only between steps.
#pragma once

#include "icomponent.h"
#include "types.h"

// The run state handed to StepProcess and IntervalProcess.
enum RunState : INT {
  Running = 0,
  Stopped = 1,
  Paused = 2,
  SingleStep = 3,  // one step cycle, then Paused
  MultiStep = 4,
};

class CDSIMMODEL {
 public:
  // Never called by the host.
  virtual CDSIMMODEL* GetSelf() = 0;  // 0
  // The component that Initialize received. The host asks for it to place
  // mouse input and to name the component as the model is unloaded.
  virtual ICOMPONENT* GetComponent() = 0;  // 1
  // Wanted period of IntervalProcess in milliseconds; 0 or less: none. The
  // host rounds a period up to 1, 10, 100 or 1000 ms (50 gives 100), and
  // calls every model's IntervalProcess at the smallest period of the
  // sheet's and all models' (ICOMPONENT::GetPeriodInterval tells it).
  virtual INT GetInterval(INT reserved) = 0;  // 2
  // Every period, in every run state but stopped (paused included). Nonzero:
  // the view must be repainted.
  virtual BOOL IntervalProcess(INT runState) = 0;  // 3
  // Called once, right after CreatedSimModel, with mode 4; the component
  // stays valid until DeletedSimModel. The result is ignored.
  virtual BOOL Initialize(ICOMPONENT* component, INT mode) = 0;  // 4
  // Binds pins and drives initial levels, once per run, after every model
  // of the sheet is initialised. The result is ignored.
  virtual BOOL Setup(INT reserved) = 0;  // 5
  // Once per step in the running, single-step and multi-step states.
  // Nonzero when the model did work: such a step counts, and steps with
  // work run in bursts.
  virtual INT StepProcess(INT reserved, INT runState) = 0;  // 6
  virtual void Reserved() = 0;  // 7
  virtual INT Reserved2() = 0;  // 8
  // Never called by the host: the model calls it from its own Refresh to
  // draw a frame (BeginFrame ... EndFrame); returns what EndFrame returned.
  virtual void* Draw(void* reserved1, void* reserved2, void* reserved3) = 0;  // 9
  // Polled by the display thread in every run state but stopped. Nonzero:
  // the view must be repainted.
  virtual BOOL Refresh(INT reserved) = 0;  // 10
  // Mouse-button and key input from the view, to every model while the run
  // is not stopped; `point` holds two doubles relative to the component's
  // first corner point ((0, 0) for a key). Codes and flags: win_codes.h.
  // The result is ignored.
  virtual INT OnInput(INT code, const double* point, INT flags) = 0;  // 11

 protected:
  ~CDSIMMODEL() = default;
};

extern "C" {

// Allocates the library's model object, with its defaults, inside the library:
// one for every component that names the library. NULL: no model (the
// component runs without one).
typedef CDSIMMODEL* (*CREATEDSIMMODEL_PROC)();
// Frees the model and everything it allocated, inside the library, deleting
// it through its own class (the interface's destructor is protected); NULL
// does nothing.
typedef void (*DELETEDSIMMODEL_PROC)(CDSIMMODEL* model);

// Every model library defines these two, and exports nothing else.
__attribute__((visibility("default"))) CDSIMMODEL* CreatedSimModel();
__attribute__((visibility("default"))) void DeletedSimModel(CDSIMMODEL* model);
}
