// A full redraw of a 40x2 character LCD through the host: the real model
// library takes one data record, draws its panel and every dot of both
// lines (4,000 DrawGroup calls), and the view paints that frame into an
// image surface. Goal: under 5 ms a redraw.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "document/kestrolin_doc.h"
#include "platform/library_loader.h"
#include "schematic/cairo_canvas.h"
#include "schematic/context.h"
#include "schematic/draw_method.h"
#include "sdk/kestrolin_sdk.h"
#include "simulation/host_services.h"
#include "tools/modelbench/bench_fixture.h"

namespace {

const std::filesystem::path kFixture =
    std::filesystem::path(KESTROLIN_FIXTURES_DIR) / "modelbench" / "hd44780_panel.bench";

// The LCD of the modelbench fixture in the 40x2 format, its display on.
struct Lcd40x2 {
  Lcd40x2() {
    BenchFixture fixture = BenchFixture::Read(kFixture);
    for (CComponentField& field : fixture.fields) {
      if (field.id == 5) field.value = L"4002";
    }
    component = fixture.Build(sheet);
    component->SetHostServices(&services);
    component->PrepareForRun();
    if (!loader.Load(std::filesystem::path(KESTROLIN_BIN_DIR) / "model" / "Hd44780Panel.so")) {
      return;
    }
    create = reinterpret_cast<CREATEDSIMMODEL_PROC>(loader.FindSymbol("CreatedSimModel"));
    destroy = reinterpret_cast<DELETEDSIMMODEL_PROC>(loader.FindSymbol("DeletedSimModel"));
    model = create();
    model->Initialize(component.get(), 4);
    model->Setup(0);
    // The pre-set rows: 8 bits and two lines, the display on.
    while (!component->GetProData().empty()) model->StepProcess(0, Running);
  }
  ~Lcd40x2() {
    if (model != nullptr) destroy(model);
    component->ReleaseHostTexts();
  }

  CKestrolinDoc sheet{nullptr};
  HostServices services;
  std::unique_ptr<CDrawMethod> component;
  platform::LibraryLoader loader;
  CREATEDSIMMODEL_PROC create = nullptr;
  DELETEDSIMMODEL_PROC destroy = nullptr;
  CDSIMMODEL* model = nullptr;
};

// range(0): 1 the frame is painted, 0 the model's redraw alone.
void BM_Lcd40x2RedrawAndPaint(benchmark::State& state) {
  Lcd40x2 lcd;
  if (lcd.model == nullptr) {
    state.SkipWithError("Hd44780Panel.so did not load");
    return;
  }
  const auto canvas = CairoCanvas::CreateImage(800, 200);
  ViewTransform transform;
  CContext context(canvas.get(), transform, nullptr);
  int64_t letter = 0;
  for (auto _ : state) {
    const PRODATA row{0, 1, 0, 0x41 + letter++ % 26, nullptr};
    lcd.component->PushProData(&row);
    lcd.model->StepProcess(0, Running);
    lcd.model->Refresh(0);
    if (state.range(0) == 1) {
      lcd.component->Draw(context, kDrawNormal, 0xFFFF, Running);
      canvas->Flush();
    }
  }
}
BENCHMARK(BM_Lcd40x2RedrawAndPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
