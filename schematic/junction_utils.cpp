/*
 * Keeps junctions and wires in step with the objects of a sheet. AddObject collects the points and
 * segments an object touches; Update takes them in sorted order and settles for each point whether
 * a junction belongs there, merging or splitting wires when allowed. A wire absorbed by a merge
 * stays in the sheet, listed in wiresToRemove, until the end of Update. The grid serves lookups
 * while Update runs and is refiled after a change to the sheet.
 */
#include "schematic/junction_utils.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "document/kestrolin_doc.h"
#include "document/undo_step.h"
#include "schematic/draw_line.h"
#include "schematic/line_utils.h"
#include "schematic/object_kinds.h"

namespace {

bool OnSegment(Point p, Point a, Point b) {
  // Nothing outside the segment's box, grown by the tolerance, is on it:
  // most points are ruled out without measuring.
  const double t = kOnSegmentTolerance;
  if (p.x < std::min(a.x, b.x) - t || p.x > std::max(a.x, b.x) + t ||
      p.y < std::min(a.y, b.y) - t || p.y > std::max(a.y, b.y) + t)
    return false;
  Point closest;
  return CLineUtils(a, b).Distance(p, closest) <= t;
}

bool HasNoLength(const CDrawingObject& wire) { return PointsCoincide(wire.point1, wire.point2); }

// The object's box grown by the on-segment tolerance contains `p`.
bool NearBox(const CDrawingObject& object, Point p) {
  const double t = kOnSegmentTolerance;
  return p.x >= std::min(object.point1.x, object.point2.x) - t &&
         p.x <= std::max(object.point1.x, object.point2.x) + t &&
         p.y >= std::min(object.point1.y, object.point2.y) - t &&
         p.y <= std::max(object.point1.y, object.point2.y) + t;
}

template <typename Visit>
void ForEachConnectionPoint(const CDrawingObject& object, Visit&& visit) {
  ConnectionCursor cursor;
  object.BeginConnectionPoints(cursor);
  while (object.NextConnectionPoint(cursor)) visit(cursor.point);
}

// Widens the extent a1..a2 of the first wire along one axis to the range of
// all four values, keeping its direction.
void Widen(double& a1, double& a2, double b1, double b2) {
  const double low = std::min({a1, a2, b1, b2});
  const double high = std::max({a1, a2, b1, b2});
  // The direction survives: 30 to 10 widened by 30 to 50 becomes 50 to 10, so point1 stays the
  // larger end.
  if (a2 > a1) {
    a1 = low;
    a2 = high;
  } else {
    a1 = high;
    a2 = low;
  }
}

}  // namespace

// Cells of 100 units; an object over more than kMostCells cells is offered
// for every query.
class CJunctionUtils::BoxGrid {
 public:
  static constexpr double kCell = 100;
  static constexpr int64_t kMostCells = 256;

  // Files each object under every cell its grown box touches. An id is the object's place in the
  // sheet, so sorted ids give sheet order.
  BoxGrid(CKestrolinDoc& sheet, uint64_t reshaped)
      : objectCount_(sheet.objects.size()),
        destroyed_(CDrawingObject::DestroyedCount()),
        reshaped_(reshaped) {
    for (const auto& owned : sheet.objects) {
      const auto id = static_cast<uint32_t>(order_.size());
      CDrawingObject& object = *owned;
      order_.push_back(&object);
      const Box box = BoxOf(object.point1, object.point2);
      // Tested before CellCount, whose size check lets a NaN through to an integer cast that is
      // undefined for it.
      if (!std::isfinite(box.x1) || !std::isfinite(box.y1) || !std::isfinite(box.x2) ||
          !std::isfinite(box.y2) || CellCount(box) > kMostCells) {
        everywhere_.push_back(id);
        continue;
      }
      ForEachCell(box, [&](PlaneCell cell) { cells_[cell].push_back(id); });
    }
  }
  // Built from the sheet as it still is.
  bool Current(const CKestrolinDoc& sheet, uint64_t reshaped) const {
    // One object removed and another added leave the size equal, so the count of destroyed objects
    // is compared as well. Moving a wire's ends changes neither; `reshaped` covers that.
    return objectCount_ == sheet.objects.size() && destroyed_ == CDrawingObject::DestroyedCount() &&
           reshaped_ == reshaped;
  }
  // Gives candidates, not hits: callers still measure each object against the point or segment.
  void Find(Point a, Point b, std::vector<CDrawingObject*>& out) {
    found_ = everywhere_;
    const Box box = BoxOf(a, b);
    // A query over too many cells gets the whole sheet, which saves visiting them one by one.
    if (CellCount(box) > kMostCells) {
      out = order_;
      return;
    }
    ForEachCell(box, [&](PlaneCell cell) {
      const auto filed = cells_.find(cell);
      if (filed != cells_.end()) found_.insert(found_.end(), filed->second.begin(), filed->second.end());
    });
    // An object filed in several cells turns up several times. Sorting puts the repeats together
    // for unique, 7, 2, 7 becoming 2, 7, and restores sheet order, which decides the wire a merge
    // keeps.
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    out.clear();
    for (uint32_t id : found_) out.push_back(order_[id]);
  }

