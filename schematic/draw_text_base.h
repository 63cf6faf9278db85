// What texts (CDrawText) and net labels (CDrawLabel) share: a line of text
// in one of the sheet's fonts and a colour, laid along x (directions 2 and
// 3) or along y (directions 0 and 1), whose box follows from the text and
// the font. Dragging a grip of the box resizes the font instead; the scale
// base taken when the object is shown says how.
#pragma once

#include <cstdint>
#include <string>

#include "schematic/draw_rect_outline.h"
#include "schematic/orientation.h"

class CDrawTextBase : public CDrawRectOutline {
 public:
  // The text when it contains `searched` (case-sensitive), else empty.
  std::wstring MatchText(const std::wstring& searched) const override;
  // The font entry the object is drawn with.
  void MarkResourcesUsed() const override;

  // The scale base: the box's extent along the text (x2 - x1 or y2 - y1,
  // signed) and the font's average character width.
  void TakeScaleBase();

  int16_t font = 0;
  COLORREF color = 0;
  std::wstring text;
  uint8_t direction = DirectionRight;
  // The average character width of `font` when the scale base was taken; 0:
  // no base.
  double charWidthBase = 0;
  // The box's extent along the text when the base was taken, and after the
  // latest resize.
  double lengthBase = 0;
  double lengthNow = 0;

 protected:
  // The box's edges as a grip moves them.
  struct Edges {
    double left;
    double right;
    double bottom;
    double top;
  };

  explicit CDrawTextBase(CKestrolinDoc* sheet);
  CDrawTextBase(const CDrawTextBase& other) = default;

  // Directions 2 and 3 lay the text along x.
  bool IsHorizontal() const { return direction >= 2; }
  // The box edges from the points and `lengthNow`; `grip` moves them by
  // `delta`, which comes back with the sign of each component that moved
  // the right or the top edge flipped: the growth along the text's size.
  Edges ResizeEdges(int32_t grip, Point& delta) const;
  // Derives the font for a box grown by `heightChange` when the base allows.
  void DeriveScaledFont(double heightChange);
  // After a placement: the text counts up by the sheet's name step and the
  // pane shows it for the next one.
  void CountUp();
  // The pane's text field takes the text, selected, with the focus.
  void LoadPaneText() const;
  // The fields of `other` that a copy takes.
  void CopyTextFields(const CDrawTextBase& other);
};
