// Full redraws of the LCD models through the host: the real model library
// takes one record, draws its panel and every dot it shows, and the view
// paints that frame into an image surface. Goal: under 5 ms a redraw.
//   - a 40x2 character LCD: 4,000 DrawGroup calls, lit or dark;
//   - the 128x64 graphic LCD with a full text screen of 16x16 Chinese
//     glyphs from the build's glyph files: one DrawGroup per lit dot.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "document/kestrolin_doc.h"
#include "platform/library_loader.h"
#include "schematic/cairo_canvas.h"
#include "schematic/context.h"
#include "schematic/draw_method.h"
#include "sdk/kestrolin_sdk.h"
#include "simulation/host_services.h"
#include "tools/modelbench/bench_fixture.h"

namespace {

const std::filesystem::path kFixtures =
    std::filesystem::path(KESTROLIN_FIXTURES_DIR) / "modelbench";

// A model library running on the component of a modelbench fixture, which
// `adjust` may change first; its pre-set rows are processed at once.
struct RunningLcd {
  RunningLcd(const char* fixture_name, const char* library,
             const std::function<void(BenchFixture&)>& adjust) {
    BenchFixture fixture = BenchFixture::Read(kFixtures / fixture_name);
    adjust(fixture);
    component = fixture.Build(sheet);
    component->SetHostServices(&services);
    component->PrepareForRun();
    if (!loader.Load(std::filesystem::path(KESTROLIN_BIN_DIR) / "model" / library)) return;
    create = reinterpret_cast<CREATEDSIMMODEL_PROC>(loader.FindSymbol("CreatedSimModel"));
    destroy = reinterpret_cast<DELETEDSIMMODEL_PROC>(loader.FindSymbol("DeletedSimModel"));
    model = create();
    model->Initialize(component.get(), 4);
    model->Setup(0);
    while (!component->GetProData().empty()) model->StepProcess(0, Running);
  }
  ~RunningLcd() {
    if (model != nullptr) destroy(model);
    component->ReleaseHostTexts();
  }

  // range(0): 1 the frame is painted, 0 the model's redraw alone. Each
  // iteration the model takes `record` and redraws.
  void Redraw(benchmark::State& state, const std::function<PRODATA()>& record) {
    if (model == nullptr) {
      state.SkipWithError("the model library did not load");
      return;
    }
    const auto canvas = CairoCanvas::CreateImage(800, 200);
    ViewTransform transform;
    CContext context(canvas.get(), transform, nullptr);
    for (auto _ : state) {
      const PRODATA row = record();
      component->PushProData(&row);
      model->StepProcess(0, Running);
      model->Refresh(0);
      if (state.range(0) == 1) {
        component->Draw(context, kDrawNormal, 0xFFFF, Running);
        canvas->Flush();
      }
    }
  }

  CKestrolinDoc sheet{nullptr};
  HostServices services;
  std::unique_ptr<CDrawMethod> component;
  platform::LibraryLoader loader;
  CREATEDSIMMODEL_PROC create = nullptr;
  DELETEDSIMMODEL_PROC destroy = nullptr;
  CDSIMMODEL* model = nullptr;
};

// The LCD of the modelbench fixture in the 40x2 format, its display on (the
// fixture's rows: 8 bits and two lines, the display on); a letter a redraw.
void BM_Lcd40x2RedrawAndPaint(benchmark::State& state) {
  RunningLcd lcd("hd44780_panel.bench", "Hd44780Panel.so", [](BenchFixture& fixture) {
    for (CComponentField& field : fixture.fields) {
      if (field.id == 5) field.value = L"4002";
    }
  });
  int64_t letter = 0;
  lcd.Redraw(state, [&] { return PRODATA{0, 1, 0, 0x41 + letter++ % 26, nullptr}; });
}
BENCHMARK(BM_Lcd40x2RedrawAndPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The graphic LCD of the modelbench fixture with all 32 cells of its four
// lines holding GB2312 characters (row 0xB0 on); the display on instruction
// again before each redraw.
void BM_GraphicLcdChineseTextRedrawAndPaint(benchmark::State& state) {
  RunningLcd lcd("st7920_panel.bench", "St7920Panel.so", [](BenchFixture& fixture) {
    fixture.presets.clear();
    const auto add = [&](INT type, INT64 value) {
      fixture.presets.push_back({PRODATA{0, type, 0, value, nullptr}, L""});
    };
    add(0, 0x0C);
    add(0, 0x80);
    for (int cell = 0; cell < 32; ++cell) {
      add(1, 0xB0 + cell / 16);
      add(1, 0xA1 + cell % 16 * 5);
    }
  });
  lcd.Redraw(state, [] { return PRODATA{0, 0, 0, 0x0C, nullptr}; });
}
BENCHMARK(BM_GraphicLcdChineseTextRedrawAndPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
