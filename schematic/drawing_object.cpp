/*
 * Gives objects on a sheet their default behaviour: a box between two corner points with its hit
 * tests, placement by clicks, copying, comparison, and neutral answers that other kinds override.
 * During placement PlaceMove stretches the box and PlaceClick has CommitCopy put a finished copy
 * on the sheet, for which overrides can use CommitToSheet. Host state and component records are
 * optional parts, so code that only reads them first asks whether they exist.
 */
#include "schematic/drawing_object.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "document/kestrolin_doc.h"
#include "document/stream_memory.h"
#include "document/stream_values.h"
#include "document/xml_writer.h"
#include "schematic/list_of_fonts.h"
#include "schematic/object_kinds.h"
#include "schematic/orientation.h"

namespace {

bool WithinTolerance(double a, double b) { return std::fabs(a - b) < kEqualTolerance; }

std::atomic<uint64_t> destroyedObjects{0};

// The object's file element after the XML declaration, as it would be
// saved, less its pre-set rows.
void WriteComparable(const CDrawingObject& object, CStreamMemory& stream) {
  CXMLWriter writer(stream);
  writer.WriteRaw(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
  object.WriteComparableXml(writer);
}

}  // namespace

CDrawingObject::CDrawingObject(CKestrolinDoc* owner) : document(owner) {}

CDrawingObject::CDrawingObject(const CDrawingObject& other)
    : CDrawingObjectBase(other), document(other.document) {
  CopyFields(other);
}

// Relaxed order is enough, as the count guards no other data.
CDrawingObject::~CDrawingObject() { destroyedObjects.fetch_add(1, std::memory_order_relaxed); }

const ComponentRecords& CDrawingObject::Records() const {
  // Readers get one shared empty set of records, so asking does not create records for an object
  // that has none.
  static const ComponentRecords kNone;
  const ComponentRecords* records = records_.IfAny();
  return records != nullptr ? *records : kNone;
}

uint64_t CDrawingObject::DestroyedCount() { return destroyedObjects.load(std::memory_order_relaxed); }

void CDrawingObject::CopyBaseState(const CDrawingObject& other) {
  if (&other != this) CopyFields(other);
}

// The copy constructor and CopyBaseState both end here, so a new field of this class has to be
// added here to reach the copies. Fields of derived classes are left to them, as CDrawText does
// with CopyTextFields.
void CDrawingObject::CopyFields(const CDrawingObject& other) {
  if (const HostState* from = other.HostIfAny()) {
    Host().CopyFrom(*from);
  } else if (HostState* mine = HostIfAny()) {
    // The source has no host state, so what this object holds is set back to the values of a new
    // HostState. If neither has one, none is created.
    mine->CopyFrom(HostState());
  }
  if (const ComponentRecords* from = other.records_.IfAny()) {
    WritableRecords() = *from;
  } else {
    records_.Reset();
  }
  // Only the pointer is copied: both objects then refer to the same user data.
  userData = other.userData;
  runInfo = other.runInfo;
  simAllow = other.simAllow;
  lastRunState = other.lastRunState;
  document = other.document;
  ownAttributes = other.ownAttributes;
  offset = other.offset;
  point1 = other.point1;
  point2 = other.point2;
  awaitingFirstClick = other.awaitingFirstClick;
}

HostStringPool& CDrawingObject::HostStrings() {
  std::shared_ptr<HostStringPool>& pool = WritableRecords().hostStrings;
  if (!pool) pool = std::make_shared<HostStringPool>();
  return *pool;
}

CDrawingObject* CDrawingObject::CommitToSheet(std::unique_ptr<CDrawingObject> copy) {
  // The raw pointer is taken before AddObject, which may move the object out of `copy`.
  CDrawingObject* committed = copy.get();
  if (document != nullptr) document->AddObject(copy);
  copy.release();  // added: the sheet owns it; detached: the caller does
  return committed;
}

void* CDrawingObject::GetUserData() const { return userData; }

void CDrawingObject::SetUserData(void* data) { userData = data; }

std::unique_ptr<CDrawingObject> CDrawingObject::Clone() const {
  return std::make_unique<CDrawingObject>(*this);
}

bool CDrawingObject::HasPresetData() const { return !Records().presetRows.Saved()->empty(); }

int32_t CDrawingObject::GetRunInfo() const { return runInfo; }

int32_t CDrawingObject::GetSimAllow() const { return simAllow; }

bool CDrawingObject::HasSimModel() const { return false; }

int CDrawingObject::LoadBinary(CStream& stream) {
  int32_t x = 0;
  int32_t y = 0;
  ReadStreamInt32(stream, x);
  ReadStreamInt32(stream, y);
  point1 = {static_cast<double>(x), static_cast<double>(y)};
  // The result covers the two reads of point 2 only.
  int got = ReadStreamInt32(stream, x);
  got += ReadStreamInt32(stream, y);
  point2 = {static_cast<double>(x), static_cast<double>(y)};
  return got;
}

void CDrawingObject::WriteXml(CXMLWriter&) const {}

void CDrawingObject::WriteComparableXml(CXMLWriter& writer) const { WriteXml(writer); }

void CDrawingObject::ReadXml(CXMLReader&) {}

void CDrawingObject::BeginConnectionPoints(ConnectionCursor&) const {}

bool CDrawingObject::NextConnectionPoint(ConnectionCursor&) const { return false; }

double CDrawingObject::DistanceTo(Point p) const {
  // The point is tested as a rectangle of no size. There are just two answers: 0 for a hit and 100
  // for anything else, however near.
  return IntersectsRect(p.x, p.x, p.y, p.y) ? 0.0 : 100.0;
}

bool CDrawingObject::IntersectsRect(double left, double right, double top, double bottom) const {
  // The two points may come in either order. The mix of > and >= counts a touch on point 1's side
  // but not on point 2's: with x 10 at point 1 and 20 at point 2, a query at 10 hits and one at 20
  // misses. A box of no size is still hit at its own point.
  if (left > point1.x && left >= point2.x) return false;
  if (point1.x > right && point2.x >= right) return false;
  if (top > point1.y && top >= point2.y) return false;
  if (point1.y > bottom && point2.y >= bottom) return false;
  return true;
}

bool CDrawingObject::IsInsideRect(double left, double right, double top, double bottom) const {
  // Unlike in IntersectsRect, both sides are treated alike: a box that touches the rectangle's
  // border from within counts as inside.
  return left <= std::min(point1.x, point2.x) && right >= std::max(point1.x, point2.x) &&
         top <= std::min(point1.y, point2.y) && bottom >= std::max(point1.y, point2.y);
}

bool CDrawingObject::HasProperties() const { return object_kinds::kBase.hasProperties; }

std::wstring CDrawingObject::GetDisplayName() const {
  return std::wstring(object_kinds::kBase.displayName);
}

int32_t CDrawingObject::GetType() const { return object_kinds::kBase.typeCode; }

void CDrawingObject::MarkResourcesUsed() const {}

std::wstring CDrawingObject::GetModelFile() const { return {}; }

std::wstring CDrawingObject::MatchText(const std::wstring&) const { return {}; }

void CDrawingObject::ShowProperties(int32_t) {}

void CDrawingObject::RefreshProperties() { Invalidate(1); }

void CDrawingObject::OnDocumentChange(int32_t) {}

// Both coordinates must coincide for the box to be skipped: a level line from (10, 20) to (50, 20)
// is still redrawn.
void CDrawingObject::Invalidate(int32_t flag) {
  // A degenerate box is not redrawn by the base.
  if (WithinTolerance(point2.x, point1.x) && WithinTolerance(point2.y, point1.y)) return;
  if (document != nullptr)
    document->InvalidateRect(point1.x, point1.y, point2.x, point2.y, flag, 0, false);
}

void CDrawingObject::Draw(CContext&, int32_t, int32_t, int32_t) {}

void CDrawingObject::DrawSelection(CContext&) {}

void CDrawingObject::Move(Point delta) {
  point1 = {point1.x + delta.x, point1.y + delta.y};
  point2 = {point2.x + delta.x, point2.y + delta.y};
}

void CDrawingObject::PlaceMove(Point snapped, Point) {
  // Before the first click there is no start point to stretch the box from.
  if (awaitingFirstClick) return;
  Invalidate(1);
  point2 = snapped;
  Invalidate(1);
}

bool CDrawingObject::PlaceClick(Point snapped, Point) {
  if (document != nullptr) document->StartUndoStep();
  point2 = snapped;
  // The first click sets both points. Each later one commits the box and starts the next at its
  // end: clicks at (0, 0), (50, 0) and (50, 30) commit a box from (0, 0) to (50, 0) and one from
  // (50, 0) to (50, 30).
  if (awaitingFirstClick) {
    point1 = snapped;
    awaitingFirstClick = false;
    Invalidate(1);
  } else {
    Invalidate(1);
    CommitCopy();
    point1 = point2;
  }
  return false;
}

void CDrawingObject::PlaceClickFinish(Point, Point) {}

bool CDrawingObject::PlaceFinish(Point, Point) {
  Invalidate(1);
  return false;
}

void CDrawingObject::PlaceDragRelease(Point, Point) {}

bool CDrawingObject::CanScaleAsBox() const { return true; }

void CDrawingObject::ApplyEditCommand(int32_t, Point) {}

void CDrawingObject::CompletePlacement(Point) {}

int32_t CDrawingObject::GetContextMenuId() const { return object_kinds::kBase.contextMenu; }

int32_t CDrawingObject::HandleAt(Point) const { return -1; }

void CDrawingObject::MoveHandle(int32_t, Point&) {}

int32_t CDrawingObject::GetCursorCode(Point) const { return -1; }

int32_t CDrawingObject::HitCode(Point p) const {
  return IntersectsRect(p.x, p.x, p.y, p.y) ? kHitBody : kHitNothing;
}

void CDrawingObject::ApplyDefaults() {}

CDrawingObject* CDrawingObject::CommitCopy() { return nullptr; }

void CDrawingObject::Rotate(Point centre, int32_t how) {
  // A turn may change which point is the left or the upper one. They are not sorted here, so code
  // that needs a certain corner has to sort them itself, as CDrawText::Rotate does.
  point1 = TurnPoint(point1, centre, how);
  point2 = TurnPoint(point2, centre, how);
}

bool CDrawingObject::IsOrigin() const { return false; }

bool CDrawingObject::IsEmpty() const { return false; }

int32_t CDrawingObject::GetPlaceCommand() const { return object_kinds::kBase.placeCommand; }

bool CDrawingObject::IsEqual(const CDrawingObject& other) const {
  if (!WithinTolerance(point1.x, other.point1.x) || !WithinTolerance(point1.y, other.point1.y) ||
      !WithinTolerance(point2.x, other.point2.x) || !WithinTolerance(point2.y, other.point2.y))
    return false;
  // The rows of a component of many rows are compared as records: most
  // often both versions share them, which answers at once.
  if (!Records().presetRows.SameSaved(other.Records().presetRows)) return false;
  // The rest is compared as the XML each object would save, so state that is not written makes no
  // difference. The rows need their own check above because this XML leaves them out.
  CStreamMemory mine;
  CStreamMemory theirs;
  WriteComparable(*this, mine);
  WriteComparable(other, theirs);
  return mine.IsEqual(theirs);
}

bool CDrawingObject::IsDifferent(const CDrawingObject& other) const { return !IsEqual(other); }

// Kinds without styles or text ignore these setters; their getters answer 0 or false and leave
// `out` untouched.
void CDrawingObject::SetLineStyleIndex(uint16_t) {}

void CDrawingObject::SetFillStyleIndex(uint16_t) {}

void CDrawingObject::SetTextAndColor(const TEXTDATA&) {}

uint16_t CDrawingObject::GetLineStyleIndex() const { return 0; }

uint16_t CDrawingObject::GetFillStyleIndex() const { return 0; }

bool CDrawingObject::GetTextAndColor(TEXTDATA&) const { return false; }

bool CDrawingObject::GetPenRecord(PENDATA&) const { return false; }

bool CDrawingObject::GetBrushRecord(FILLDATA&) const { return false; }

void CDrawingObject::PrepareForRun() { BuildPinTables(); }