 private:
  struct Box {
    double x1, y1, x2, y2;
  };
  static Box BoxOf(Point a, Point b) {
    const double t = kOnSegmentTolerance;
    return {std::min(a.x, b.x) - t, std::min(a.y, b.y) - t, std::max(a.x, b.x) + t,
            std::max(a.y, b.y) + t};
  }
  // floor, not truncation, keeps cells equally wide across zero: -50 falls in cell -1 and 50 in
  // cell 0.
  static int64_t CellOf(double v) { return static_cast<int64_t>(std::floor(v / kCell)); }
  static int64_t CellCount(const Box& box) {
    if (std::fabs(box.x1) > 1e15 || std::fabs(box.x2) > 1e15 || std::fabs(box.y1) > 1e15 ||
        std::fabs(box.y2) > 1e15)
      return kMostCells + 1;
    // The + 1 counts both end cells: from -1 to 101 the cells are -1, 0 and 1, three along that
    // axis.
    return (CellOf(box.x2) - CellOf(box.x1) + 1) * (CellOf(box.y2) - CellOf(box.y1) + 1);
  }
  template <typename Visit>
  static void ForEachCell(const Box& box, Visit&& visit) {
    for (int64_t x = CellOf(box.x1); x <= CellOf(box.x2); ++x)
      for (int64_t y = CellOf(box.y1); y <= CellOf(box.y2); ++y) visit(PlaneCell{x, y});
  }

  size_t objectCount_;
  uint64_t destroyed_;
  uint64_t reshaped_;
  // Pointers the sheet owns, usable only while Current holds.
  std::vector<CDrawingObject*> order_;
  std::unordered_map<PlaneCell, std::vector<uint32_t>, PlaneCellHash> cells_;
  std::vector<uint32_t> everywhere_;
  // Scratch list kept between queries to reuse its memory.
  std::vector<uint32_t> found_;
};

CJunctionUtils::CJunctionUtils(CKestrolinDoc* owner) : sheet(owner) {}

// The grid is not copied, since each object holds its own and files it in Update.
CJunctionUtils::CJunctionUtils(const CJunctionUtils& other)
    : sheet(other.sheet),
      segments(other.segments),
      segmentIndex(other.segmentIndex),
      wiresToRemove(other.wiresToRemove) {}

CJunctionUtils& CJunctionUtils::operator=(const CJunctionUtils& other) {
  if (this == &other) return *this;
  sheet = other.sheet;
  segments = other.segments;
  segmentIndex = other.segmentIndex;
  wiresToRemove = other.wiresToRemove;
  // Current compares counts but not the sheet itself, so a grid of the former sheet could pass as
  // current.
  grid.reset();
  return *this;
}

// Defined here because destroying the grid needs the complete BoxGrid type.
CJunctionUtils::~CJunctionUtils() = default;

// The result refers to the member `near`, so the next call overwrites it; a caller must finish its
// loop before anything that looks up again.
const std::vector<CDrawingObject*>& CJunctionUtils::ObjectsNear(Point a, Point b) {
  if (grid && grid->Current(*sheet, reshaped)) {
    grid->Find(a, b, near);
    return near;
  }
  // Only an existing grid is refiled. Without one the whole sheet is offered, which gives the same
  // outcome more slowly.
  if (grid) {
    grid = std::make_unique<BoxGrid>(*sheet, reshaped);
    grid->Find(a, b, near);
    return near;
  }
  near.clear();
  for (const auto& owned : sheet->objects) near.push_back(owned.get());
  return near;
}

bool CJunctionUtils::Enabled() const { return sheet != nullptr && sheet->options.AutoJunc == 1; }

