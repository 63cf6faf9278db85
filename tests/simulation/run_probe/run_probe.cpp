// RunProbe: a model that tells the run-control tests what the host called.
//
// It reads its behaviour from decimal properties of its component: "Period"
// (what GetInterval answers), "Work" (what StepProcess answers, default 1),
// "Throw" (1 Initialize, 2 GetInterval, 3 StepProcess, 4 Setup throw), "Quiet"
// (nonzero: steps and intervals are not logged), "Busy" (microseconds of
// work each step, interval and refresh takes, default 0), "Repaint"
// (nonzero: every refresh asks for the view to be repainted) and "Take"
// (nonzero: every step takes one pre-set record and logs "Took" and its
// value). A step that finds the inputs changed logs "Input". Every call it does not keep
// quiet about is written to the component's run log. Built without
// DeletedSimModel (RUN_PROBE_WITHOUT_DELETE) its one model is static.
#include <time.h>

#include <cstdio>
#include <cwchar>
#include <stdexcept>

#include "sdk/kestrolin_sdk.h"

namespace {

INT Property(ICOMPONENT* component, LPCWSTR name, INT fallback) {
  INT value = 0;
  return component->GetPropertyDecimal(name, &value) ? value : fallback;
}

class RunProbe final : public CDSIMMODEL {
 public:
  ~RunProbe() {
    if (component_ != nullptr) component_->AddRunLog(L"Deleted");
  }
  CDSIMMODEL* GetSelf() override { return this; }
  ICOMPONENT* GetComponent() override { return component_; }
  INT GetInterval(INT) override {
    if (throw_ == 2) throw std::runtime_error("GetInterval");
    return Property(component_, L"Period", 0);
  }
  BOOL IntervalProcess(INT state) override {
    Work();
    Log(L"Interval", state);
    return FALSE;
  }
  BOOL Initialize(ICOMPONENT* component, INT mode) override {
    component_ = component;
    throw_ = Property(component, L"Throw", 0);
    work_ = Property(component, L"Work", 1);
    quiet_ = Property(component, L"Quiet", 0) != 0;
    repaint_ = Property(component, L"Repaint", 0) != 0;
    busy_ = Property(component, L"Busy", 0);
    take_ = Property(component, L"Take", 0) != 0;
    component->AddRunLog(mode == 4 ? L"Initialize" : L"Initialize?");
    if (throw_ == 1) throw std::runtime_error("Initialize");
    return TRUE;
  }
  BOOL Setup(INT) override {
    component_->AddRunLog(L"Setup");
    if (throw_ == 4) throw std::runtime_error("Setup");
    return TRUE;
  }
  INT StepProcess(INT, INT state) override {
    if (throw_ == 3) throw std::runtime_error("StepProcess");
    if (component_->IsInputChanged()) component_->AddRunLog(L"Input");
    Work();
    Log(L"Step", state);
    PRODATA record{};
    if (take_ && component_->PopProData(&record, TRUE)) Log(L"Took", static_cast<INT>(record.lldata));
    return work_;
  }
  void Reserved() override {}
  INT Reserved2() override { return 0; }
  void* Draw(void*, void*, void*) override { return nullptr; }
  BOOL Refresh(INT) override {
    Work();
    return repaint_ ? TRUE : FALSE;
  }
  INT OnInput(INT, const double*, INT) override { return 0; }

 private:
  // Keeps the thread busy for the "Busy" time.
  void Work() const {
    if (busy_ <= 0) return;
    const double end = Now() + busy_ * 1e-6;
    while (Now() < end) {
    }
  }

  static double Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
  }

  // Logs "WHAT VALUE" (a run state, a record's value).
  void Log(const wchar_t* what, INT value) {
    if (quiet_) return;
    wchar_t line[32];
    std::swprintf(line, 32, L"%ls %d", what, value);
    component_->AddRunLog(line);
  }

  ICOMPONENT* component_ = nullptr;
  INT throw_ = 0;
  INT work_ = 1;
  bool quiet_ = false;
  INT busy_ = 0;
  bool repaint_ = false;
  bool take_ = false;
};

}  // namespace

#ifdef RUN_PROBE_WITHOUT_DELETE
CDSIMMODEL* CreatedSimModel() {
  static RunProbe model;
  return &model;
}
#else
CDSIMMODEL* CreatedSimModel() { return new RunProbe(); }
void DeletedSimModel(CDSIMMODEL* model) { delete static_cast<RunProbe*>(model); }
#endif
