// Reads a settings file of N values under one key, as a user's file grown
// over years, or one another program filled, may hold. Goal: reading time
// grows in proportion to the file (the fitted complexity is O(N)); 100,000
// values read well under a second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/settings_store.h"

namespace {

std::filesystem::path WriteSettings(int values) {
  std::string pattern = (std::filesystem::temp_directory_path() / "kestrolin-settings-XXXXXX").string();
  const std::filesystem::path folder = ::mkdtemp(pattern.data());
  const std::filesystem::path file = folder / "settings.reg";
  std::ofstream out(file, std::ios::binary);
  out << "Windows Registry Editor Version 5.00\n\n"
         "[HKEY_CURRENT_USER\\Software\\Kestrolin\\Kestrolin\\1x10]\n";
  for (int i = 0; i < values; ++i) out << "\"Value" << i << "\"=dword:" << std::hex << (0x10000000 + i) << std::dec << "\n";
  return file;
}

void BM_ReadSettings(benchmark::State& state) {
  const int values = static_cast<int>(state.range(0));
  const std::filesystem::path file = WriteSettings(values);
  for (auto _ : state) {
    platform::SettingsStore store(file);
    benchmark::DoNotOptimize(store.HasKey(L"HKEY_CURRENT_USER\\Software\\Kestrolin\\Kestrolin\\1x10"));
  }
  state.SetComplexityN(values);
  std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_ReadSettings)->RangeMultiplier(4)->Range(1 << 10, 1 << 17)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
