/*
 * Collects the wires and buses attached to the dragged selection, moves their ends with it and
 * tidies the wires afterwards. The first MoveBy runs BeginDrag, which fills `entries`; each step
 * then shifts the ends that have no host by the offset and re-places the others by their ratio
 * along the host. Finish merges and deletes wires, then updates the junctions; TidyWire reaches
 * the same code with a single entry. `entryIndex` must give each wire's position in `entries`, and
 * Reset must set the anchor area before BeginDrag reads it.
 */
#include "schematic/drag_utils.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "document/kestrolin_doc.h"
#include "document/undo_step.h"
#include "schematic/drawing_object.h"
#include "schematic/line_utils.h"
#include "schematic/object_kinds.h"

namespace {

bool IsWire(const CDrawingObject& object) {
  return object.GetType() == object_kinds::kWire.typeCode;
}

// Buses follow a drag as wires do, but merging and deletion test IsWire alone, so a bus of no
// length stays on the sheet.
bool IsWireOrBus(const CDrawingObject& object) {
  return IsWire(object) || object.GetType() == object_kinds::kBus.typeCode;
}

bool OnSegment(Point p, Point a, Point b) {
  Point closest;
  return CLineUtils(a, b).Distance(p, closest) <= kOnSegmentTolerance;
}

bool HasNoLength(const CDrawingObject& wire) { return PointsCoincide(wire.point1, wire.point2); }

// The comparison is exact: a wire from (0, 0) to (40, 0.001) lies on neither axis and is not
// merged. A wire without length would pass as both horizontal and vertical, so the merge sorts
// those out first.
bool IsHorizontal(const CDrawingObject& wire) { return wire.point1.y == wire.point2.y; }

bool IsVertical(const CDrawingObject& wire) { return wire.point1.x == wire.point2.x; }

double Length(const CDrawingObject& wire) {
  return std::hypot(wire.point2.x - wire.point1.x, wire.point2.y - wire.point1.y);
}

// At or beyond either end the end itself is returned, so rounding cannot pull a point off it. From
// (0, 0) to (40, 0), a ratio of 0.25 gives (10, 0).
Point Along(Point a, Point b, double ratio) {
  if (ratio <= 0) return a;
  if (ratio >= 1) return b;
  return {a.x + (b.x - a.x) * ratio, a.y + (b.y - a.y) * ratio};
}

// Extends `d` along the axis it shares with `c` over the union of both:
// each end goes to the extreme of the union on its own side.
void Absorb(CDrawingObject& d, const CDrawingObject& c) {
  // The caller must have checked that both wires share an axis, as only the coordinate along it is
  // changed. `d1` and `d2` are references and write straight into `d`.
  const bool horizontal = IsHorizontal(d);
  double& d1 = horizontal ? d.point1.x : d.point1.y;
  double& d2 = horizontal ? d.point2.x : d.point2.y;
  const double c1 = horizontal ? c.point1.x : c.point1.y;
  const double c2 = horizontal ? c.point2.x : c.point2.y;
  const double low = std::min({d1, d2, c1, c2});
  const double high = std::max({d1, d2, c1, c2});
  // The direction of `d` is kept: running from 30 to 10 and absorbing 0 to 20, it ends up running
  // from 30 to 0.
  if (d1 <= d2) {
    d1 = low;
    d2 = high;
  } else {
    d1 = high;
    d2 = low;
  }
}

template <typename Visit>
void ForEachConnectionPoint(const CDrawingObject& object, Visit&& visit) {
  ConnectionCursor cursor;
  object.BeginConnectionPoints(cursor);
  while (object.NextConnectionPoint(cursor)) visit(cursor.point);
}

}  // namespace

CDragUtils::CDragUtils(CKestrolinDoc* owner) : sheet(owner), junctions(owner) {}

// Clearing `active` makes the next MoveBy collect afresh. The corners come by value, so a caller
// may pass the current anchors to keep the area.
void CDragUtils::Reset(Point corner1, Point corner2) {
  active = 0;
  entries.clear();
  entryIndex.clear();
  pendingDeletions.clear();
  anchor1 = corner1;
  anchor2 = corner2;
}

// The borders count as inside. After a click both corners are the same point, so only a wire end
// exactly there is inside.
bool CDragUtils::InAnchor(Point p) const {
  return p.x >= std::min(anchor1.x, anchor2.x) && p.x <= std::max(anchor1.x, anchor2.x) &&
         p.y >= std::min(anchor1.y, anchor2.y) && p.y <= std::max(anchor1.y, anchor2.y);
}

