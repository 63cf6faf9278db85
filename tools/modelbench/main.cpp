// modelbench: runs a model library on one component described by a text
// fixture and prints what the model hands over.
//
//   modelbench MODEL.so FIXTURE [MODEL.so FIXTURE ...] [--state S] [--steps N]
//              [--module fake[:OPTIONS]]
//
// The model is loaded through the program's loader, started, stepped N
// times in run state S (the first fixture's, else 3 steps in state 0) and
// stopped. A model library that cannot be used, and a model that throws
// while it is made, set up or deleted, are told in the 状态 lines dsntool
// simulate prints for them, and modelbench then ends with dsntool's status
// 3. Standard output is written line by line, so that what came before a
// model that brings the process down is kept. See bench_fixture.h for the
// fixture's entries. Several models
// step together, each line of a component led by its reference; with the
// fake remote module, the items of each step cycle go to the module and its
// records come back to the pins assigned to remote pins (bench_chain.h).
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "document/kestrolin_doc.h"
#include "platform/format.h"
#include "schematic/draw_method.h"
#include "remote/fake_module_options.h"
#include "tools/modelbench/bench_chain.h"
#include "tools/modelbench/bench_fixture.h"
#include "tools/modelbench/model_bench.h"

namespace {

constexpr const char* kUsage =
    "usage: modelbench MODEL.so FIXTURE [MODEL.so FIXTURE ...] [--state S] [--steps N]\n"
    "                  [--module fake[:OPTIONS]]\n"
    "--module fake puts the in-process fake remote module on the bench, which echoes\n"
    "the levels driven on its pins as the module's input records; OPTIONS, separated\n"
    "by commas:\n";

// dsntool simulate's exit status when a model library could not be used or
// a model threw.
constexpr int kModelFaultStatus = 3;

int Usage() {
  std::fputs(kUsage, stderr);
  std::fputs(kFakeModuleOptionsHelp, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<std::pair<std::string, BenchFixture>> models;
  size_t i = 0;
  for (; i + 1 < args.size() && args[i].rfind("--", 0) != 0; i += 2) {
    try {
      models.emplace_back(args[i], BenchFixture::Read(args[i + 1]));
    } catch (const std::exception& error) {
      std::fprintf(stderr, "modelbench: %s\n", error.what());
      return 1;
    }
  }
  if (models.empty() || (args.size() - i) % 2 != 0) return Usage();
  BenchFixture& first = models.front().second;
  std::optional<FakeModuleOptions> module;
  for (; i < args.size(); i += 2) {
    if (args[i] == "--module") {
      std::string error;
      module.emplace();
      if (!ParseFakeModuleChoice(args[i + 1], *module, error)) {
        std::fprintf(stderr, "modelbench: %s\n", error.c_str());
        return 2;
      }
      continue;
    }
    const auto value = platform::ParseIntegerStrict(args[i + 1]);
    if (!value) return Usage();
    if (args[i] == "--state") {
      first.state = static_cast<INT>(*value);
    } else if (args[i] == "--steps") {
      first.steps = static_cast<int>(*value);
    } else {
      return Usage();
    }
  }

  CKestrolinDoc sheet(nullptr);
  if (models.size() == 1 && !module) {
    const std::unique_ptr<CDrawMethod> component = first.Build(sheet);
    ModelBench bench(sheet, *component, std::cout);
    if (bench.Load(models.front().first)) bench.Run(first);
    return bench.FaultCount() > 0 ? kModelFaultStatus : 0;
  }
  CBenchChain chain(sheet, std::cout, module);
  for (const auto& [library, fixture] : models) {
    if (!chain.Add(library, fixture)) return kModelFaultStatus;
  }
  chain.Run(first.state, first.steps);
  return chain.FaultCount() > 0 ? kModelFaultStatus : 0;
}