// A single point is stored as a segment whose two ends coincide, which is how Update and DrawMarks
// tell the two apart.
void CJunctionUtils::Collect(Point first, Point second) {
  const PointIndex::Entry& found =
      segmentIndex.FindOrAdd(first, 0, [&](const PointIndex::Entry& entry) {
        return PointsCoincide(segments[entry.number].second, second);
      });
  // A new entry is numbered with the current length of `segments`, so the list and its index must
  // grow and be cleared together.
  if (found.number == segments.size()) segments.push_back({first, second});
}

void CJunctionUtils::AddObject(const CDrawingObject& object) {
  if (!Enabled()) return;
  switch (object.GetType()) {
    case object_kinds::kJunction.typeCode:
      Collect(object.point1, object.point1);
      break;
    case object_kinds::kWire.typeCode:
      Collect(object.point1, object.point2);
      break;
    default:
      ForEachConnectionPoint(object, [&](Point p) { Collect(p, p); });
  }
}

// Orders by first end, then second. The order matters because each point settled can change the
// wires that later points see.
std::vector<CJunctionUtils::Segment> CJunctionUtils::SortedSegments() const {
  std::vector<Segment> sorted = segments;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Segment& a, const Segment& b) {
    if (PointLess(a.first, b.first)) return true;
    return !PointLess(b.first, a.first) && PointLess(a.second, b.second);
  });
  return sorted;
}

void CJunctionUtils::Update(bool allowWireChanges) {
  if (!Enabled()) return;
  // The batch is copied and the lists emptied before any change, so whatever is collected
  // meanwhile waits for the next Update.
  const std::vector<Segment> collected = SortedSegments();
  segments.clear();
  segmentIndex.Clear();
  // The sheet is filed once, and again after each change this makes; not at
  // all when nothing was collected.
  if (!collected.empty()) {
    grid = std::make_unique<BoxGrid>(*sheet, reshaped);
    for (const Segment& s : collected) {
      if (PointsCoincide(s.first, s.second))
        UpdatePoint(s.first, allowWireChanges);
      else
        UpdateSegment(s.first, s.second, allowWireChanges);
    }
    grid.reset();
  }
  if (!allowWireChanges) return;
  for (CDrawingObject* wire : wiresToRemove) {
    // A wire the sheet no longer holds is passed over.
    const auto position = sheet->Find(wire);
    if (position != sheet->objects.end()) sheet->DeleteObject(position);
  }
  wiresToRemove.clear();
}

void CJunctionUtils::UpdateSegment(Point a, Point b, bool allowWireChanges) {
  if (!Enabled()) return;
  // Points are gathered first and settled after the loop, because UpdatePoint can change the sheet
  // and refill the list being walked here.
  TolerantPointSet points;
  const double t = kOnSegmentTolerance;
  for (const CDrawingObject* candidate : ObjectsNear(a, b)) {
    const CDrawingObject& object = *candidate;
    switch (object.GetType()) {
      case object_kinds::kJunction.typeCode:
        if (OnSegment(object.point1, a, b)) points.Insert(object.point1);
        break;
      case object_kinds::kWire.typeCode:
        if (OnSegment(object.point1, a, b)) points.Insert(object.point1);
        if (OnSegment(object.point2, a, b)) points.Insert(object.point2);
        break;
      default:
        // Testing the object's grown box first spares walking the connection points of objects the
        // segment misses.
        if (CLineUtils::CrossesRect(a, b, std::min(object.point1.x, object.point2.x) - t,
                                    std::max(object.point1.x, object.point2.x) + t,
                                    std::min(object.point1.y, object.point2.y) - t,
                                    std::max(object.point1.y, object.point2.y) + t))
          ForEachConnectionPoint(object, [&](Point p) {
            if (OnSegment(p, a, b)) points.Insert(p);
          });
    }
  }
  for (Point p : points.Sorted()) UpdatePoint(p, allowWireChanges);
}

