/*
 * Measures, places, draws, resizes and saves a single line of text. Point 1, the font, the text
 * and the direction are the source; RecalcExtent derives point 2 from them, so the box is out of
 * date after a change to one of them until it runs again. Placing keeps one object under the
 * mouse: a click commits a copy to the sheet and the object goes on with the next text. Resizing
 * works through the font, from a scale base that ShowProperties or the first Draw takes.
 */
#include "schematic/draw_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "document/kestrolin_doc.h"
#include "document/stream.h"
#include "document/stream_values.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"
#include "platform/format.h"
#include "schematic/context.h"
#include "schematic/list_of_fonts.h"
#include "schematic/object_kinds.h"
#include "schematic/property_panes.h"

namespace {

// Kinds of the older binary files.
constexpr int32_t kLegacyBusName = 15;
constexpr int32_t kLegacyPlainText = 34;
constexpr int32_t kLegacyText = 39;

const ObjectKind& KindOf(int32_t kind) {
  return kind == CDrawText::kBusName ? object_kinds::kBusName : object_kinds::kText;
}

}  // namespace

CDrawText::CDrawText(CKestrolinDoc* sheet, int32_t textKind)
    : CDrawTextBase(sheet), kind(textKind) {
  if (sheet == nullptr) return;
  font = static_cast<int16_t>(sheet->options.typeFonts[kind]);
  if (kind == kBusName) color = sheet->options.colours[ColourKey::TEXT_TEXT_COLOR];
}

std::wstring_view CDrawText::XmlName(int32_t kind) { return KindOf(kind).element; }

void CDrawText::RecalcExtent() {
  const WorldSize size = document->GetTextExtent(font, text);
  // For a text 60 long and 12 high anchored at (100, 200), point 2 is (160, 188) when horizontal
  // and (88, 140) when vertical.
  point2 = IsHorizontal() ? Point{point1.x + size.cx, point1.y - size.cy}
                          : Point{point1.x - size.cy, point1.y - size.cx};
}

std::unique_ptr<CDrawingObject> CDrawText::Clone() const {
  return std::make_unique<CDrawText>(*this);
}

int CDrawText::LoadBinary(CStream& stream) {
  int32_t x = 0;
  int32_t y = 0;
  ReadStreamInt32(stream, x);
  int got = ReadStreamInt32(stream, y);
  point1 = {static_cast<double>(x), static_cast<double>(y)};
  got = stream.Read(&direction, 1);
  stream.ReadString(text);
  uint16_t stored = 0;
  // The record's layout depends on the kind it was written with: 34 has neither font nor colour,
  // 15 and 39 have a font, 137 and 139 have both. The kind may therefore be changed to 137 or 139
  // only after these reads; done earlier, an old record would be read for a colour it lacks.
  if (kind != kLegacyPlainText) {
    got = ReadStreamUInt16(stream, stored);
    font = document->options.fonts.MapFileIndex(static_cast<int16_t>(stored));
  } else {
    font = 0;
  }
  if (kind == kText || kind == kBusName) {
    uint32_t colour = 0;
    got = ReadStreamUInt32(stream, colour);
    color = colour;
  }
  if (kind == kLegacyBusName) {
    kind = kBusName;
    color = document->options.colours[ColourKey::TEXT_TEXT_COLOR];
  } else if (kind == kLegacyPlainText || kind == kLegacyText) {
    kind = kText;
    color = 0;
  }
  RecalcExtent();
  awaitingFirstClick = false;
  return got;
}

void CDrawText::WriteXml(CXMLWriter& writer) const {
  if (IsEmpty()) return;
  writer.OpenTag(XmlName(kind));
  writer.AddAttribute(L"pos", XmlPointText(point1.x, point1.y));
  writer.AddAttribute(L"direction", platform::FormatW(L"%d", direction));
  writer.AddAttribute(L"font", platform::FormatW(L"%d", font));
  WriteXmlColorAttribute(writer, L"color", color);
  writer.AddEscapedText(text);
  writer.CloseTag();
}

void CDrawText::ReadXml(CXMLReader& reader) {
  ReadPointAttribute(reader, L"pos", point1.x, point1.y);
  ReadXmlByteAttribute(reader, L"direction", direction);
  ReadXmlShortAttribute(reader, L"font", font);
  ReadXmlColorAttribute(reader, L"color", color);
  ReadXmlElementText(reader, text);
  // The index read is the file's own; it has to be mapped before RecalcExtent measures with it.
  font = document->options.fonts.MapFileIndex(font);
  RecalcExtent();
  awaitingFirstClick = false;
}

bool CDrawText::HasProperties() const { return KindOf(kind).hasProperties; }

std::wstring CDrawText::GetDisplayName() const { return std::wstring(KindOf(kind).displayName); }

int32_t CDrawText::GetType() const { return kind; }

int32_t CDrawText::GetPlaceCommand() const { return KindOf(kind).placeCommand; }

bool CDrawText::IsEmpty() const { return text.empty(); }

void CDrawText::ShowProperties(int32_t) {
  // Showing a text makes its font the sheet's default for this kind, which the constructor and
  // ApplyDefaults take up.
  document->options.typeFonts[kind] = static_cast<uint16_t>(font);
  TakeScaleBase();
  if (IPropertyPanes* panes = GetPropertyPanes()) panes->ShowText(*document, *this);
}

void CDrawText::RefreshProperties() {
  PlaceFinish({0, 0}, {0, 0});
  IPropertyPanes* panes = GetPropertyPanes();
  if (panes != nullptr && panes->HasToolWindow()) panes->ShowEmptyPane(kind);
}

