// Every test program runs with a settings folder of its own, so a test that
// reaches the settings without making a folder itself never reads or writes
// the user's settings.
#include <gtest/gtest.h>

#include <optional>

#include "tests/platform/config_dir.h"

namespace {

class TempConfigHome : public testing::Environment {
 public:
  void SetUp() override { folder_.emplace(); }
  void TearDown() override { folder_.reset(); }

 private:
  std::optional<testing_support::ConfigDir> folder_;
};

[[maybe_unused]] const testing::Environment* const kTempConfigHome =
    testing::AddGlobalTestEnvironment(new TempConfigHome);

}  // namespace
