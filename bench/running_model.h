// A model library running on a modelbench fixture's component, for redraw
// benchmarks: the real library through the host, and the view painting the
// frame it drew into an image surface.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "document/kestrolin_doc.h"
#include "platform/library_loader.h"
#include "schematic/cairo_canvas.h"
#include "schematic/context.h"
#include "schematic/draw_method.h"
#include "sdk/kestrolin_sdk.h"
#include "simulation/host_services.h"
#include "tools/modelbench/bench_fixture.h"

// A model library running on the component of a modelbench fixture, which
// `adjust` may change first; its pre-set rows are processed at once.
struct RunningModel {
  RunningModel(const char* fixture_name, const char* library,
               const std::function<void(BenchFixture&)>& adjust) {
    BenchFixture fixture = BenchFixture::Read(
        std::filesystem::path(KESTROLIN_FIXTURES_DIR) / "modelbench" / fixture_name);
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
  ~RunningModel() {
    if (model != nullptr) destroy(model);
    component->ReleaseHostTexts();
  }

  // range(0): 1 the frame is painted into an image of `width` x `height`
  // pixels, 0 the model's redraw alone. Each iteration the model takes
  // `record` and redraws.
  void Redraw(benchmark::State& state, const std::function<PRODATA()>& record, int width = 800,
              int height = 200) {
    if (model == nullptr) {
      state.SkipWithError("the model library did not load");
      return;
    }
    const auto canvas = CairoCanvas::CreateImage(width, height);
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