void CDrawText::Invalidate(int32_t flag) {
  if (document == nullptr) return;
  document->InvalidateRect(point1.x, point1.y, point2.x, point2.y, flag, 8, false);
  if (kind != kBusName) return;
  // The slash reaches 10 units to each side of the corner, beyond the text's box, so it needs a
  // redraw area of its own; the corner and the 10 have to agree with Draw.
  const Point slash = IsHorizontal() ? Point{point1.x, point2.y} : Point{point2.x, point1.y};
  document->InvalidateRect(slash.x - 10, slash.y - 10, slash.x + 10, slash.y + 10, flag, 2, false);
}

void CDrawText::Draw(CContext& context, int32_t mode, int32_t, int32_t) {
  RecalcExtent();
  // ApplyDefaults clears the base, and a text not yet shown in the pane has none. It is taken
  // after RecalcExtent because it measures between the two points.
  if (charWidthBase == 0) TakeScaleBase();
  context.SelectFont(ResolveEntry(document->options.fonts, font).font, direction);
  ColourTable& colours = document->options.colours;
  context.SetTextColor(mode == kDrawSelected      ? colours[ColourKey::SELECTED_COLOR]
                       : mode == kDrawHighlighted ? colours[ColourKey::ID_SELECTABLE_COLOR]
                                                  : color);
  context.DrawSpacedText(text, {point1.x + offset.x, point1.y + offset.y}, direction);
  if (kind != kBusName) return;
  const COLORREF pen = mode == kDrawSelected ? 0x7F7FFF : mode == kDrawHighlighted ? 0x202020 : 0;
  context.SelectPenEx(0, 1, pen, kDrawNormal, 0, 0);
  context.SetROP2(kRopCopyPen);
  if (IsHorizontal()) {
    context.MoveTo({point1.x - 10, point2.y - 10});
    context.LineTo({point1.x + 10, point2.y + 10});
  } else {
    context.MoveTo({point2.x + 10, point1.y - 10});
    context.LineTo({point2.x - 10, point1.y + 10});
  }
}

void CDrawText::PlaceMove(Point snapped, Point) {
  Invalidate(1);
  point1 = snapped;
  awaitingFirstClick = false;
  RecalcExtent();
  Invalidate(1);
}

bool CDrawText::PlaceClick(Point snapped, Point) {
  if (text.empty()) {
    LoadPaneText();
    return false;
  }
  document->StartUndoStep();
  Invalidate(1);
  point1 = snapped;
  // The copy goes to the sheet with the present text before CountUp changes this one. The new text
  // may have another length, so the old box is invalidated before RecalcExtent and the new one
  // after it.
  CommitCopy();
  Invalidate(1);
  CountUp();
  RecalcExtent();
  Invalidate(1);
  return false;
}

void CDrawText::MoveHandle(int32_t handle, Point& delta) {
  Invalidate(1);
  if (handle == kHitGrip || handle == kHitBody) {
    point1 = {point1.x + delta.x, point1.y + delta.y};
    return;
  }
  const Edges e = ResizeEdges(handle, delta);
  point1.y = e.bottom;
  point2.y = e.top;
  if (IsHorizontal()) {
    point1.x = e.left;
    point2.x = e.right;
    lengthNow = e.right - e.left;
  } else {
    point1.x = e.right;
    point2.x = e.left;
    lengthNow = e.top - e.bottom;
  }
  DeriveScaledFont(-delta.y);
  Invalidate(1);
}

void CDrawText::ApplyDefaults() {
  RecalcExtent();
  Invalidate(1);
  font = static_cast<int16_t>(document->options.typeFonts[kind]);
  // The base belonged to the former font; 0 makes the next Draw take a new one.
  charWidthBase = 0;
  RecalcExtent();
  Invalidate(1);
}

CDrawingObject* CDrawText::CommitCopy() {
  auto copy = std::make_unique<CDrawText>(document, kind);
  copy->CopyBaseState(*this);
  copy->CopyTextFields(*this);
  return CommitToSheet(std::move(copy));
}

void CDrawText::Rotate(Point centre, int32_t how) {
  // The box turned is the one the text has now.
  RecalcExtent();
  // A horizontal text turns to DirectionUp and a vertical one to DirectionRight, whichever way the
  // quarter turn goes, so the turn never leaves it upside down. Other values of `how` keep the
  // direction.
  if (how == kRotateCounterClockwise || how == kRotateClockwise)
    direction = IsHorizontal() ? DirectionUp : DirectionRight;
  if (std::fabs(centre.x) < kEqualTolerance && std::fabs(centre.y) < kEqualTolerance) {
    RecalcExtent();
    return;
  }
  CDrawingObject::Rotate(centre, how);
  // The turned corners may have changed places, so the anchor is picked again: a box spanning x 40
  // to 52 and y 100 to 160 gives a now vertical text point 1 at (52, 160).
  const double bottom = std::max(point1.y, point2.y);
  const double top = std::min(point1.y, point2.y);
  const double low = std::min(point1.x, point2.x);
  const double high = std::max(point1.x, point2.x);
  point1 = {IsHorizontal() ? low : high, bottom};
  point2 = {IsHorizontal() ? high : low, top};
  RecalcExtent();
}

void CDrawText::SetTextAndColor(const TEXTDATA& data) {
  text = data.text != nullptr ? data.text : L"";
  color = data.color;
}

bool CDrawText::GetTextAndColor(TEXTDATA& out) const {
  // The extra character holds the terminator. When malloc fails, the caller gets a null text
  // beside the colour.
  auto* copy = static_cast<wchar_t*>(std::malloc((text.size() + 1) * sizeof(wchar_t)));
  if (copy != nullptr) std::wmemcpy(copy, text.c_str(), text.size() + 1);
  out.text = copy;
  out.color = color;
  return true;
}
