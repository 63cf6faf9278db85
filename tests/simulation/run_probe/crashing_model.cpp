// A model library that brings the process down, as a faulty one does: the
// constructor of its model faults (CRASHING_MODEL_CONSTRUCTOR), or its
// initializer throws (CRASHING_MODEL_INITIALIZER_THROWS) or faults
// (CRASHING_MODEL_INITIALIZER_FAULTS) as the library is loaded.
#include <csignal>
#include <stdexcept>

#include "sdk/kestrolin_sdk.h"

namespace {

// What an invalid memory access does to the process.
[[maybe_unused]] void Fault() { std::raise(SIGSEGV); }

#if defined(CRASHING_MODEL_INITIALIZER_THROWS) || defined(CRASHING_MODEL_INITIALIZER_FAULTS)
struct Initializer {
  Initializer() {
#ifdef CRASHING_MODEL_INITIALIZER_THROWS
    throw std::runtime_error("initializer");
#else
    Fault();
#endif
  }
} initializer;
#endif

class CrashingModel final : public CDSIMMODEL {
 public:
  CrashingModel() {
#ifdef CRASHING_MODEL_CONSTRUCTOR
    Fault();
#endif
  }
  CDSIMMODEL* GetSelf() override { return this; }
  ICOMPONENT* GetComponent() override { return component_; }
  INT GetInterval(INT) override { return 0; }
  BOOL IntervalProcess(INT) override { return FALSE; }
  BOOL Initialize(ICOMPONENT* component, INT) override {
    component_ = component;
    return TRUE;
  }
  BOOL Setup(INT) override { return TRUE; }
  INT StepProcess(INT, INT) override { return 0; }
  void Reserved() override {}
  INT Reserved2() override { return 0; }
  void* Draw(void*, void*, void*) override { return nullptr; }
  BOOL Refresh(INT) override { return FALSE; }
  INT OnInput(INT, const double*, INT) override { return 0; }

 private:
  ICOMPONENT* component_ = nullptr;
};

}  // namespace

CDSIMMODEL* CreatedSimModel() { return new CrashingModel(); }
void DeletedSimModel(CDSIMMODEL* model) { delete static_cast<CrashingModel*>(model); }
