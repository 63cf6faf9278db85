// Records for the controller core tests: a display data byte, a command
// byte (or a record of another type), and a core after a list of them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/records.h"

namespace core_records {

inline PRODATA D(INT64 value) { return PRODATA{0, 1, 0, value, nullptr}; }
inline PRODATA C(INT64 value, INT type = 0) { return PRODATA{0, type, 0, value, nullptr}; }

// `core` after it processed the records in order.
template <typename Core>
Core Processed(const std::vector<PRODATA>& records, Core core = Core()) {
  for (const PRODATA& record : records) core.ProcessRecord(record);
  return core;
}

// A large core, on the heap, with its reference designator set, after it
// processed the records in order.
template <typename Core>
std::unique_ptr<Core> ProcessedOnHeap(const std::vector<PRODATA>& records,
                                      const std::string& reference) {
  auto core = std::make_unique<Core>();
  core->reference = reference;
  for (const PRODATA& record : records) core->ProcessRecord(record);
  return core;
}

}  // namespace core_records
