// One paint of a busy sheet on a 1920x1080 image: 10,000 wire-like lines,
// then the same with 2,000 labels, at zoom 1 and 4. Goals: under 16 ms a
// frame for the lines, under 30 ms with the labels.
#include <string>

#include "bench/bench_checks.h"
#include "schematic/cairo_canvas.h"
#include "schematic/context.h"
#include "schematic/word_lists.h"

namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;
constexpr int kLines = 10000;
constexpr int kTexts = 2000;

// A deterministic sequence of numbers for the layout.
class Sequence {
 public:
  int Next(int range) {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 8) % static_cast<uint32_t>(range));
  }

 private:
  uint32_t state_ = 1;
};

void DrawFrame(CairoCanvas& canvas, double zoom, bool withTexts) {
  ViewTransform t;
  t.zoom = zoom;
  CContext cx(&canvas, t, nullptr);
  const double w = kWidth / zoom;
  const double h = kHeight / zoom;
  // Background.
  cx.SelectPenEx(5, 0, 0, 0, 0, 0);
  cx.SelectBrushCached(0xFFFFFF, 0);
  cx.Rectangle({0, 0, w + 1, h + 1});
  // Wires: grid-aligned horizontal and vertical pieces, a few colours.
  Sequence s;
  for (int i = 0; i < kLines; ++i) {
    if (i % 500 == 0) cx.SelectPenEx(0, 1, i % 1000 ? 0x008000 : 0x800000, 0, 0, 0);
    const double x = s.Next(static_cast<int>(w) / 10) * 10.0;
    const double y = s.Next(static_cast<int>(h) / 10) * 10.0;
    const double length = 10.0 * (1 + s.Next(6));
    cx.MoveTo({x, y});
    cx.LineTo(i % 2 ? Point{x + length, y} : Point{x, y + length});
  }
  if (!withTexts) return;
  LogFont font;
  font.lfHeight = -13;
  font.lfWeight = 400;
  font.SetFaceName(DefaultFontFace);
  cx.SetTextColor(0x000080);
  for (int i = 0; i < kTexts; ++i) {
    const Point at{s.Next(static_cast<int>(w) / 10) * 10.0, s.Next(static_cast<int>(h) / 10) * 10.0};
    cx.SelectFont(font, 3);
    cx.DrawSpacedText(i % 3 ? L"NET" + std::to_wstring(i) : L"`R`S`T", at, 3);
  }
}

void BM_ContextFrame(benchmark::State& state) {
  const double zoom = static_cast<double>(state.range(0));
  const bool withTexts = state.range(1) != 0;
  std::unique_ptr<CairoCanvas> canvas = CairoCanvas::CreateImage(kWidth, kHeight);
  for (auto _ : state) {
    DrawFrame(*canvas, zoom, withTexts);
    benchmark::DoNotOptimize(canvas->Image());
  }
}

BENCHMARK(BM_ContextFrame)
    ->ArgNames({"zoom", "texts"})
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({1, 1})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond);

// A frame's time against its goal: 16 ms for the lines alone, 30 ms with
// the labels.
bench::Verdict FrameGoal(const bench::Results& r, int zoom, int texts) {
  const std::string run = "BM_ContextFrame/zoom:" + std::to_string(zoom) +
                          "/texts:" + std::to_string(texts);
  if (!r.Has(run)) return bench::NotRun();
  return bench::AtMost(r.Seconds(run) * 1e3, texts != 0 ? 30 : 16, "ms");
}

const bench::Check kLines1("lines at zoom 1", [](const bench::Results& r) {
  return FrameGoal(r, 1, 0);
});
const bench::Check kLines4("lines at zoom 4", [](const bench::Results& r) {
  return FrameGoal(r, 4, 0);
});
const bench::Check kLabels1("lines and labels at zoom 1", [](const bench::Results& r) {
  return FrameGoal(r, 1, 1);
});
const bench::Check kLabels4("lines and labels at zoom 4", [](const bench::Results& r) {
  return FrameGoal(r, 4, 1);
});

}  // namespace

KESTROLIN_BENCH_MAIN()
