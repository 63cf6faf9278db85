// The remote module type set for one test, the earlier one put back after.
#pragma once

#include <cstdint>

#include "remote/remote_port_bits.h"

namespace testing_support {

class ModuleType {
 public:
  explicit ModuleType(int32_t type) : saved_(RemoteModuleType.exchange(type)) {}
  ~ModuleType() { RemoteModuleType.store(saved_); }
  ModuleType(const ModuleType&) = delete;
  ModuleType& operator=(const ModuleType&) = delete;

 private:
  int32_t saved_;
};

}  // namespace testing_support
