// The bus receivers' tests: what a model took from its queue after a run of
// pin samples, as (type, byte) pairs, and pre-set rows given the same way.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "tests/common/test_host.h"

namespace received_bytes {

using Steps = std::vector<std::vector<testhost::PinSample>>;
using Byte = std::pair<INT, uint8_t>;  // type (0 command, 1 data), value

// Steps the host in Running until it has taken every queued record.
inline void RunQueue(testhost::TestHost& host) {
  while (host.Step(Running) == 1) {
  }
}

// The records the model took from its queue, after the steps and enough
// steps without samples to empty the queue.
inline std::vector<Byte> Received(testhost::TestHost& host, const Steps& steps) {
  for (const auto& samples : steps) host.Step(Running, samples);
  RunQueue(host);
  std::vector<Byte> bytes;
  for (const PRODATA& record : host.component().consumed()) {
    bytes.emplace_back(record.type, static_cast<uint8_t>(record.lldata));
  }
  return bytes;
}

inline void Preset(testhost::TestComponent& component, const std::vector<Byte>& bytes) {
  for (const auto& [type, value] : bytes) component.AddPreset(type, value);
}

}  // namespace received_bytes