ptrdiff_t CDragUtils::EntryOf(const CDrawingObject* wire) const {
  const auto found = entryIndex.find(wire);
  return found == entryIndex.end() ? -1 : static_cast<ptrdiff_t>(found->second);
}

void CDragUtils::BeginDrag() {
  active = 1;
  entries.clear();
  entryIndex.clear();
  // Undo entries are recorded before anything moves, so they hold the positions from before the
  // drag.
  for (CDrawingObject* object : sheet->selection) {
    sheet->RecordUndo(UndoEntry::kModified, object);
    ForEachConnectionPoint(*object, [&](Point p) { AddWiresAtPoint(p); });
  }
  // Selected wires get entries too, because one of them may move by one end only.
  for (CDrawingObject* object : sheet->selection) {
    if (!IsWireOrBus(*object)) continue;
    bool startInside = InAnchor(object->point1);
    bool endInside = InAnchor(object->point2);
    // With neither end in the area, the wire moves whole. A wire from (0, 0) to (100, 0) picked at
    // (50, 0) moves both ends; picked at (0, 0), it moves its first point alone.
    if (!startInside && !endInside) {
      AddWiresAtPoint(object->point1);
      AddWiresAtPoint(object->point2);
      startInside = endInside = true;
    }
    AddEntry({.followsStart = startInside, .followsEnd = endInside, .wire = object});
  }
}

void CDragUtils::AddWiresAtPoint(Point p) {
  for (const auto& owned : sheet->objects) {
    CDrawingObject* wire = owned.get();
    // Selected wires are left to BeginDrag, which decides from the anchor area which of their ends
    // move.
    if (sheet->selection.contains(wire) || !IsWireOrBus(*wire)) continue;
    const bool start = PointsCoincide(wire->point1, p);
    const bool end = PointsCoincide(wire->point2, p);
    if (!start && !end) continue;
    sheet->RecordUndo(UndoEntry::kModified, wire);
    // No host is set, so these ends shift by the plain drag offset.
    AddEntry({.followsStart = start, .followsEnd = end, .wire = wire});
  }
}

// Every new entry looks for the wires ending on its own wire, which become
// entries in turn. The search runs depth first, as a recursion would, on a
// stack of its own so that long chains of wires cannot exhaust the thread's.
void CDragUtils::AddEntry(const DragWireEntry& entry) {
  // `next` keeps the place in the sheet's objects, so the scan of a wire resumes there once the
  // wires found on it are done.
  struct Search {
    CDrawingObject* wire;
    bool startMoves;
    bool endMoves;
    std::list<std::unique_ptr<CDrawingObject>>::iterator next;
  };
  std::vector<Search> stack;
  // Answers whether the entry is new, and then starts its search.
  const auto add = [&](const DragWireEntry& e) {
    const ptrdiff_t existing = EntryOf(e.wire);
    // A known wire is not searched again, which ends the search when wires form a loop. It can
    // still gain a moving end, but an end that already follows keeps its first host, so each end
    // has one source of movement.
    if (existing >= 0) {
      DragWireEntry& known = entries[existing];
      if (e.followsStart && !known.followsStart) {
        known.followsStart = 1;
        known.startHost = e.startHost;
        known.startRatio = e.startRatio;
      }
      if (e.followsEnd && !known.followsEnd) {
        known.followsEnd = 1;
        known.endHost = e.endHost;
        known.endRatio = e.endRatio;
      }
      return;
    }
    // The index is taken before the push: with three entries present, the new one gets position 3.
    entryIndex[e.wire] = entries.size();
    entries.push_back(e);
    stack.push_back({e.wire, e.followsStart != 0, e.followsEnd != 0, sheet->objects.begin()});
  };
  add(entry);
  while (!stack.empty()) {
    Search& search = stack.back();
    if (search.next == sheet->objects.end()) {
      stack.pop_back();
      continue;
    }
    CDrawingObject* other = (search.next++)->get();
    const CDrawingObject& wire = *search.wire;
    if (other == &wire || !IsWireOrBus(*other)) continue;
    const Point a = wire.point1;
    const Point b = wire.point2;
    // A host without length places every point on it at its first point.
    const double length = Length(wire);
    // The ratio is the distance from the host's first point over its length: on a host from (0, 0)
    // to (40, 0), a point at (10, 0) gives 0.25.
    const auto ratio = [&](Point p) {
      return length > 0 ? std::hypot(p.x - a.x, p.y - a.y) / length : 0.0;
    };
    const bool startOn = OnSegment(other->point1, a, b);
    const bool endOn = OnSegment(other->point2, a, b);
    if (!startOn && !endOn) continue;
    const double startRatio = startOn ? ratio(other->point1) : 0;
    const double endRatio = endOn ? ratio(other->point2) : 0;
    // A wire touching this wire at its fixed end does not follow.
    const auto follows = [&](double r) {
      return (search.startMoves && r < 1) || (search.endMoves && r > 0);
    };
    if (!((startOn && follows(startRatio)) || (endOn && follows(endRatio)))) continue;
    sheet->RecordUndo(UndoEntry::kModified, other);
    // Both touching ends are tied to the host even if only one of them follows; the one at the
    // fixed end is simply put back on a point that does not move.
    DragWireEntry found{.followsStart = startOn, .followsEnd = endOn, .wire = other};
    if (startOn) {
      found.startHost = search.wire;
      found.startRatio = startRatio;
    }
    if (endOn) {
      found.endHost = search.wire;
      found.endRatio = endRatio;
    }
    add(found);  // may grow the stack: `search` is not used after this
  }
}

