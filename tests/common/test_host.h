// TestHost: a test double of the simulation host for model tests. It loads
// one model library from the build's model folder through the program's
// dynamic-library loader and calls it the way the run control and the worker
// threads do, on a TestComponent that the test sets up first:
//
//   testhost::TestHost host("LAMP");
//   host.component().AddPin(L"1", L"K");
//   host.Start();
//   host.Step(Running, {{L"1", 4, 0}});
//   host.Refresh();
//
// Destroying it deletes the model (DeletedSimModel), then frees the
// component's strings, then unloads the library.
#pragma once

#include <string>
#include <vector>

#include "platform/library_loader.h"
#include "sdk/kestrolin_sdk.h"
#include "tests/common/test_component.h"

namespace testhost {

class TestHost {
 public:
  // Loads bin/model/<library>.so and finds its two exports; the running test
  // fails when it cannot.
  explicit TestHost(const std::string& library);
  ~TestHost();
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;

  TestComponent& component() { return component_; }
  CDSIMMODEL* model() { return model_; }
  bool loaded() const { return model_ != nullptr; }

  // The start of a run: CreatedSimModel, Initialize(component, 4),
  // GetInterval(0), whose bucket lowers the sheet's period, then Setup(0).
  void Start();
  // One step pass: applies the samples to the pins (the inputs-changed flag
  // follows them), then StepProcess(0, run state).
  INT Step(INT run_state, const std::vector<PinSample>& samples = {});
  BOOL Interval(INT run_state);
  BOOL Refresh();
  INT Input(INT code, double x, double y, INT flags);
  // The end of the run: DeletedSimModel. The component stays for the test
  // to look at what the model handed over.
  void Stop();

  // What GetInterval returned at Start.
  INT interval() const { return interval_; }

 private:
  platform::LibraryLoader loader_;
  TestComponent component_;
  CREATEDSIMMODEL_PROC create_ = nullptr;
  DELETEDSIMMODEL_PROC delete_ = nullptr;
  CDSIMMODEL* model_ = nullptr;
  INT interval_ = 0;
};

}  // namespace testhost
