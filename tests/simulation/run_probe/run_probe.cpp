// RunProbe: a model that tells the run-control tests what the host called.
//
// It reads its behaviour from decimal properties of its component: "Period"
// (what GetInterval answers), "Work" (what StepProcess answers, default 1),
// "Throw" (the operation that throws: 1 Initialize, 2 GetInterval,
// 3 StepProcess, 4 Setup, 5 Refresh, 6 IntervalProcess, 7 OnInput,
// 8 DeletedSimModel; a step throws once it has done its work), "ThrowAt"
// (the step, counted from 1, that throws before doing anything), "NonStd"
// (nonzero: what it throws is a std::string, no std::exception), "Hang"
// (the operation, numbered as for "Throw", with 9 for CreatedSimModel and
// 10 for GetComponent, that does not return: it logs "Hanging" once it has
// its component, spins for "HangMs" milliseconds, for ever without them, and
// returns without calling the host again), "Quiet" (nonzero: steps and
// intervals are not logged), "Busy" (microseconds of
// work each step, interval and refresh takes, default 0), "Repaint"
// (nonzero: every refresh asks for the view to be repainted) and "Take"
// (nonzero: every step takes one pre-set record and logs "Took" and its
// value). A step that finds the inputs changed logs "Input", and every input
// event "OnInput". Every call it does not keep quiet about is written to the
// component's run log. Built without DeletedSimModel
// (RUN_PROBE_WITHOUT_DELETE) its one model is static; RUN_PROBE_THROW,
// RUN_PROBE_NON_STD and RUN_PROBE_HANG give "Throw", "NonStd" and "Hang" a
// default, for designs that do not name them; RUN_PROBE_THROW of 9 throws
// from CreatedSimModel.
#include <time.h>

#include <cstdio>
#include <cwchar>
#include <stdexcept>
#include <string>

#include "sdk/kestrolin_sdk.h"

#ifndef RUN_PROBE_THROW
#define RUN_PROBE_THROW 0
#endif
#ifndef RUN_PROBE_NON_STD
#define RUN_PROBE_NON_STD 0
#endif
#ifndef RUN_PROBE_HANG
#define RUN_PROBE_HANG 0
#endif

namespace {

enum Operation : INT {
  kInitialize = 1,
  kGetInterval = 2,
  kStepProcess = 3,
  kSetup = 4,
  kRefresh = 5,
  kIntervalProcess = 6,
  kOnInput = 7,
  kDeletedSimModel = 8,
  kCreatedSimModel = 9,
  kGetComponent = 10,
};

INT Property(ICOMPONENT* component, LPCWSTR name, INT fallback) {
  INT value = 0;
  return component->GetPropertyDecimal(name, &value) ? value : fallback;
}

double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

// Spins for `milliseconds`, for ever when it is 0 or less.
void Spin(INT milliseconds) {
  const double end = Now() + milliseconds * 1e-3;
  for (;;) {
    const double now = Now();
    if (milliseconds > 0 && now >= end) return;
  }
}

class RunProbe final : public CDSIMMODEL {
 public:
  ~RunProbe() {
    if (component_ != nullptr) component_->AddRunLog(L"Deleted");
  }
  CDSIMMODEL* GetSelf() override { return this; }
  ICOMPONENT* GetComponent() override {
    Hang(kGetComponent);
    return component_;
  }
  INT GetInterval(INT) override {
    Hang(kGetInterval);
    Fail(kGetInterval, "GetInterval");
    return Property(component_, L"Period", 0);
  }
  BOOL IntervalProcess(INT state) override {
    if (Hang(kIntervalProcess)) return FALSE;
    Fail(kIntervalProcess, "IntervalProcess");
    Work();
    Log(L"Interval", state);
    return FALSE;
  }
  BOOL Initialize(ICOMPONENT* component, INT mode) override {
    component_ = component;
    throw_ = Property(component, L"Throw", RUN_PROBE_THROW);
    nonStd_ = Property(component, L"NonStd", RUN_PROBE_NON_STD) != 0;
    hang_ = Property(component, L"Hang", RUN_PROBE_HANG);
    hangMs_ = Property(component, L"HangMs", 0);
    work_ = Property(component, L"Work", 1);
    quiet_ = Property(component, L"Quiet", 0) != 0;
    repaint_ = Property(component, L"Repaint", 0) != 0;
    busy_ = Property(component, L"Busy", 0);
    take_ = Property(component, L"Take", 0) != 0;
    throwAt_ = Property(component, L"ThrowAt", 0);
    component->AddRunLog(mode == 4 ? L"Initialize" : L"Initialize?");
    Hang(kInitialize);
    Fail(kInitialize, "Initialize");
    return TRUE;
  }
  BOOL Setup(INT) override {
    component_->AddRunLog(L"Setup");
    Hang(kSetup);
    Fail(kSetup, "Setup");
    return TRUE;
  }
  INT StepProcess(INT, INT state) override {
    if (Hang(kStepProcess)) return 0;
    if (++steps_ == throwAt_) Throw(nonStd_, "StepProcess");
    if (component_->IsInputChanged()) component_->AddRunLog(L"Input");
    Work();
    Log(L"Step", state);
    PRODATA record{};
    if (take_ && component_->PopProData(&record, TRUE)) Log(L"Took", static_cast<INT>(record.lldata));
    Fail(kStepProcess, "StepProcess");
    return work_;
  }
  void Reserved() override {}
  INT Reserved2() override { return 0; }
  void* Draw(void*, void*, void*) override { return nullptr; }
  BOOL Refresh(INT) override {
    if (Hang(kRefresh)) return FALSE;
    Fail(kRefresh, "Refresh");
    Work();
    return repaint_ ? TRUE : FALSE;
  }
  INT OnInput(INT, const double*, INT) override {
    Fail(kOnInput, "OnInput");
    component_->AddRunLog(L"OnInput");
    return 0;
  }

