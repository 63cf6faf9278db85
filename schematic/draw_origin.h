// The origin mark of a symbol drawing: the point that becomes the reference
// point of every component placed from the symbol. A sheet keeps at most one
// valid origin, and only a symbol sheet keeps one; the mark keeps the sheet's
// copy of the origin point up to date. A missing origin is (NaN, NaN).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "schematic/drawing_object.h"

class CDrawOrigin : public CDrawingObject {
 public:
  // A mark with both points missing, awaiting its first click (also the
  // state the sheet reader reads a mark into).
  explicit CDrawOrigin(CKestrolinDoc* sheet);

  std::unique_ptr<CDrawingObject> Clone() const override;
  // The point (two int32) for both points.
  int LoadBinary(CStream& stream) override;
  // ORIGIN with the attribute pos; nothing for a missing point.
  void WriteXml(CXMLWriter& writer) const override;
  void ReadXml(CXMLReader& reader) override;
  // 0 within 4 units of the point, else the distance; 100000 without one.
  double DistanceTo(Point p) const override;
  // The point lies in the rectangle, its edges included.
  bool IntersectsRect(double left, double right, double top, double bottom) const override;
  std::wstring GetDisplayName() const override;
  int32_t GetType() const override;
  // Keeps the sheet's origin point in step when the mark enters or leaves
  // the sheet or its state is replaced.
  void OnDocumentChange(int32_t event) override;
  // Tells the views that the origin changed, then to repaint everything.
  void Invalidate(int32_t flag) override;
  // Selected: grey lines through the point across the page and a circle;
  // otherwise a small cross.
  void Draw(CContext& context, int32_t mode, int32_t filter, int32_t runState) override;
  void Move(Point delta) override;
  // Follows the pointer, snapped to the connection points of objects.
  void PlaceMove(Point snapped, Point raw) override;
  // Puts the sheet's origin here: moves the sheet's existing valid mark
  // (one undo step) or adds a copy of this one.
  bool PlaceClick(Point snapped, Point raw) override;
  // 11 within 10 units, else -1.
  int32_t HitCode(Point p) const override;
  CDrawingObject* CommitCopy() override;
  bool IsOrigin() const override;
  int32_t GetPlaceCommand() const override;

  // What the sheet's connection snapping reported for the last snapped
  // position.
  int32_t snapCount = 0;

 private:
  bool HasPoint() const;
  // Both points become `p` snapped to the connection points of objects.
  void SnapTo(Point p);
  void NotifyViews(int32_t hint) const;
  // The sheet's origin point becomes that of the first valid origin mark in
  // drawing order (this one only when `countSelf`), or missing.
  void TakeFirstOriginOfSheet(bool countSelf) const;
};
