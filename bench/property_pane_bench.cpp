// The component pane following the selection:
//   BM_SwitchComponents: loading the pane with one and then the other of two
//     placed components of 100 custom fields each (number, yes/no, colour,
//     file, list and text fields in turn), its rows built again each time.
// Goal: a switch under 30 ms.
#include <memory>
#include <string>

#include "bench/bench_checks.h"
#include "document/kestrolin_doc.h"
#include "editor/panes/property_panes.h"
#include "schematic/draw_method.h"

namespace {

constexpr int kCustomFields = 100;

std::unique_ptr<CDrawMethod> MakeComponent(CKestrolinDoc& sheet, const std::wstring& reference) {
  auto component = std::make_unique<CDrawMethod>(&sheet);
  const wchar_t* fixed[] = {L"Name", L"Ref", L"SimType", L"SimFile", L"SimParam", L"Val"};
  for (int i = 0; i < 6; ++i) {
    CComponentField field;
    field.id = i + 1;
    field.name = fixed[i];
    component->fields.push_back(field);
  }
  component->fields[1].value = reference;
  for (int i = 0; i < kCustomFields; ++i) {
    CComponentField field;
    field.id = 100 + i;
    field.name = L"Field" + std::to_wstring(i);
    field.description = L"The field " + std::to_wstring(i);
    field.pt = 1 + i % 6;
    field.value = field.pt == 3 ? L"ff8040" : std::to_wstring(i);
    field.extra = field.pt == 1 ? L"0,1000" : field.pt == 5 ? L"a,b,c,d" : L"";
    component->fields.push_back(field);
  }
  return component;
}

void BM_SwitchComponents(benchmark::State& state) {
  CKestrolinDoc sheet(nullptr);
  const std::unique_ptr<CDrawMethod> first = MakeComponent(sheet, L"U1");
  const std::unique_ptr<CDrawMethod> second = MakeComponent(sheet, L"U2");
  CPropertyPanes panes;
  bool odd = false;
  for (auto _ : state) {
    panes.LoadMethod(sheet, odd ? *first : *second);
    odd = !odd;
    benchmark::DoNotOptimize(panes.methodEdit.Rows().groups.back().rows.size());
  }
}
BENCHMARK(BM_SwitchComponents)->Unit(benchmark::kMicrosecond);

const bench::Check kSwitch("component pane switch with 100 fields", [](const bench::Results& r) {
  return bench::AtMost(r.Seconds("BM_SwitchComponents") * 1e3, 30, "ms");
});

}  // namespace

KESTROLIN_BENCH_MAIN()
