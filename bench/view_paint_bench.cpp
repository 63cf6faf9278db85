// Paints a generated sheet of 5,000 objects (wires, rectangles and
// ellipses, all in view) at zoom 1 the way a schematic view paints an
// 1600 x 1000 window: into the program's back buffer through a drawing
// context. Goal: under 16 ms per paint.
#include <benchmark/benchmark.h>

#include <memory>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "editor/sheet_painter.h"
#include "editor/view_back_buffer.h"
#include "schematic/cairo_canvas.h"
#include "schematic/context.h"
#include "schematic/draw_line.h"
#include "schematic/draw_square.h"
#include "schematic/object_kinds.h"

namespace {

constexpr int kObjects = 5000;
constexpr int kColumns = 100;
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

std::unique_ptr<CDrawingObject> MakeObject(CKestrolinDoc& sheet, int i) {
  std::unique_ptr<CDrawingObject> object;
  switch (i % 3) {
    case 0:
      object = std::make_unique<CDrawLine>(&sheet, object_kinds::kWire.typeCode);
      break;
    case 1:
      object = std::make_unique<CDrawSquare>(&sheet, object_kinds::kRectangle.typeCode);
      break;
    default:
      object = std::make_unique<CDrawSquare>(&sheet, object_kinds::kEllipse.typeCode);
      break;
  }
  const double x = (i % kColumns) * 16;
  const double y = (i / kColumns) * 20;
  object->point1 = {x, y};
  object->point2 = {x + 12, i % 3 == 0 ? y : y + 14};
  object->awaitingFirstClick = false;
  return object;
}

void BM_PaintSheetOf5000Objects(benchmark::State& state) {
  CKestrolinMultiDoc design;
  design.OnNewDocument();
  CKestrolinDoc& sheet = *design.GetActiveSheet();
  for (int i = 0; i < kObjects; ++i) sheet.objects.push_back(MakeObject(sheet, i));
  CViewBackBuffer buffer;
  for (auto _ : state) {
    cairo_t* cr = cairo_create(buffer.Acquire(kWidth, kHeight));
    {
      CairoCanvas canvas(cr);
      CContext context(&canvas, sheet.viewTransform, nullptr);
      PaintSheet(context, sheet, {kWidth, kHeight, 1, false});
    }
    cairo_destroy(cr);
    cairo_surface_flush(buffer.Acquire(kWidth, kHeight));
  }
  state.counters["objects"] = static_cast<double>(sheet.objects.size());
}
BENCHMARK(BM_PaintSheetOf5000Objects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
