// Keeps wires and buses attached to what is being dragged, and tidies the
// wires when a drag ends or a wire has been drawn or edited. While the
// selection is dragged, every wire or bus whose end touches a moving object,
// or lies on a moving wire, is stretched so that the connection holds; when
// the drag ends, wires that collapsed to nothing are deleted, collinear wires
// that now meet or overlap are merged, and junctions are updated. All of it
// goes through the sheet's undo log.
//
// Owners: the selection edit tracker (one for every drag of the selection)
// and every line (one per end, for dragging one grip); a line also makes a
// short-lived one to tidy itself after it has been drawn or edited.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "schematic/geometry.h"
#include "schematic/junction_utils.h"

class CDrawingObject;
class CKestrolinDoc;

// One wire or bus that follows the drag.
struct DragWireEntry {
  uint32_t followsStart = 0;  // its first point moves
  uint32_t followsEnd = 0;    // its second point moves
  CDrawingObject* wire = nullptr;
  // When set, the first point lies on this wire and is re-placed at the
  // ratio along it (0 its first point, 1 its second); when null, the first
  // point moves by the drag offset.
  CDrawingObject* startHost = nullptr;
  double startRatio = 0;
  CDrawingObject* endHost = nullptr;
  double endRatio = 0;
  // The point has been moved in the current step.
  uint32_t startDone = 0;
  uint32_t endDone = 0;
};

class CDragUtils {
 public:
  explicit CDragUtils(CKestrolinDoc* sheet);
  virtual ~CDragUtils() = default;

  // Forgets the collected wires and sets the area whose wire ends move with
  // the selection (corners in any order).
  void Reset(Point corner1, Point corner2);
  // One step of a drag of the sheet's selection by `offset`; the first step
  // collects the attached wires and records their undo entries.
  void MoveBy(Point offset);
  // Collects the wires attached to the selection and records the undo
  // entries of the selection and of those wires; the first MoveBy does it.
  void BeginDrag();
  // Ends a drag: tidies the collected wires, updates the junctions and
  // forgets everything.
  void Finish();
  // Tidies one wire that has just been drawn or edited: merges it with a
  // collinear wire it meets or overlaps (unless a junction sits there),
  // deletes it when it has no length, and updates the junctions around it.
  void TidyWire(CDrawingObject* wire);
  // TidyWire under the name the line uses.
  void BeginLineDrag(CDrawingObject* line) { TidyWire(line); }

  CKestrolinDoc* sheet;
  // Set once the wires attached to the current drag have been collected.
  int32_t active = 0;
  std::vector<DragWireEntry> entries;
  // Wires Finish deletes.
  std::set<CDrawingObject*> pendingDeletions;
  Point anchor1;
  Point anchor2;
  CJunctionUtils junctions;

 private:
  void AddEntry(const DragWireEntry& entry);
  void AddWiresAtPoint(Point p);
  void AddWiresEndingOnWire(CDrawingObject* wire, bool startMoves, bool endMoves);
  void RerouteOnWire(CDrawingObject* wire);
  void MarkEntries();
  void MergeCollinearWires();
  void DeleteDeadWires();
  bool InAnchor(Point p) const;
  // The position of the wire's entry in `entries`, or -1.
  ptrdiff_t EntryOf(const CDrawingObject* wire) const;

  std::map<const CDrawingObject*, size_t> entryIndex;
};

// The drag helper of one end of a line, made when first needed: most wires
// are never dragged by an end, and each helper is large. A copy of the line
// starts without one, as no drag of the copy has begun.
class LineEndDrag {
 public:
  LineEndDrag() = default;
  LineEndDrag(const LineEndDrag&) {}
  LineEndDrag& operator=(const LineEndDrag&) = delete;

  // The helper, on `sheet` when it is made now.
  CDragUtils& Of(CKestrolinDoc* sheet) {
    if (!utils_) utils_ = std::make_unique<CDragUtils>(sheet);
    return *utils_;
  }

 private:
  std::unique_ptr<CDragUtils> utils_;
};