// Surveys everything that meets at `p` first, then changes the sheet, so the object list is not
// altered while it is being read.
void CJunctionUtils::UpdatePoint(Point p, bool allowWireChanges) {
  if (!Enabled()) return;
  int count = 0;
  bool connectionEnd = false;
  CDrawingObject* junction = nullptr;
  CDrawingObject* firstWire = nullptr;
  CDrawingObject* otherWire = nullptr;
  CDrawingObject* throughWire = nullptr;
  for (CDrawingObject* object : ObjectsNear(p, p)) {
    switch (object->GetType()) {
      case object_kinds::kJunction.typeCode:
        if (PointsCoincide(object->point1, p)) junction = object;
        break;
      case object_kinds::kWire.typeCode:
        // An absorbed wire is still in the sheet, but the widened wire already covers it and it
        // would count twice. A wire without length would count as an end although it leads
        // nowhere.
        if (wiresToRemove.contains(object) || HasNoLength(*object)) break;
        if (!OnSegment(p, object->point1, object->point2)) break;
        // firstWire keeps the first wire met, otherWire the last of the rest.
        ++count;
        (firstWire == nullptr ? firstWire : otherWire) = object;
        if (PointsCoincide(p, object->point1) || PointsCoincide(p, object->point2)) {
          connectionEnd = true;
        } else {
          ++count;  // a wire passing through counts twice
          throughWire = object;
        }
        break;
      default:
        if (!NearBox(*object, p)) break;
        ForEachConnectionPoint(*object, [&](Point k) {
          if (!PointsCoincide(k, p)) return;
          ++count;
          connectionEnd = true;
        });
    }
  }
  // A wire ending on a passing one gives 1 + 2 = 3 with an end, so a junction. Two wires that
  // merely cross give 4 but no end, so none. Two ends meeting give 2, so none, and the wires may
  // merge; a connection point there makes it 3 and keeps them apart.
  const bool needsJunction = count > 2 && connectionEnd;
  if (needsJunction) {
    if (junction == nullptr) sheet->AddJunction(p);
  } else {
    if (junction != nullptr) sheet->DeleteObject(sheet->Find(junction));
    if (allowWireChanges && firstWire != nullptr && otherWire != nullptr)
      MergeWires(*firstWire, *otherWire);
  }
  // The split leaves two wires ending at `p`, which count 1 + 1 like the passing wire's 2, so a
  // later visit reaches the same decision.
  if (allowWireChanges && needsJunction && throughWire != nullptr) SplitWire(*throughWire, p);
}

void CJunctionUtils::MergeWires(CDrawingObject& first, CDrawingObject& other) {
  // Both wires were found on the same point, so a shared axis puts them on one line. The
  // comparison is exact: slanted wires are not merged even when they line up.
  const bool horizontal = first.point1.y == first.point2.y && other.point1.y == other.point2.y;
  const bool vertical = first.point1.x == first.point2.x && other.point1.x == other.point2.x;
  if (!horizontal && !vertical) return;
  // A merge adds and destroys nothing yet, so only this count makes the grid refile the longer
  // wire.
  ++reshaped;
  // Recorded before the ends move, while the wire still has its old extent; Invalidate likewise
  // runs at the old extent and again at the new one.
  sheet->RecordUndo(UndoEntry::kModified, &first);
  first.Invalidate(1);
  if (horizontal)
    Widen(first.point1.x, first.point2.x, other.point1.x, other.point2.x);
  else
    Widen(first.point1.y, first.point2.y, other.point1.y, other.point2.y);
  first.Invalidate(1);
  wiresToRemove.insert(&other);
}

// `p` must lie between the ends. A wire from 0 to 100 split at 40 leaves a new piece from 0 to 40
// and itself from 40 to 100.
void CJunctionUtils::SplitWire(CDrawingObject& wire, Point p) {
  // The cast relies on the caller passing only objects with the wire type code.
  const auto& line = static_cast<const CDrawLine&>(wire);
  // Made before point1 moves, since the piece starts at the old end.
  std::unique_ptr<CDrawingObject> piece = line.NewPiece(wire.point1, p);
  sheet->AddObject(piece);
  sheet->RecordUndo(UndoEntry::kModified, &wire);
  wire.Invalidate(1);
  wire.point1 = p;
  ++reshaped;
}

// Draws again the junctions touched by segments still waiting for Update; once Update has emptied
// the list, none are marked.
void CJunctionUtils::DrawMarks(CContext& context) {
  if (!Enabled()) return;
  for (const auto& owned : sheet->objects) {
    CDrawingObject& object = *owned;
    if (object.GetType() != object_kinds::kJunction.typeCode) continue;
    const bool marked = std::any_of(segments.begin(), segments.end(), [&](const Segment& s) {
      return PointsCoincide(s.first, s.second) ? PointsCoincide(object.point1, s.first)
                                               : OnSegment(object.point1, s.first, s.second);
    });
    if (marked) object.Draw(context, 0, 0, 1);
  }
}
