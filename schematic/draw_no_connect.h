// The cross that marks a pin which is to stay unconnected; placed with the
// no-connect tool, snapping onto the connection points of objects.
#pragma once

#include "schematic/draw_point_mark.h"

class CDrawNoConnect : public CDrawPointMark {
 public:
  explicit CDrawNoConnect(CKestrolinDoc* sheet);

  std::unique_ptr<CDrawingObject> Clone() const override;
  // 0 within 4 units of the cross's centre, else the distance.
  double DistanceTo(Point p) const override;
  void Draw(CContext& context, int32_t mode, int32_t filter, int32_t runState) override;

 protected:
  const ObjectKind& Kind() const override;
  int32_t Margin() const override;
  bool SnapsToWires() const override;
  std::unique_ptr<CDrawPointMark> NewMark() const override;
};
