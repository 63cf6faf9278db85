// modelbench: runs a model library on one component described by a text
// fixture and prints what the model hands over.
//
//   modelbench MODEL.so FIXTURE [--state S] [--steps N]
//
// The model is loaded through the program's loader, started, stepped N
// times in run state S (the fixture's, else 3 steps in state 0) and
// stopped. See bench_fixture.h for the fixture's entries.
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "platform/format.h"
#include "schematic/draw_method.h"
#include "tools/modelbench/bench_fixture.h"
#include "tools/modelbench/model_bench.h"

namespace {

constexpr const char* kUsage = "usage: modelbench MODEL.so FIXTURE [--state S] [--steps N]\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2 || args.size() % 2 != 0) return Usage();
  BenchFixture fixture;
  try {
    fixture = BenchFixture::Read(args[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "modelbench: %s\n", error.what());
    return 1;
  }
  for (size_t i = 2; i < args.size(); i += 2) {
    const auto value = platform::ParseIntegerStrict(args[i + 1]);
    if (!value) return Usage();
    if (args[i] == "--state") {
      fixture.state = static_cast<INT>(*value);
    } else if (args[i] == "--steps") {
      fixture.steps = static_cast<int>(*value);
    } else {
      return Usage();
    }
  }

  CKestrolinDoc sheet(nullptr);
  const std::unique_ptr<CDrawMethod> component = fixture.Build(sheet);
  ModelBench bench(sheet, *component, std::cout);
  std::string error;
  if (!bench.Load(args[0], error)) {
    std::fprintf(stderr, "modelbench: %s\n", error.c_str());
    return 1;
  }
  bench.Run(fixture);
  return 0;
}