// Runs before and after a step, so that junctions and repainting cover both the old and the new
// places. It also clears the done marks, which the step relies on.
void CDragUtils::MarkEntries() {
  for (DragWireEntry& entry : entries) {
    junctions.AddObject(*entry.wire);
    entry.wire->Invalidate(1);
    entry.startDone = entry.endDone = 0;
  }
}

void CDragUtils::MoveBy(Point offset) {
  if (active == 0) BeginDrag();
  // Tested after BeginDrag, so even a first step of no size collects the wires.
  if (std::fabs(offset.x) < kEqualTolerance && std::fabs(offset.y) < kEqualTolerance) return;
  for (CDrawingObject* object : sheet->selection) {
    // Wires with an entry are moved through it below; moving them here as well would shift them
    // twice.
    if (EntryOf(object) >= 0) continue;
    object->Invalidate(1);
    junctions.AddObject(*object);
    object->Move(offset);
    junctions.AddObject(*object);
    object->Invalidate(1);
  }
  MarkEntries();
  for (size_t i = 0; i < entries.size(); ++i) {
    DragWireEntry& entry = entries[i];
    bool moved = false;
    if (entry.followsStart && entry.startHost == nullptr) {
      entry.startDone = 1;
      entry.wire->point1 = {entry.wire->point1.x + offset.x, entry.wire->point1.y + offset.y};
      moved = true;
    }
    if (entry.followsEnd && entry.endHost == nullptr) {
      entry.endDone = 1;
      entry.wire->point2 = {entry.wire->point2.x + offset.x, entry.wire->point2.y + offset.y};
      moved = true;
    }
    // Called once both free ends have shifted, so points lying on this wire are not placed while
    // one of them is still to move.
    if (moved) RerouteOnWire(entry.wire);
  }
  MarkEntries();
  // Finish leaves the anchor alone, so it has to travel with the selection to cover the same wire
  // ends in a later drag.
  anchor1 = {anchor1.x + offset.x, anchor1.y + offset.y};
  anchor2 = {anchor2.x + offset.x, anchor2.y + offset.y};
  junctions.Update(false);
}

// Re-places the points that lie on a moved wire, then those on the wires so
// moved, depth first, on a stack of its own.
void CDragUtils::RerouteOnWire(CDrawingObject* moved) {
  struct Reroute {
    CDrawingObject* host;
    size_t next;
  };
  std::vector<Reroute> stack{{moved, 0}};
  while (!stack.empty()) {
    Reroute& reroute = stack.back();
    if (reroute.next == entries.size()) {
      stack.pop_back();
      continue;
    }
    DragWireEntry& entry = entries[reroute.next++];
    const CDrawingObject& host = *reroute.host;
    bool placed = false;
    // The done mark lets an end be placed once per step, which also stops loops of wires. If a
    // host from (0, 0) to (40, 0) has its first point moved to (0, 20), a ratio of 0.25 puts the
    // end at (10, 15).
    if (!entry.startDone && entry.followsStart && entry.startHost == &host) {
      entry.wire->point1 = Along(host.point1, host.point2, entry.startRatio);
      entry.startDone = 1;
      placed = true;
    }
    if (!entry.endDone && entry.followsEnd && entry.endHost == &host) {
      entry.wire->point2 = Along(host.point1, host.point2, entry.endRatio);
      entry.endDone = 1;
      placed = true;
    }
    if (!placed) continue;
    entry.wire->Invalidate(1);
    // The push may move the stack's storage, so `reroute` must not be used after it.
    stack.push_back({entry.wire, 0});
  }
}

