// Several components on one bench, stepped together, and the fake remote
// module between them when asked: after every step cycle the items that the
// models queued are packed into reports and handed to the module, and the
// reports it answers are decoded into the components' snapshot queues, as
// the link and the remote threads of a run do, so that a bus master on the
// bench drives a display whose pins are assigned to the same remote pins.
// One thread, in a fixed order, on a clock of one millisecond per step
// cycle; every report is printed as it passes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "remote/fake_module_options.h"
#include "tools/modelbench/bench_fixture.h"
#include "tools/modelbench/model_bench.h"

class CDrawMethod;
class CFakeRemoteModule;
class CKestrolinDoc;

class CBenchChain {
 public:
  // `module`: the fake module's options; none: no module on the bench.
  CBenchChain(CKestrolinDoc& sheet, std::ostream& out, std::optional<FakeModuleOptions> module);
  ~CBenchChain();
  CBenchChain(const CBenchChain&) = delete;
  CBenchChain& operator=(const CBenchChain&) = delete;

  // Places the fixture's component on the bench with the model library;
  // false when the library cannot be loaded (the 状态 lines tell why).
  bool Add(const std::filesystem::path& library, const BenchFixture& fixture);
  // Starts every model, sends the module the start report of the
  // components, runs `steps` step cycles in `state` and stops every model.
  // A model that could not be started has no steps.
  void Run(INT state, int steps);
  // The faults of the models reported.
  uint32_t FaultCount() const;

 private:
  struct Station;

  void StartModule();
  // The items of the cycle to the module and its answers to the snapshot
  // queues.
  void Exchange(int step);

  CKestrolinDoc& sheet_;
  std::ostream& out_;
  std::list<Station> stations_;
  std::unique_ptr<CFakeRemoteModule> module_;
  int32_t savedModuleType_ = 0;
};
