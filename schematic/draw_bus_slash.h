// The bus entry: a 45-degree stroke 20 units long on each axis whose two
// ends are connection points. Point 1 is the anchor (the right-hand end);
// point 2 is derived from it and `direction` (left and down for 0, left and
// up otherwise) whenever the entry is drawn or turned, and equals point 1
// after reading until then. Bus entries come from files and copies only.
#pragma once

#include <cstdint>

#include "schematic/drawing_object.h"

class CDrawBusSlash : public CDrawingObject {
 public:
  explicit CDrawBusSlash(CKestrolinDoc* sheet);

  std::unique_ptr<CDrawingObject> Clone() const override;
  int LoadBinary(CStream& stream) override;
  void WriteXml(CXMLWriter& writer) const override;
  void ReadXml(CXMLReader& reader) override;
  // Point 1, then point 2.
  bool NextConnectionPoint(ConnectionCursor& cursor) const override;
  double DistanceTo(Point p) const override;
  bool IntersectsRect(double left, double right, double top, double bottom) const override;
  std::wstring GetDisplayName() const override;
  int32_t GetType() const override;
  void Invalidate(int32_t flag) override;
  void Draw(CContext& context, int32_t mode, int32_t filter, int32_t runState) override;
  CDrawingObject* CommitCopy() override;
  // Turns the stroke about `centre` keeping point 1 its right-hand end; about
  // (0, 0) the stroke flips about its anchor.
  void Rotate(Point centre, int32_t how) override;
  int32_t GetPlaceCommand() const override;

  uint8_t direction = 0;

 private:
  void RecalcSecondPoint();
};