void CDragUtils::Finish() {
  pendingDeletions.clear();
  if (!entries.empty()) {
    // Wires may have left the sheet since they were collected. Pointers are compared by address
    // only, and entries not found are dropped before any code below reads their wire.
    std::unordered_set<const CDrawingObject*> onSheet;
    for (const auto& owned : sheet->objects) onSheet.insert(owned.get());
    std::erase_if(entries, [&](const DragWireEntry& e) { return !onSheet.contains(e.wire); });
  }
  // Erasing shifts the positions, so the index is built anew.
  entryIndex.clear();
  for (size_t i = 0; i < entries.size(); ++i) entryIndex[entries[i].wire] = i;
  // The merge only marks wires; the deletion then removes them, and junctions are updated last,
  // against the wires that remain.
  MergeCollinearWires();
  DeleteDeadWires();
  junctions.Update(true);
  active = 0;
  pendingDeletions.clear();
  entries.clear();
  entryIndex.clear();
}

void CDragUtils::MergeCollinearWires() {
  const CDrawingObject* onlySelected =
      sheet->selection.size() == 1 ? *sheet->selection.begin() : nullptr;
  for (const DragWireEntry& entry : entries) {
    CDrawingObject& d = *entry.wire;
    if (!IsWire(d)) continue;
    if (HasNoLength(d)) {
      pendingDeletions.insert(&d);
      continue;
    }
    // A wire already absorbed by an earlier entry must not absorb others, or two wires could
    // remove each other.
    if (pendingDeletions.contains(&d)) continue;
    CDrawingObject* startNeighbour = nullptr;
    CDrawingObject* endNeighbour = nullptr;
    bool junctionAtStart = false;
    bool junctionAtEnd = false;
    for (const auto& owned : sheet->objects) {
      CDrawingObject* c = owned.get();
      if (c->GetType() == object_kinds::kJunction.typeCode) {
        junctionAtStart = junctionAtStart || PointsCoincide(c->point1, d.point1);
        junctionAtEnd = junctionAtEnd || PointsCoincide(c->point1, d.point2);
        continue;
      }
      if (!IsWire(*c) || c == &d || pendingDeletions.contains(c) || HasNoLength(*c)) continue;
      const bool touchesStart = OnSegment(d.point1, c->point1, c->point2);
      const bool touchesEnd = OnSegment(d.point2, c->point1, c->point2);
      if (!touchesStart && !touchesEnd) continue;
      // With `d` from 10 to 30, a wire from 15 to 25 does not touch its ends, but one from 10 to
      // 30 does and goes. A wire from 0 to 40 is longer, so it becomes a neighbour instead and `d`
      // grows to its length.
      if (touchesStart && touchesEnd && Length(*c) <= Length(d)) {
        pendingDeletions.insert(c);  // a duplicate lying within d
        continue;
      }
      const bool sameAxis =
          (IsVertical(*c) && IsVertical(d)) || (IsHorizontal(*c) && IsHorizontal(d));
      // One neighbour is kept per end, the last in sheet order. The sole selected object is not
      // taken as one, so it is not merged away.
      if (!sameAxis || c == onlySelected) continue;
      (touchesStart ? startNeighbour : endNeighbour) = c;
    }
    // Done after the full scan, because a junction may come later in the sheet than the wire it
    // blocks.
    for (auto [neighbour, blocked] :
         {std::pair{startNeighbour, junctionAtStart}, std::pair{endNeighbour, junctionAtEnd}}) {
      if (neighbour == nullptr || blocked) continue;
      // Recorded so that a redo of a freshly drawn wire gets the merged one.
      sheet->RecordUndo(UndoEntry::kModified, &d);
      // Repainted before and after the change, to cover the old extent as well as the new.
      d.Invalidate(1);
      Absorb(d, *neighbour);
      d.Invalidate(1);
      pendingDeletions.insert(neighbour);
    }
  }
}

void CDragUtils::DeleteDeadWires() {
  // Entries are read here while their wires all still exist; the deletions start only in the next
  // loop.
  for (const DragWireEntry& entry : entries) {
    if (IsWire(*entry.wire) && HasNoLength(*entry.wire))
      pendingDeletions.insert(entry.wire);
    else
      junctions.AddObject(*entry.wire);
  }
  for (CDrawingObject* wire : pendingDeletions) {
    // The junction helper has to see the wire before it is deleted.
    junctions.AddObject(*wire);
    const auto position = sheet->Find(wire);
    if (position != sheet->objects.end()) sheet->DeleteObject(position);
  }
}

void CDragUtils::TidyWire(CDrawingObject* wire) {
  active = 0;
  pendingDeletions.clear();
  // Replaces whatever was collected, so a drag in progress on this helper is forgotten.
  entries.assign(1, {.followsStart = 1, .followsEnd = 1, .wire = wire});
  entryIndex.clear();
  entryIndex[wire] = 0;
  Finish();
}
