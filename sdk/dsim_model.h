// CDSIMMODEL: the model interface, implemented by exactly one model class in
// every model library and called by the host; and the library's two exports.
//
// As with ICOMPONENT, the host calls the operations by their position, so the
// order is binding (the number after each is its place): no virtual
// destructor, no overloads.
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
  virtual CDSIMMODEL* GetSelf() = 0;  // 0
  // The component that Initialize received.
  virtual ICOMPONENT* GetComponent() = 0;  // 1
  // Wanted period of IntervalProcess in milliseconds; 0 or less: none.
  virtual INT GetInterval(INT reserved) = 0;  // 2
  // Nonzero: the view must be repainted.
  virtual BOOL IntervalProcess(INT runState) = 0;  // 3
  // Called once, right after CreatedSimModel, with mode 4; the component
  // stays valid until DeletedSimModel.
  virtual BOOL Initialize(ICOMPONENT* component, INT mode) = 0;  // 4
  // Binds pins and drives initial levels, once per run.
  virtual BOOL Setup(INT reserved) = 0;  // 5
  // Nonzero when the model did work.
  virtual INT StepProcess(INT reserved, INT runState) = 0;  // 6
  virtual void Reserved() = 0;  // 7
  virtual INT Reserved2() = 0;  // 8
  // Called by the model itself from Refresh; returns what EndFrame returned.
  virtual void* Draw(void* reserved1, void* reserved2, void* reserved3) = 0;  // 9
  // Nonzero: the view must be repainted.
  virtual BOOL Refresh(INT reserved) = 0;  // 10
  // Mouse-button and key input from the view; `point` holds two doubles
  // relative to the component's first corner point. Returns 0.
  virtual INT OnInput(INT code, const double* point, INT flags) = 0;  // 11

 protected:
  ~CDSIMMODEL() = default;
};

extern "C" {

// Allocates the library's model object, with its defaults, inside the library.
typedef CDSIMMODEL* (*CREATEDSIMMODEL_PROC)();
// Frees the model and everything it allocated, inside the library; NULL does
// nothing.
typedef void (*DELETEDSIMMODEL_PROC)(CDSIMMODEL* model);

// Every model library defines these two, and exports nothing else.
__attribute__((visibility("default"))) CDSIMMODEL* CreatedSimModel();
__attribute__((visibility("default"))) void DeletedSimModel(CDSIMMODEL* model);
}
