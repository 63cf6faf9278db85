#include "document/sheet_index.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "document/kestrolin_doc.h"
#include "schematic/drawing_object.h"

namespace {

// The side of a cell, in internal units: a few hundred pixels at zoom 1.
constexpr double kCellSize = 256;
// An object over more cells than this is offered for every area instead.
constexpr int64_t kMostCells = 64;
constexpr double kCellLimit = 1.0e9;

int64_t CellOf(double v) {
  return static_cast<int64_t>(std::clamp(std::floor(v / kCellSize), -kCellLimit, kCellLimit));
}

uint64_t KeyOf(int64_t x, int64_t y) {
  return (static_cast<uint64_t>(x) << 32) ^ static_cast<uint32_t>(y);
}

}  // namespace

void CSheetIndex::Build(CKestrolinDoc& sheet) {
  order_.clear();
  // The cells keep their storage from one build to the next: a sheet built
  // again after an edit mostly fills the same cells.
  for (auto& [key, cell] : cells_) cell.clear();
  everywhere_.clear();
  objectCount_ = sheet.objects.size();
  destroyedCount_ = CDrawingObject::DestroyedCount();
  order_.reserve(objectCount_);
  for (const auto& owned : sheet.objects) {
    const auto position = static_cast<uint32_t>(order_.size());
    order_.push_back(owned.get());
    const std::optional<WorldRect> area = sheet.DrawnArea(*owned);
    if (!area || std::isnan(area->x1 + area->x2 + area->y1 + area->y2)) {
      everywhere_.push_back(position);
      continue;
    }
    const int64_t x1 = CellOf(area->x1);
    const int64_t x2 = CellOf(area->x2);
    const int64_t y1 = CellOf(area->y1);
    const int64_t y2 = CellOf(area->y2);
    if ((x2 - x1 + 1) * (y2 - y1 + 1) > kMostCells) {
      everywhere_.push_back(position);
      continue;
    }
    for (int64_t x = x1; x <= x2; ++x)
      for (int64_t y = y1; y <= y2; ++y) cells_[KeyOf(x, y)].push_back(position);
  }
  built_ = true;
}

const std::vector<CDrawingObject*>* CSheetIndex::ObjectsIn(CKestrolinDoc& sheet,
                                                           const WorldRect& area) {
  if (built_ && (objectCount_ != sheet.objects.size() ||
                 destroyedCount_ != CDrawingObject::DestroyedCount())) {
    Invalidate();
  }
  if (!built_) {
    if (!askedSinceChange_) {
      askedSinceChange_ = true;
      objectCount_ = sheet.objects.size();
      destroyedCount_ = CDrawingObject::DestroyedCount();
      return nullptr;
    }
    if (objectCount_ != sheet.objects.size() ||
        destroyedCount_ != CDrawingObject::DestroyedCount()) {
      // Changed since the walk: walk again.
      objectCount_ = sheet.objects.size();
      destroyedCount_ = CDrawingObject::DestroyedCount();
      return nullptr;
    }
    Build(sheet);
  }
  found_ = everywhere_;
  const int64_t x1 = CellOf(std::min(area.x1, area.x2));
  const int64_t x2 = CellOf(std::max(area.x1, area.x2));
  const int64_t y1 = CellOf(std::min(area.y1, area.y2));
  const int64_t y2 = CellOf(std::max(area.y1, area.y2));
  if ((x2 - x1 + 1) * (y2 - y1 + 1) > kMostCells * kMostCells) {
    // An area this large meets most of the sheet: every object is offered.
    found_.resize(order_.size());
    for (size_t i = 0; i < found_.size(); ++i) found_[i] = static_cast<uint32_t>(i);
  } else {
    for (int64_t x = x1; x <= x2; ++x) {
      for (int64_t y = y1; y <= y2; ++y) {
        const auto cell = cells_.find(KeyOf(x, y));
        if (cell != cells_.end()) found_.insert(found_.end(), cell->second.begin(), cell->second.end());
      }
    }
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
  }
  result_.clear();
  for (const uint32_t position : found_) result_.push_back(order_[position]);
  return &result_;
}
