#include "document/sheet_index.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "document/kestrolin_doc.h"
#include "schematic/drawing_object.h"

namespace {

// The side of a cell, in internal units: a few hundred pixels at zoom 1.
constexpr double kCellSize = 256;
// An object over more cells than this is offered for every area instead.
constexpr int64_t kMostCells = 64;
// A query over more cells than this is offered every object; noted areas
// over more than this have the index built again.
constexpr int64_t kMostAreaCells = kMostCells * kMostCells;
// Up to this many objects, or an eighth of the sheet, are filed one by one
// after an edit rather than having the index built again.
constexpr size_t kFewObjects = 256;
constexpr double kCellLimit = 1.0e9;

int32_t CellOf(double v) {
  return static_cast<int32_t>(std::clamp(std::floor(v / kCellSize), -kCellLimit, kCellLimit));
}

uint64_t KeyOf(int32_t x, int32_t y) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
}

template <class Span, class Visit>
void ForEachCell(const Span& span, Visit visit) {
  for (int32_t x = span.x1; x <= span.x2; ++x)
    for (int32_t y = span.y1; y <= span.y2; ++y) visit(KeyOf(x, y));
}

void SortUnique(std::vector<uint32_t>& positions) {
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
}

}  // namespace

CSheetIndex::CellSpan CSheetIndex::SpanOf(const WorldRect& area) {
  if (std::isnan(area.x1 + area.x2 + area.y1 + area.y2)) return {};
  return {CellOf(std::min(area.x1, area.x2)), CellOf(std::min(area.y1, area.y2)),
          CellOf(std::max(area.x1, area.x2)), CellOf(std::max(area.y1, area.y2))};
}

bool CSheetIndex::Few(size_t count) const {
  return count <= kFewObjects || count <= order_.size() / 8;
}

void CSheetIndex::Invalidate() {
  built_ = false;
  askedSinceChange_ = false;
  noted_.clear();
  notedCells_ = 0;
  refiled_.clear();
}

void CSheetIndex::NoteChange(const WorldRect& area) {
  if (!built_) return;
  const CellSpan span = SpanOf(area);
  notedCells_ += span.Count();
  if (!span.Filed() || notedCells_ > kMostAreaCells) return Invalidate();
  noted_.push_back(span);
}

void CSheetIndex::Gather(const CellSpan& span) {
  ForEachCell(span, [&](uint64_t key) {
    const auto cell = cells_.find(key);
    if (cell != cells_.end()) found_.insert(found_.end(), cell->second.begin(), cell->second.end());
  });
}

void CSheetIndex::File(CKestrolinDoc& sheet, uint32_t position) {
  const std::optional<WorldRect> area = sheet.DrawnArea(*order_[position]);
  CellSpan span = area ? SpanOf(*area) : CellSpan{};
  if (span.Count() > kMostCells) span = {};
  spans_[position] = span;
  if (!span.Filed()) {
    everywhere_.push_back(position);
    return;
  }
  ForEachCell(span, [&](uint64_t key) { cells_[key].push_back(position); });
}

void CSheetIndex::Unfile(uint32_t position) {
  const auto take = [position](std::vector<uint32_t>& list) {
    const auto found = std::find(list.begin(), list.end(), position);
    if (found == list.end()) return;
    *found = list.back();
    list.pop_back();
  };
  const CellSpan& span = spans_[position];
  if (!span.Filed()) return take(everywhere_);
  ForEachCell(span, [&](uint64_t key) { take(cells_[key]); });
}

void CSheetIndex::Build(CKestrolinDoc& sheet) {
  Invalidate();
  order_.clear();
  // The cells keep their storage from one build to the next: a sheet built
  // again after an edit mostly fills the same cells.
  for (auto& [key, cell] : cells_) cell.clear();
  everywhere_.clear();
  destroyedCount_ = CDrawingObject::DestroyedCount();
  order_.reserve(sheet.objects.size());
  for (const auto& owned : sheet.objects) order_.push_back(owned.get());
  spans_.assign(order_.size(), CellSpan{});
  for (uint32_t position = 0; position < order_.size(); ++position) File(sheet, position);
  built_ = true;
}

bool CSheetIndex::FileAdded(CKestrolinDoc& sheet) {
  const size_t added = sheet.objects.size() - order_.size();
  if (!Few(added)) return false;
  auto first = std::prev(sheet.objects.end(), static_cast<std::ptrdiff_t>(added));
  // With no object destroyed, the object that was last still comes just
  // before the added ones only when every one of them came at the end.
  if (!order_.empty() && std::prev(first)->get() != order_.back()) return false;
  for (; first != sheet.objects.end(); ++first) {
    order_.push_back(first->get());
    spans_.emplace_back();
    File(sheet, static_cast<uint32_t>(order_.size() - 1));
  }
  return true;
}

bool CSheetIndex::FileNotedAgain(CKestrolinDoc& sheet) {
  found_.clear();
  for (const CellSpan& span : noted_) Gather(span);
  noted_.clear();
  notedCells_ = 0;
  SortUnique(found_);
  std::vector<uint32_t> again;
  std::set_union(found_.begin(), found_.end(), refiled_.begin(), refiled_.end(),
                 std::back_inserter(again));
  if (!Few(again.size())) return false;
  for (const uint32_t position : again) {
    Unfile(position);
    File(sheet, position);
  }
  refiled_.swap(found_);
  return true;
}

bool CSheetIndex::Update(CKestrolinDoc& sheet) {
  if (destroyedCount_ != CDrawingObject::DestroyedCount() || sheet.objects.size() < order_.size())
    return false;
  if (sheet.objects.size() > order_.size() && !FileAdded(sheet)) return false;
  return noted_.empty() || FileNotedAgain(sheet);
}

const std::vector<CDrawingObject*>* CSheetIndex::ObjectsIn(CKestrolinDoc& sheet,
                                                           const WorldRect& area) {
  if (built_ && !Update(sheet)) Invalidate();
  if (!built_) {
    const uint64_t destroyed = CDrawingObject::DestroyedCount();
    if (!askedSinceChange_ || destroyedCount_ != destroyed ||
        walkedCount_ != sheet.objects.size()) {
      // Walked now; built at the next query if nothing is destroyed or
      // added before it.
      askedSinceChange_ = true;
      destroyedCount_ = destroyed;
      walkedCount_ = sheet.objects.size();
      return nullptr;
    }
    Build(sheet);
  }
  const CellSpan span = SpanOf(area);
  if (!span.Filed() || span.Count() > kMostAreaCells) {
    // An area this large meets most of the sheet: every object is offered.
    result_ = order_;
    return &result_;
  }
  found_ = everywhere_;
  Gather(span);
  SortUnique(found_);
  result_.clear();
  for (const uint32_t position : found_) result_.push_back(order_[position]);
  return &result_;
}
