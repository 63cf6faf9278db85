// A power or ground symbol: a stem of 14 units from its connection point
// (point 1; point 2 equals it) ending in a bar, a circle, a triangle or an
// earth mark, with its net name beside the mark in the sheet's font 1. The
// net builder joins every net that touches power symbols of the same name.
#pragma once

#include <cstdint>
#include <string>

#include "schematic/drawing_object.h"

class CDrawPower : public CDrawingObject {
 public:
  // Mark styles (`which`), named by the word list PowerStyleNames.
  enum Mark : uint8_t { kBar = 0, kCircle = 1, kTriangle = 2, kEarth = 3 };

  explicit CDrawPower(CKestrolinDoc* sheet);

  // Lays out the name box from point 1, the direction, the mark and the
  // name's size in font 1.
  void LayoutText();

  std::unique_ptr<CDrawingObject> Clone() const override;
  int LoadBinary(CStream& stream) override;
  void WriteXml(CXMLWriter& writer) const override;
  void ReadXml(CXMLReader& reader) override;
  // Point 1.
  bool NextConnectionPoint(ConnectionCursor& cursor) const override;
  // 0 inside the name box, else the distance to the stem.
  double DistanceTo(Point p) const override;
  bool IntersectsRect(double left, double right, double top, double bottom) const override;
  bool HasProperties() const override;
  std::wstring GetDisplayName() const override;
  int32_t GetType() const override;
  void MarkResourcesUsed() const override;
  std::wstring MatchText(const std::wstring& searched) const override;
  void ShowProperties(int32_t flag) override;
  void RefreshProperties() override;
  void Invalidate(int32_t flag) override;
  void Draw(CContext& context, int32_t mode, int32_t filter, int32_t runState) override;
  void PlaceMove(Point snapped, Point raw) override;
  bool PlaceClick(Point snapped, Point raw) override;
  CDrawingObject* CommitCopy() override;
  void Rotate(Point centre, int32_t how) override;
  int32_t GetPlaceCommand() const override;

  // The name box: bottom-left (x1, y1) and top-right (x2, y2); NaN until
  // first laid out.
  WorldRect textBox;
  // Connection candidates found by the last snap while placing, and whether
  // it landed on a wire.
  int32_t snapCount = 0;
  int32_t onWire = 0;
  std::wstring text;
  // The side of the connection point the mark stands on.
  uint8_t direction = 1;
  uint8_t which = kBar;
  // Pen width of the stem and the mark.
  uint8_t thickness = 1;
  // Bit 0: the name is drawn.
  uint8_t show = 1;

 private:
  // Unit vector of the direction, and the one across it.
  Point Along() const;
  Point Across() const;
  // The stem's end.
  Point StemEnd() const;
  void SnapTo(Point raw);
};
