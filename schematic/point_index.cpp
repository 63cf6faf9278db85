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

size_t PointIndex::SlotOf(const PlaneCell& cell) const {
  const size_t mask = slots.size() - 1;
  size_t slot = PlaneCellHash()(cell) & mask;
  while (slots[slot].head != kEnd && slots[slot].cell != cell) slot = (slot + 1) & mask;
  return slot;
}

size_t PointIndex::HeadOf(const PlaneCell& cell) const {
  return slots.empty() ? kEnd : slots[SlotOf(cell)].head;
}

void PointIndex::Grow(size_t cells) {
  size_t size = 16;
  while (size < 2 * cells) size *= 2;
  if (size <= slots.size()) return;
  std::vector<Slot> old = std::move(slots);
  slots.assign(size, Slot{});
  for (const Slot& slot : old) {
    if (slot.head != kEnd) slots[SlotOf(slot.cell)] = slot;
  }
}

void PointIndex::Add(Point p, size_t id) {
  Grow(usedSlots + 1);
  const PlaneCell cell = NearCells(p).cell;
  Slot& slot = slots[SlotOf(cell)];
  if (slot.head == kEnd) {
    slot.cell = cell;
    ++usedSlots;
  }
  entries.push_back({p, id, slot.head});
  slot.head = entries.size() - 1;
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
  index.Add(p, points.size());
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
