#include "schematic/point_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The side of a cell, in internal units. Cells are centred on whole units,
// where drawn points mostly lie, so such a point is far from every border
// and one cell holds all the points that can coincide with it; points
// within the tolerance of a border look into the neighbour as well.
constexpr double kCellSize = 1.0;
// A little more than the tolerance, so that rounding in the cell arithmetic
// can only add a neighbour to look into, never leave one out.
constexpr double kBorderReach = 2 * kEqualTolerance;
// Cells of coordinates beyond this many cell sides share the outermost cell:
// such points are still compared exactly, only less quickly.
constexpr double kCellLimit = 4.0e15;

// The cell of a coordinate, and the neighbour across the border it lies
// close to (-1 below, 1 above, 0 neither).
int64_t CellCoordinate(double v, int64_t& step) {
  step = 0;
  if (std::isnan(v)) return std::numeric_limits<int64_t>::min() / 2;
  const double scaled = v / kCellSize + 0.5;
  const double cell = std::floor(scaled);
  const double offset = (scaled - cell) * kCellSize;
  if (offset < kBorderReach) step = -1;
  else if (kCellSize - offset < kBorderReach) step = 1;
  return static_cast<int64_t>(std::clamp(cell, -kCellLimit, kCellLimit));
}

// A strict order of coordinates in which NaN comes after every number.
bool CoordinateLess(double a, double b) {
  if (std::isnan(a)) return false;
  return std::isnan(b) || a < b;
}

}  // namespace

bool PointsCoincide(Point a, Point b) {
  return std::fabs(a.x - b.x) < kEqualTolerance && std::fabs(a.y - b.y) < kEqualTolerance;
}

bool PointLess(Point a, Point b) {
  if (CoordinateLess(a.x, b.x)) return true;
  return !CoordinateLess(b.x, a.x) && CoordinateLess(a.y, b.y);
}

size_t PlaneCellHash::operator()(const PlaneCell& cell) const {
  // The two coordinates mixed by the finaliser of SplitMix64.
  uint64_t z =
      static_cast<uint64_t>(cell.first) * 0x9E3779B97F4A7C15u + static_cast<uint64_t>(cell.second);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return static_cast<size_t>(z ^ (z >> 31));
}

PointIndex::Near PointIndex::NearCells(Point p) {
  Near near{};
  near.cell = {CellCoordinate(p.x, near.stepX), CellCoordinate(p.y, near.stepY)};
  return near;
}

uint32_t PointIndex::TagOf(const PlaneCell& cell) {
  return static_cast<uint32_t>(PlaneCellHash()(cell));
}

size_t PointIndex::SlotOf(const PlaneCell& cell, uint32_t tag) const {
  const size_t mask = slots.size() - 1;
  for (size_t slot = tag & mask;; slot = (slot + 1) & mask) {
    const Slot& at = slots[slot];
    if (at.head == kEnd) return slot;
    if (at.tag == tag && NearCells(entries[at.head].point).cell == cell) return slot;
  }
}

uint32_t PointIndex::HeadOf(const PlaneCell& cell) const {
  return slots.empty() ? kEnd : slots[SlotOf(cell, TagOf(cell))].head;
}

void PointIndex::Grow(size_t cells) {
  size_t size = 16;
  while (size < 2 * cells) size *= 2;
  if (size <= slots.size()) return;
  std::vector<Slot> old = std::move(slots);
  slots.assign(size, Slot{});
  // Distinct cells: each goes to the first empty slot of its probe run.
  const size_t mask = size - 1;
  for (const Slot& slot : old) {
    if (slot.head == kEnd) continue;
    size_t at = slot.tag & mask;
    while (slots[at].head != kEnd) at = (at + 1) & mask;
    slots[at] = slot;
  }
}

size_t PointIndex::Add(Point p, uint32_t value) {
  Grow(usedSlots + 1);
  const PlaneCell cell = NearCells(p).cell;
  const uint32_t tag = TagOf(cell);
  Slot& slot = slots[SlotOf(cell, tag)];
  if (slot.head == kEnd) {
    slot.tag = tag;
    ++usedSlots;
  }
  const uint32_t entry = static_cast<uint32_t>(entries.size());
  entries.push_back({p, slot.head, value});
  slot.head = entry;
  return entry;
}

void PointIndex::Reserve(size_t count) {
  Grow(count);
  entries.reserve(count);
}

void PointIndex::Clear() {
  slots.clear();
  usedSlots = 0;
  entries.clear();
}

bool TolerantPointSet::Insert(Point p) {
  bool present = false;
  index.ForEachNear(p, [&](size_t, Point q) { present = present || PointsCoincide(q, p); });
  if (present) return false;
  index.Add(p);
  points.push_back(p);
  return true;
}

std::vector<Point> TolerantPointSet::Sorted() const {
  std::vector<Point> sorted = points;
  std::sort(sorted.begin(), sorted.end(), PointLess);
  return sorted;
}

void TolerantPointSet::Clear() {
  points.clear();
  index.Clear();
}
