/*
 * Turns the dragging of a text's box into a new font, and handles search, counting up and copying
 * of the text. TakeScaleBase records the box's length and the character width, ResizeEdges moves
 * the edges, the caller stores the new length, and DeriveScaledFont scales the width by the ratio
 * of the two lengths.
 */
#include "schematic/draw_text_base.h"

#include "document/kestrolin_doc.h"
#include "schematic/property_panes.h"
#include "schematic/text_increment.h"

CDrawTextBase::CDrawTextBase(CKestrolinDoc* sheet) : CDrawRectOutline(sheet) {
  awaitingFirstClick = true;
}

std::wstring CDrawTextBase::MatchText(const std::wstring& searched) const {
  return text.find(searched) != std::wstring::npos ? text : std::wstring();
}

void CDrawTextBase::MarkResourcesUsed() const { document->options.fonts.MarkUsed(font); }

void CDrawTextBase::TakeScaleBase() {
  lengthBase = lengthNow = IsHorizontal() ? point2.x - point1.x : point2.y - point1.y;
  charWidthBase = document->options.GetFontCharWidth(font);
}

CDrawTextBase::Edges CDrawTextBase::ResizeEdges(int32_t grip, Point& delta) const {
  // The far end comes from `lengthNow`, since CDrawText's Draw sets point 2 back to the font's
  // real extent.
  Edges e = IsHorizontal() ? Edges{point1.x, point1.x + lengthNow, point1.y, point2.y}
                           : Edges{point2.x, point1.x, point1.y, point1.y + lengthNow};
  // Grips 0 to 3 are the corners clockwise from the top left, 4 to 7 the top, right, bottom and
  // left sides.
  const bool left = grip == 0 || grip == 3 || grip == 7;
  const bool right = grip == 1 || grip == 2 || grip == 5;
  const bool top = grip == 0 || grip == 1 || grip == 4;
  const bool bottom = grip == 2 || grip == 3 || grip == 6;
  if (left) e.left += delta.x;
  if (right) e.right += delta.x;
  if (top) e.top += delta.y;
  if (bottom) e.bottom += delta.y;
  if (right) delta.x = -delta.x;
  if (top) delta.y = -delta.y;
  return e;
}

void CDrawTextBase::DeriveScaledFont(double heightChange) {
  // A vertical text's length is negative, so it keeps its font; a length of 0 could not be divided
  // by. With a base of 60, a width of 6 and a length now of 90, the width asked for is 9.
  if (lengthBase <= 0) return;
  font = document->options.DeriveFont(font, heightChange, lengthNow * charWidthBase / lengthBase);
}

void CDrawTextBase::CountUp() {
  text = IncrementText(text, document->nameStep);
  LoadPaneText();
}

void CDrawTextBase::LoadPaneText() const {
  if (IPropertyPanes* panes = GetPropertyPanes()) panes->LoadText(GetType(), text);
}

void CDrawTextBase::CopyTextFields(const CDrawTextBase& other) {
  font = other.font;
  color = other.color;
  text = other.text;
  direction = other.direction;
  charWidthBase = other.charWidthBase;
  lengthBase = other.lengthBase;
  lengthNow = other.lengthNow;
}
