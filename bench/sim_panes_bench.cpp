// The simulation panes' costs on the user-interface thread: loading a
// component's 100,000 pre-set records into the dialog's rows (goal: under
// 100 ms, about twice what making the rows takes, so that a second copy of
// them is caught), and refreshing a memory pane of 1,000 rows after a step
// (goal: under 20 ms per step).
#include <string>

#include "bench/bench_checks.h"
#include "document/kestrolin_doc.h"
#include "platform/user_messages.h"
#include "schematic/drawing_object.h"
#include "tests/simulation/placed_component.h"
#include "simulation/preload_data_model.h"
#include "simulation/table_pane_model.h"

namespace {

using testing_support::PlacedComponent;

void BM_LoadPresetRows(benchmark::State& state) {
  PlacedComponent component(nullptr);
  wchar_t note[] = L"数据";
  for (int i = 1; i <= state.range(0); ++i)
    component.AddProData(PRODATA{i, i % 3, 0, i * 1000003LL, note});
  platform::RecordingUserMessages messages;
  for (auto _ : state) {
    CPreloadDataModel model(messages);
    model.LoadRows(component);
    benchmark::DoNotOptimize(model.RecordCount());
  }
}
BENCHMARK(BM_LoadPresetRows)->Arg(100000)->Unit(benchmark::kMillisecond);

// What a memory model hands over per step: 1,000 address rows.
ModelTable MemoryTable(int step) {
  ModelTable table;
  table.rows.push_back({-1, L"RAM", L"", L""});
  table.rows.push_back({-2, L"DDRAM(地址:数据)", L"", L""});
  for (int row = 0; row < 1000; ++row)
    table.rows.push_back({1001 + row, std::to_wstring(row), std::to_wstring((row + step) & 0xFF),
                          L"存储的字模地址"});
  return table;
}

void BM_RefreshMemoryPane(benchmark::State& state) {
  CKestrolinDoc sheet(nullptr);
  PlacedComponent* component = testing_support::AddPlacedComponent(sheet);
  CTablePaneModel pane(ModelTableKind::Memory);
  pane.FillComponentCombo({{component, L"[00] - U1"}});
  component->SetTable(ModelTableKind::Memory, MemoryTable(0));
  pane.RebuildGrid(&sheet);
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    component->SetTable(ModelTableKind::Memory, MemoryTable(++step));
    state.ResumeTiming();
    benchmark::DoNotOptimize(pane.RefreshValues(&sheet));
  }
}
BENCHMARK(BM_RefreshMemoryPane)->Unit(benchmark::kMillisecond);

const bench::Check kLoad("loading 100,000 pre-set rows", [](const bench::Results& r) {
  if (!r.Has("BM_LoadPresetRows/100000")) return bench::NotRun();
  return bench::AtMost(r.Seconds("BM_LoadPresetRows/100000") * 1e3, 100, "ms");
});
const bench::Check kRefresh("refreshing a 1,000-row memory pane", [](const bench::Results& r) {
  if (!r.Has("BM_RefreshMemoryPane")) return bench::NotRun();
  return bench::AtMost(r.Seconds("BM_RefreshMemoryPane") * 1e3, 20, "ms");
});

}  // namespace

KESTROLIN_BENCH_MAIN()
