// What the junction dot and the no-connect cross share: a mark at point 1
// (point 2 equals it) that snaps while it is placed, shows a hotspot while
// it has snapped onto something, drops a copy at each click and writes an
// element holding only its position.
#pragma once

#include <memory>

#include "schematic/drawing_object.h"
#include "schematic/object_kinds.h"

class CDrawPointMark : public CDrawingObject {
 public:
  // Two int32 (x, y) into both points; placed.
  int LoadBinary(CStream& stream) override;
  void WriteXml(CXMLWriter& writer) const override;
  void ReadXml(CXMLReader& reader) override;
  // Point 1 lies inside the closed rectangle.
  bool IntersectsRect(double left, double right, double top, double bottom) const override;
  std::wstring GetDisplayName() const override;
  int32_t GetType() const override;
  void Invalidate(int32_t flag) override;
  void PlaceMove(Point snapped, Point raw) override;
  bool PlaceClick(Point snapped, Point raw) override;
  CDrawingObject* CommitCopy() override;
  int32_t GetPlaceCommand() const override;

  // Not 0 while the mark being placed has snapped onto something.
  int32_t snapHit = 0;

 protected:
  explicit CDrawPointMark(CKestrolinDoc* sheet);
  CDrawPointMark(const CDrawPointMark& other) = default;

  virtual const ObjectKind& Kind() const = 0;
  // Margin of the repainted rectangle.
  virtual int32_t Margin() const = 0;
  // What the mark snaps to while it is placed: wires, or the connection
  // points of objects.
  virtual bool SnapsToWires() const = 0;
  // A new mark of the same class over the same sheet.
  virtual std::unique_ptr<CDrawPointMark> NewMark() const = 0;
  // Selects a pen of width 1 in the mode's colour: `selected` in mode 1,
  // `highlighted` in mode 2, `normal` otherwise; answers the colour.
  COLORREF SelectModePen(CContext& context, int32_t mode, COLORREF highlighted,
                         COLORREF normal) const;
  void DrawSnapHotspot(CContext& context) const;

 private:
  // Snaps `raw` as the mark does and puts both points there.
  void SnapTo(Point raw);
};