  // Throws when `operation` is the one that throws.
  void Fail(INT operation, const char* what) const {
    if (throw_ == operation) Throw(nonStd_, what);
  }
  bool Throws(INT operation) const { return throw_ == operation; }
  // Spins when `operation` is the one that does not return; true when it
  // did, to return at once.
  bool Hang(INT operation) const {
    if (hang_ != operation) return false;
    if (component_ != nullptr) component_->AddRunLog(L"Hanging");
    Spin(hangMs_);
    return true;
  }
  bool ThrowsNonStd() const { return nonStd_; }

  [[noreturn]] static void Throw(bool nonStd, const char* what) {
    if (nonStd) throw std::string(what);
    throw std::runtime_error(what);
  }

 private:
  // Keeps the thread busy for the "Busy" time.
  void Work() const {
    if (busy_ <= 0) return;
    const double end = Now() + busy_ * 1e-6;
    while (Now() < end) {
    }
  }

  // Logs "WHAT VALUE" (a run state, a record's value).
  void Log(const wchar_t* what, INT value) {
    if (quiet_) return;
    wchar_t line[32];
    std::swprintf(line, 32, L"%ls %d", what, value);
    component_->AddRunLog(line);
  }

  ICOMPONENT* component_ = nullptr;
  INT throw_ = RUN_PROBE_THROW;
  bool nonStd_ = RUN_PROBE_NON_STD != 0;
  INT hang_ = RUN_PROBE_HANG;
  INT hangMs_ = 0;
  INT work_ = 1;
  bool quiet_ = false;
  INT busy_ = 0;
  bool repaint_ = false;
  bool take_ = false;
  INT throwAt_ = 0;
  INT steps_ = 0;
};

}  // namespace

#ifdef RUN_PROBE_WITHOUT_DELETE
CDSIMMODEL* CreatedSimModel() {
  static RunProbe model;
  return &model;
}
#else
CDSIMMODEL* CreatedSimModel() {
  if (RUN_PROBE_HANG == kCreatedSimModel) Spin(0);
  if (RUN_PROBE_THROW == kCreatedSimModel) RunProbe::Throw(RUN_PROBE_NON_STD != 0, "CreatedSimModel");
  return new RunProbe();
}
// Throws, when it does, once the model is gone.
void DeletedSimModel(CDSIMMODEL* model) {
  auto* probe = static_cast<RunProbe*>(model);
  if (probe == nullptr) return;
  probe->Hang(kDeletedSimModel);
  const bool fails = probe->Throws(kDeletedSimModel);
  const bool nonStd = probe->ThrowsNonStd();
  delete probe;
  if (fails) RunProbe::Throw(nonStd, "DeletedSimModel");
}
#endif
