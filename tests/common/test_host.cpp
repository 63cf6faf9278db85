/*
 * Binds a model library's two exported functions and drives the model they make through a run on
 * the host's own component. The constructor finds the functions, Start creates the model and
 * leaves it ready to step, and Step, Interval, Refresh and Input pass straight through to it, so
 * Start must have succeeded before they are called.
 */
#include "tests/common/test_host.h"

#include <gtest/gtest.h>

#include "simulation/period_bucket.h"

namespace testhost {

TestHost::TestHost(const std::string& library) {
  const std::string file = std::string(KESTROLIN_BIN_DIR) + "/model/" + library + ".so";
  if (!loader_.Load(file)) {
    ADD_FAILURE() << loader_.Error();
    return;
  }
  create_ = reinterpret_cast<CREATEDSIMMODEL_PROC>(loader_.FindSymbol("CreatedSimModel"));
  delete_ = reinterpret_cast<DELETEDSIMMODEL_PROC>(loader_.FindSymbol("DeletedSimModel"));
  if (create_ == nullptr || delete_ == nullptr) ADD_FAILURE() << loader_.Error();
}

TestHost::~TestHost() { Stop(); }

void TestHost::Stop() {
  if (model_ != nullptr) delete_(model_);
  // Cleared so that the destructor's Stop does nothing after an explicit one.
  model_ = nullptr;
}

void TestHost::Start() {
  ASSERT_NE(create_, nullptr);
  model_ = create_();
  ASSERT_NE(model_, nullptr);
  model_->Initialize(&component_, 4);
  interval_ = model_->GetInterval(0);
  const INT bucket = ::PeriodBucket(interval_);
  // A bucket of 0 or one not below the current period changes nothing.
  if (bucket > 0 && bucket < component_.period_interval()) component_.SetPeriodInterval(bucket);
  model_->Setup(0);
}

INT TestHost::Step(INT run_state, const std::vector<PinSample>& samples) {
  component_.ApplyInputSnapshot(samples);
  return model_->StepProcess(0, run_state);
}

BOOL TestHost::Interval(INT run_state) { return model_->IntervalProcess(run_state); }

BOOL TestHost::Refresh() { return model_->Refresh(0); }

INT TestHost::Input(INT code, double x, double y, INT flags) {
  const double point[2] = {x, y};
  return model_->OnInput(code, point, flags);
}

}  // namespace testhost
