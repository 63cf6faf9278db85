// The dot that connects the wires meeting at a point: placed with the
// junction tool (snapping onto wires), or added by the sheet and the
// junction utilities.
#pragma once

#include "schematic/draw_point_mark.h"

class CDrawJunction : public CDrawPointMark {
 public:
  explicit CDrawJunction(CKestrolinDoc* sheet);

  std::unique_ptr<CDrawingObject> Clone() const override;
  // 0 within 1 unit of the dot, 1 within 4.5, else the distance.
  double DistanceTo(Point p) const override;
  void Draw(CContext& context, int32_t mode, int32_t filter, int32_t runState) override;

 protected:
  const ObjectKind& Kind() const override;
  int32_t Margin() const override;
  bool SnapsToWires() const override;
  std::unique_ptr<CDrawPointMark> NewMark() const override;
};
