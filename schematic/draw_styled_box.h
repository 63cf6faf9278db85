// What the boxes with a border and a fill (rectangles, ellipses, notes)
// share: their indices into the sheet's line-style and fill tables, how they
// write and read the resolved pen and fill beside those indices, how they
// select them for drawing, and their distance from the box's sides.
//
// Fill index 0 means not filled, whatever the fill table's entry 0 holds.
#pragma once

#include <cstdint>

#include "schematic/draw_rect_outline.h"

class CXMLReader;
class ListOfFillStyles;
class ListOfStyles;

class CDrawStyledBox : public CDrawRectOutline {
 public:
  using CDrawRectOutline::CDrawRectOutline;

  void SetLineStyleIndex(uint16_t index) override;
  void SetFillStyleIndex(uint16_t index) override;
  uint16_t GetLineStyleIndex() const override;
  uint16_t GetFillStyleIndex() const override;
  // The pen and the fill of `ownAttributes`.
  bool GetPenRecord(PENDATA& out) const override;
  bool GetBrushRecord(FILLDATA& out) const override;

  int16_t lineStyleIndex = 0;
  int16_t fillStyleIndex = 0;
  // The object is the one shown in its property pane.
  int32_t paneShown = 0;

 protected:
  bool IsFilled() const { return fillStyleIndex != 0; }
  // The query rectangle lies wholly on one side of the box.
  bool LiesBesideBox(double left, double right, double top, double bottom) const;
  // The table entries of the indices (the table's first entry when no entry
  // has the index).
  const ListOfStyles& LineStyle() const;
  const ListOfFillStyles& FillStyle() const;
  // The attributes lstyle, lthickness, lcolor, fstyle and fcolor: the line
  // style and the fill the indices name.
  void WriteStyleAttributes(CXMLWriter& writer) const;
  // Reads lstyle, lthickness and lcolor into the pen of `ownAttributes`,
  // fstyle and fcolor into its fill, each only when present.
  void ReadStyleAttributes(const CXMLReader& reader);
  // After reading: maps both indices from the file's indices, makes a copy
  // of the mapped line style the sheet's default for `typeCode`, then takes
  // the line style of the pen read, and the fill read when it has a fill
  // style.
  void ResolveReadStyles(int32_t typeCode);
  // The sheet's default indices for `typeCode` become the object's, or the
  // object's become the sheet's defaults.
  void TakeTypeDefaults(int32_t typeCode);
  void StoreTypeDefaults(int32_t typeCode) const;
  void MarkStylesUsed() const;
  // The fill (hollow when not filled or in draw mode 2) and the line style
  // with the mode's colours; copy-pen raster operation.
  void SelectPenAndBrush(CContext& context, int32_t mode) const;
  // The smallest of 100 and the distances from p to the four sides; a line
  // width of 0 or less adds its magnitude.
  double SideDistance(Point p) const;
  // The line width the distances allow for.
  int32_t LineWidth() const;
};
