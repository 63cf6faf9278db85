// Builds the nets of generated designs: per component (the LCD of the
// component fixture, pins joined by wires) ten wire segments, one of them
// ending on the middle of another at a junction, and a label on every tenth
// component; objects in shuffled order so that nets join out of order.
// Reported: the time of CNetList::Build. Goal: under 100 ms for 20,000
// wire segments and 2,000 components, growing no faster than n log n.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "schematic/draw_junction.h"
#include "schematic/draw_label.h"
#include "schematic/draw_line.h"
#include "schematic/net_list.h"

namespace {

void AddWire(std::vector<std::unique_ptr<CDrawingObject>>& objects, CKestrolinDoc& sheet, Point a,
             Point b) {
  auto wire = std::make_unique<CDrawLine>(&sheet, 19);
  wire->point1 = a;
  wire->point2 = b;
  objects.push_back(std::move(wire));
}

// A path of wire segments turning at each point, from `start`.
void AddPath(std::vector<std::unique_ptr<CDrawingObject>>& objects, CKestrolinDoc& sheet,
             Point start, const std::vector<Point>& steps) {
  Point at = start;
  for (Point step : steps) {
    const Point next{at.x + step.x, at.y + step.y};
    AddWire(objects, sheet, at, next);
    at = next;
  }
}

// The component fixture's design with its first component placed
// `components` times and wired up.
std::unique_ptr<CKestrolinMultiDoc> Generate(int components) {
  auto design = std::make_unique<CKestrolinMultiDoc>();
  const auto file = std::filesystem::path(KESTROLIN_FIXTURES_DIR) / "components" / "components.dsn";
  if (!design->OnOpenDocument(file.wstring())) return nullptr;
  CKestrolinDoc& sheet = *design->GetSheet(0);
  std::unique_ptr<CDrawingObject> model = std::move(sheet.objects.front());
  sheet.objects.clear();
  std::vector<std::unique_ptr<CDrawingObject>> objects;
  constexpr int kColumns = 50;
  for (int c = 0; c < components; ++c) {
    // The model sits at (300, 200); its pins 2 and 3 at (200, 190), (300, 170).
    const Point offset{(c % kColumns) * 400.0, (c / kColumns) * 300.0};
    std::unique_ptr<CDrawingObject> component = model->Clone();
    component->Move(offset);
    objects.push_back(std::move(component));
    const Point pin3{300 + offset.x, 170 + offset.y};
    const Point pin2{200 + offset.x, 190 + offset.y};
    // Towards the next component's pin 2, in four segments.
    AddPath(objects, sheet, pin3, {{40, 0}, {0, 20}, {40, 0}, {20, 0}});
    // Five segments down and left, the last ending on the next row's path.
    AddPath(objects, sheet, pin2, {{-30, 0}, {0, 60}, {-30, 0}, {0, 40}, {-20, 0}});
    // A stub from the middle of the second segment of the first path.
    const Point middle{pin3.x + 40, pin3.y + 10};
    AddWire(objects, sheet, middle, {middle.x + 30, middle.y});
    auto junction = std::make_unique<CDrawJunction>(&sheet);
    junction->point1 = junction->point2 = middle;
    objects.push_back(std::move(junction));
    if (c % 10 == 0) {
      auto label = std::make_unique<CDrawLabel>(&sheet);
      label->connection = {pin3.x + 100, pin3.y + 20};
      label->text = L"N" + std::to_wstring(c % 100);
      objects.push_back(std::move(label));
    }
  }
  std::shuffle(objects.begin(), objects.end(), std::mt19937(7));
  for (auto& object : objects) sheet.objects.push_back(std::move(object));
  return design;
}

void BuildNets(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  const std::unique_ptr<CKestrolinMultiDoc> design = Generate(components);
  if (!design) {
    state.SkipWithError("the component fixture did not open");
    return;
  }
  for (auto _ : state) {
    CNetList nets;
    nets.Build(*design);
    benchmark::DoNotOptimize(nets.nets.size());
  }
  state.SetComplexityN(components * 11);
}

BENCHMARK(BuildNets)
    ->Arg(200)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace

BENCHMARK_MAIN();
