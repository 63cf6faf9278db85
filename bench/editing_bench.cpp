// The edit tracker on generated sheets of repeated cells (placed LCDs with
// their fields, wires, junctions, labels, rectangles, notes and texts):
//   BM_HitTest: the object under the pointer among 50,000 objects, as every
//     pointer move over the sheet asks it.
//   BM_DragStep: one step of dragging a selection of 1,000 objects by a
//     grid step (the wires attached to it following), then the repaint of
//     the area the step damaged in a 1600 x 1000 window.
// Goals: the hit test under 1 ms; the drag step with its repaint under
// 16 ms (one frame at 60 per second).
#include <algorithm>
#include <memory>

#include "bench/bench_checks.h"
#include "bench/generated_design.h"
#include "bench/view_painting.h"
#include "document/doc_invalidrect.h"
#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "document/sheet_owner.h"
#include "editor/view_back_buffer.h"
#include "schematic/draw_edit_item.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr int kHitTestObjects = 50000;
constexpr int kSelected = 1000;

// Gathers what a step asks the views to repaint, in window pixels.
class DamageOwner : public ISheetOwner {
 public:
  explicit DamageOwner(const ViewTransform& transform) : transform_(transform) {}
  void UpdateAllViews(int32_t, const doc_invalidrect* rect) override {
    if (rect == nullptr) {
      area_ = {0, 0, kWidth, kHeight};
      return;
    }
    const DevicePoint a = transform_.MapPoint({std::min(rect->x1, rect->x2) - rect->margin,
                                               std::min(rect->y1, rect->y2) - rect->margin});
    const DevicePoint b = transform_.MapPoint({std::max(rect->x1, rect->x2) + rect->margin,
                                               std::max(rect->y1, rect->y2) + rect->margin});
    if (area_.right <= area_.left) {
      area_ = {a.x, a.y, b.x + 1, b.y + 1};
    } else {
      area_ = {std::min(area_.left, a.x), std::min(area_.top, a.y),
               std::max(area_.right, b.x + 1), std::max(area_.bottom, b.y + 1)};
    }
  }
  // The damaged area within the window, emptied.
  DeviceRect Take() {
    const DeviceRect clipped{std::max(area_.left, 0), std::max(area_.top, 0),
                             std::min(area_.right, kWidth), std::min(area_.bottom, kHeight)};
    area_ = {};
    return clipped;
  }

 private:
  const ViewTransform& transform_;
  DeviceRect area_;
};

void BM_HitTest(benchmark::State& state) {
  const auto design = bench::GenerateDesign(kHitTestObjects / bench::kObjectsPerCell);
  if (!design) return state.SkipWithError("the component fixture did not open");
  CKestrolinDoc& sheet = *design->GetSheet(0);
  CDrawEditItem tracker(&sheet);
  // Over a wire of a cell in the middle of the sheet.
  const Point p{10000, 9000};
  // The first asks walk the sheet and file it in its index, as the first
  // pointer moves after an edit do.
  tracker.HitObject(p);
  tracker.HitObject(p);
  for (auto _ : state) benchmark::DoNotOptimize(tracker.HitObject(p));
  state.counters["objects"] = static_cast<double>(sheet.objects.size());
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

void BM_DragStep(benchmark::State& state) {
  const auto design = bench::GenerateDesign(2 * kSelected / bench::kObjectsPerCell);
  if (!design) return state.SkipWithError("the component fixture did not open");
  CKestrolinDoc& sheet = *design->GetSheet(0);
  DamageOwner owner(sheet.viewTransform);
  sheet.owner = &owner;
  sheet.SetEditTool();
  auto& tracker = static_cast<CDrawEditItem&>(*sheet.GetCurrentTool());
  int selected = 0;
  for (const auto& object : sheet.objects) {
    if (selected++ == kSelected) break;
    sheet.Select(object.get());
  }
  tracker.moving = true;
  tracker.lastPoint = {0, 0};
  CViewBackBuffer buffer;
  // The drag's first step collects the attached wires; the steps measured
  // follow it.
  tracker.PlaceMove({10, 0}, {10, 0});
  owner.Take();
  double x = 10;
  for (auto _ : state) {
    // Back and forth, so that the sheet stays as it was.
    x = x == 0 ? 10 : 0;
    tracker.PlaceMove({x, 0}, {x, 0});
    const DeviceRect area = owner.Take();
    if (area.right > area.left && area.bottom > area.top)
      bench::PaintArea(buffer, sheet, kWidth, kHeight, area.left, area.top,
                       area.right - area.left, area.bottom - area.top);
  }
  tracker.moving = false;
  sheet.owner = nullptr;
  state.counters["selected"] = static_cast<double>(sheet.selection.size());
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);

const bench::Check kHitTest("hit test among 50,000 objects", [](const bench::Results& r) {
  if (!r.Has("BM_HitTest")) return bench::NotRun();
  return bench::AtMost(r.Seconds("BM_HitTest") * 1e3, 1, "ms");
});

const bench::Check kDragStep("drag step of 1,000 objects with its repaint",
                             [](const bench::Results& r) {
                               if (!r.Has("BM_DragStep")) return bench::NotRun();
                               return bench::AtMost(r.Seconds("BM_DragStep") * 1e3, 16, "ms");
                             });

}  // namespace

KESTROLIN_BENCH_MAIN()
