// The rectangle (kind 136) and ellipse (kind 135) that the user draws, and
// that simulation models add to a component's display: a box with a line
// style and an optional fill, placed by the box placement protocol.
#pragma once

#include <cstdint>
#include <memory>

#include "schematic/draw_styled_box.h"

class CDrawSquare : public CDrawStyledBox {
 public:
  static constexpr int32_t kEllipse = 135;
  static constexpr int32_t kRectangle = 136;

  // A tool awaiting its first click, with the sheet's default line style and
  // fill of `kind`.
  CDrawSquare(CKestrolinDoc* sheet, int32_t kind);

  std::unique_ptr<CDrawingObject> Clone() const override;
  // A 16-bit value (ignored), point 1 and point 2 (int32 each), then the line
  // style and fill indices (int16 each), mapped from the file's indices.
  int LoadBinary(CStream& stream) override;
  // RECTANGLE or ELLIPSE with a, b, style, fill, lstyle, lthickness, lcolor,
  // fstyle and fcolor.
  void WriteXml(CXMLWriter& writer) const override;
  void ReadXml(CXMLReader& reader) override;
  double DistanceTo(Point p) const override;
  bool IntersectsRect(double left, double right, double top, double bottom) const override;
  bool HasProperties() const override;
  std::wstring GetDisplayName() const override;
  int32_t GetType() const override;
  void MarkResourcesUsed() const override;
  // Starts the tool anew and makes its styles the sheet's defaults of its
  // kind; shown (`show` not 0), the line-and-fill pane loads it.
  void ShowProperties(int32_t show) override;
  void Draw(CContext& context, int32_t mode, int32_t filter, int32_t runState) override;
  // The shape alone, at `at` in place of the offset, in the pen, brush and
  // raster operation the context holds.
  void DrawShapeAt(CContext& context, Point at) const;
  bool PlaceClick(Point snapped, Point raw) override;
  bool PlaceFinish(Point snapped, Point raw) override;
  void PlaceDragRelease(Point snapped, Point raw) override;
  void ApplyDefaults() override;
  CDrawingObject* CommitCopy() override;
  int32_t GetPlaceCommand() const override;

  int32_t kind;

 private:
  bool IsRectangle() const { return kind == kRectangle; }
  // Half the box's width and height, and its centre.
  double HalfWidth() const;
  double HalfHeight() const;
  Point Centre() const;
  // How far p lies out of the ellipse: 1 on it, below 1 inside. Only for an
  // ellipse whose box has both a width and a height.
  double EllipseRadius(Point p) const;
  bool HasArea() const;
  double EllipseDistance(Point p) const;
  bool EllipseMeetsRect(double left, double right, double top, double bottom) const;
};
