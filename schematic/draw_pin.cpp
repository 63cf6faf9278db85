/*
 * Derives a pin's geometry from its connection point, direction, length, shape and texts, and uses
 * it to draw, repaint, hit test, file and place the pin. ComputeLayout supplies drawing and
 * repainting, while hit tests need only the bare line from LineEnd. point2 is derived as well: the
 * loaders and both placing methods call UpdateEndPoint once they have set the fields it reads.
 * While placing, one pin follows the pointer; each click commits a copy of it, then advances its
 * number and name for the next. Up is towards smaller y throughout.
 */
#include "schematic/draw_pin.h"

#include <algorithm>
#include <limits>

#include "document/kestrolin_doc.h"
#include "document/stream.h"
#include "document/stream_values.h"
#include "document/xml_reader.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"
#include "platform/format.h"
#include "schematic/context.h"
#include "schematic/line_utils.h"
#include "schematic/object_kinds.h"
#include "schematic/property_panes.h"
#include "schematic/shifted_origin.h"

namespace {

constexpr uint8_t kShapeInverted = 1;
constexpr uint8_t kShapeClock = 2;
constexpr uint8_t kShapeInvertedClock = 3;
constexpr uint8_t kShapeHiddenPower = 4;
constexpr uint8_t kShapeHidden = 5;
constexpr uint8_t kShapeCross = 6;
// Compared with elec, not with the shape. It shares the value 6 with kShapeCross, but the fields
// are independent, and a pin with both gets both crosses.
constexpr uint8_t kElecNone = 6;

// Bits of the pin's own show field; the kFilter values are bits of the filter passed to Draw. The
// numbering differs: the name is bit value 1 here but 4 in the filter.
constexpr uint8_t kShowName = 1;
constexpr uint8_t kShowNumber = 2;
constexpr int32_t kFilterMark = 1;
constexpr int32_t kFilterNumber = 2;
constexpr int32_t kFilterName = 4;

// The font pins measure and draw their texts in.
constexpr int16_t kPinFont = 1;

// The end segment runs from inner to end as a line (shapes 0 and unknown
// ones only when the pin has a length).
bool DrawsEndSegment(uint8_t which, int16_t length) {
  switch (which) {
    case kShapeClock:
    case kShapeHiddenPower:
    case kShapeHidden: return true;
    case kShapeInverted:
    case kShapeInvertedClock:
    case kShapeCross: return false;
    default: return length != 0;
  }
}

// The stretch from point1 to inner. Inverted shapes draw it although an ellipse stands in for
// their end segment; shape 6 gets neither part, so it has no line at all.
bool DrawsLine(uint8_t which, int16_t length) {
  return which == kShapeInverted || which == kShapeInvertedClock || DrawsEndSegment(which, length);
}

// Shapes 2, 3 and 6 keep the name further from the end of the line.
bool KeepsWideNameGap(uint8_t which) { return (which & 2) != 0; }

bool IsHiddenShape(uint8_t which) { return which == kShapeHiddenPower || which == kShapeHidden; }

void Line(CContext& context, Point from, Point to) {
  context.MoveTo(from);
  context.LineTo(to);
}

// Clears the value first, so a read that delivers nothing leaves 0 and not the field's default,
// such as 3 for show.
int ReadByte(CStream& stream, uint8_t& value) {
  value = 0;
  return stream.Read(&value, 1);
}

int ReadShort(CStream& stream, int16_t& value) {
  uint16_t raw = 0;
  const int got = ReadStreamUInt16(stream, raw);
  // Keeps the 16 bits and reads them as signed: 0xFFFF becomes -1.
  value = static_cast<int16_t>(raw);
  return got;
}

// A number text plus a step, kept within 64 bits.
long long Advanced(long long value, int32_t step) {
  long long sum = 0;
  // On overflow the sum is useless, but the sign of the step tells which limit was passed, since a
  // positive step can only overflow upwards.
  if (__builtin_add_overflow(value, static_cast<long long>(step), &sum))
    return step > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
  return sum;
}

// The box of a text drawn from `anchor` in `direction` (3: to the right,
// bottom-left anchor; 0: upward, with the glyphs' tops to the left).
WorldRect TextBox(Point anchor, WorldSize size, int32_t direction) {
  if (direction == DirectionRight)
    return {anchor.x, anchor.y - size.cy, anchor.x + size.cx, anchor.y};
  // The text's width runs up the page and its height across. The box takes the height on both
  // sides of the anchor: a text 30 wide and 12 high at (100, 100) gives x 88 to 112 and y 70 to
  // 100.
  return {anchor.x - size.cy, anchor.y - size.cx, anchor.x + size.cy, anchor.y};
}

}  // namespace

CDrawPin::CDrawPin(CKestrolinDoc* sheet)
    : CDrawingObject(sheet),
      length(static_cast<int16_t>(sheet != nullptr ? sheet->options.PinLength : 20)),
      number_posx(sheet != nullptr ? sheet->options.PinNumberPos : 0),
      number_posy(sheet != nullptr ? sheet->options.PinNumberPosx : 0),
      thickness(static_cast<int16_t>(sheet != nullptr ? sheet->options.PinWidth : 1)) {
  // Holds until the first PlaceMove or until a loader has filled the pin.
  awaitingFirstClick = true;
}

// The direction is a byte taken from files, so values above 3 can occur. Hit tests then fall back
// to point1, a line without length.
std::optional<Point> CDrawPin::LineEnd() const {
  const double x0 = point1.x;
  const double y0 = point1.y;
  switch (direction) {
    case DirectionUp: return Point{x0, y0 - length};
    case DirectionDown: return Point{x0, y0 + length};
    case DirectionLeft: return Point{x0 - length, y0};
    case DirectionRight: return Point{x0 + length, y0};
    default: return std::nullopt;
  }
}

// The four directions are one picture turned. Callers must handle the empty result for an unknown
// direction. Without a sheet the texts measure as WorldSize's initial value.
std::optional<PinLayout> CDrawPin::ComputeLayout(int32_t orientation) const {
  const std::optional<Point> end = LineEnd();
  if (!end) return std::nullopt;
  WorldSize nameSize;
  WorldSize numberSize;
  if (document != nullptr) {
    nameSize = document->GetTextExtent(kPinFont, name);
    numberSize = document->GetTextExtent(kPinFont, number);
  }
  const double nw = nameSize.cx;
  const double nh = nameSize.cy;
  const double mw = numberSize.cx;
  const double L = length;
  const double x0 = point1.x;
  const double y0 = point1.y;
  const bool longPin = length > 20;
  // k is the length of the end segment, s half the decoration's width, gn the gap from point1 to
  // the number, gm the gap from the line's end to the name. A pin of length 30 and shape 0 has
  // inner 20 along the line and its name 33 from point1; shape 2 moves the name to 43.
  const double k = longPin ? 10 : 6;
  const double s = longPin ? 5 : 3;
  const double gn = longPin ? 3 : 2;
  const double gm = KeepsWideNameGap(which) ? (longPin ? 13 : 8) : gn;
  const double D = L + gm;
  const double px = number_posx;
  const double py = number_posy;

  PinLayout layout;
  layout.end = *end;
  switch (direction) {
    case DirectionUp:
      layout.inner = {x0, y0 - (L - k)};
      layout.cornerA = {x0 - s, y0 - L};
      layout.cornerB = {x0 + s + 1, y0 - L};
      // A centred name shares its middle with the line and stands beside it: with L 30 and nw 10
      // it runs from 10 to 20. Otherwise half the text height is added across, so that the line's
      // axis passes through the middle of the name.
      layout.name = centre_name ? Point{x0 + nh, y0 - (L - nw) / 2} : Point{x0 + nh / 2, y0 - D};
      layout.number = {x0 - py, y0 - gn - px};
      layout.textDirection = DirectionUp;
      break;
    case DirectionDown:
      layout.inner = {x0, y0 + L - k};
      layout.cornerA = {x0 - s, y0 + L};
      layout.cornerB = {x0 + s + 1, y0 + L};
      // Texts of a downward pin still read upwards, so the anchor is their lower end and the text
      // width is added. With L 30, gap 3 and nw 40 the anchor lies 73 below point1 and the name
      // fills 33 to 73.
      layout.name =
          centre_name ? Point{x0 + nh, y0 + (L + nw) / 2} : Point{x0 + nh / 2, y0 + D + nw};
      layout.number = {x0 - py, y0 + gn + mw + px};
      layout.textDirection = DirectionUp;
      break;
    case DirectionLeft:
      layout.inner = {x0 - (L - k), y0};
      layout.cornerA = {x0 - L, y0 - s};
      // Texts of a leftward pin still read to the right, so their widths are subtracted to reach
      // the left end, where the anchor is.
      layout.cornerB = {x0 - L, y0 + s + 1};
      layout.name =
          centre_name ? Point{x0 - (L + nw) / 2, y0 + nh} : Point{x0 - nw - D, y0 + nh / 2};
      layout.number = {x0 - mw - gn - px, y0 - py};
      layout.textDirection = DirectionRight;
      break;
    // Only DirectionRight arrives here, because LineEnd has already turned away values outside the
    // four directions.
    default:
      layout.inner = {x0 + L - k, y0};
      layout.cornerA = {x0 + L, y0 - s};
      layout.cornerB = {x0 + L, y0 + s + 1};
      layout.name = centre_name ? Point{x0 + (L - nw) / 2, y0 + nh} : Point{x0 + D, y0 + nh / 2};
      layout.number = {x0 + gn + px, y0 - py};
      layout.textDirection = DirectionRight;
      break;
  }
  // Under an orientation that reverses the y axis, horizontal texts hang
  // from their anchors instead of standing on them: lift both by a line.
  if ((orientation & 1) != 0 && layout.textDirection == DirectionRight) {
    const double t = direction == DirectionLeft ? numberSize.cy : nameSize.cy;
    layout.name.y -= t;
    layout.number.y -= t;
  }
  return layout;
}

// Hidden shapes, pins of length 0 and unknown directions collapse point2 onto point1. The layout
// is taken for orientation 0, so the stored point does not depend on how the sheet is viewed.
void CDrawPin::UpdateEndPoint() {
  const std::optional<PinLayout> layout =
      IsHiddenShape(which) || length == 0 ? std::nullopt : ComputeLayout(0);
  if (!layout) {
    point2 = point1;
    return;
  }
  point2 = layout->name;
  if ((show & kShowName) == 0) return;
  const double nw = document != nullptr ? document->GetTextExtent(kPinFont, name).cx : 0;
  const Point end = layout->end;
  switch (direction) {
    // The farther of name and line wins, so a centred name shorter than the line leaves point2 at
    // the line's end. Upward text ends nw beyond its anchor: with point1.y 100, length 30, gap 3
    // and nw 40 the anchor is at 67, the line's end at 70 and point2.y becomes 27.
    case DirectionUp: point2 = {end.x, std::min(layout->name.y - nw, end.y)}; break;
    case DirectionDown: point2 = {end.x, std::max(layout->name.y, end.y)}; break;
    case DirectionLeft: point2 = {std::min(layout->name.x, end.x), end.y}; break;
    default: point2 = {std::max(layout->name.x, end.x), end.y}; break;
  }
}

// A pin without a sheet counts as being on a design sheet. Shape 5 is not covered: Draw leaves it
// out there too, but hit tests still find it.
bool CDrawPin::IsHiddenOnSheet() const {
  return which == kShapeHiddenPower && (document == nullptr || !document->IsSymbolSheet());
}

std::unique_ptr<CDrawingObject> CDrawPin::Clone() const {
  return std::make_unique<CDrawPin>(*this);
}

// The order of the reads is the record layout. Counts of the earlier reads are dropped; only the
// last one is answered.
int CDrawPin::LoadCommonBinary(CStream& stream) {
  int32_t x = 0;
  int32_t y = 0;
  ReadStreamInt32(stream, x);
  ReadStreamInt32(stream, y);
  point1 = {static_cast<double>(x), static_cast<double>(y)};
  ReadByte(stream, which);
  ReadByte(stream, elec);
  ReadByte(stream, direction);
  ReadByte(stream, part);
  stream.ReadString(name);
  stream.ReadString(number);
  return ReadByte(stream, show);
}

// The older records hold no number offsets, so the values the constructor took from the sheet
// options are cleared. Call this last, when which, length and direction are final, because point2
// depends on them.
void CDrawPin::FinishBinaryLoad() {
  awaitingFirstClick = false;
  number_posx = 0;
  number_posy = 0;
  centre_name = which == kShapeHiddenPower ? 1 : 0;
  UpdateEndPoint();
}

int CDrawPin::LoadBinary(CStream& stream) {
  LoadCommonBinary(stream);
  ReadShort(stream, length);
  const int got = ReadShort(stream, thickness);
  // Lengths 1 to 4 become 20, while 0 stays a pin without a line. This must come before
  // FinishBinaryLoad, which places point2 from the length; ReadXml applies the same rule.
  if (length >= 1 && length <= 4) length = 20;
  FinishBinaryLoad();
  return got;
}

int CDrawPin::LoadBinaryOld(CStream& stream) {
  const int got = LoadCommonBinary(stream);
  length = (which & 0x80) != 0 ? 20 : 30;
  // The flag must be gone before FinishBinaryLoad compares the shape: 0x84 becomes shape 4 with
  // length 20 and so gets a centred name.
  which &= 0x7F;
  FinishBinaryLoad();
  return got;
}

// The name is the element's text and the other fields are attributes. point2 is not written, since
// ReadXml derives it again.
void CDrawPin::WriteXml(CXMLWriter& writer) const {
  using platform::FormatW;
  writer.OpenTag(object_kinds::kPin.element);
  writer.AddAttribute(L"pos", XmlPointText(point1.x, point1.y));
  WriteXmlByteAttribute(writer, L"which", which);
  WriteXmlByteAttribute(writer, L"elec", elec);
  WriteXmlByteAttribute(writer, L"direction", direction);
  WriteXmlByteAttribute(writer, L"part", part);
  writer.AddAttribute(L"number", CXMLWriter::Escape(number));
  WriteXmlByteAttribute(writer, L"show", show);
  WriteXmlShortAttribute(writer, L"length", length);
  writer.AddAttribute(L"number_posx", FormatW(L"%d", number_posx));
  writer.AddAttribute(L"number_posy", FormatW(L"%d", number_posy));
  writer.AddAttribute(L"centre_name", FormatW(L"%d", centre_name));
  WriteXmlShortAttribute(writer, L"thickness", thickness);
  WriteXmlByteAttribute(writer, L"default_level", default_level);
  WriteXmlByteAttribute(writer, L"trigger_type", trigger_type);
  WriteXmlShortAttribute(writer, L"cntlr_type", cntlr_type);
  WriteXmlShortAttribute(writer, L"cntlr_pin", cntlr_pin);
  writer.AddEscapedText(name);
  writer.CloseTag();
}

void CDrawPin::ReadXml(CXMLReader& reader) {
  // Cleared so that a missing attribute means 0 and not the sheet option set by the constructor.
  number_posx = 0;
  number_posy = 0;
  ReadPointAttribute(reader, L"pos", point1.x, point1.y);
  ReadXmlByteAttribute(reader, L"which", which);
  ReadXmlByteAttribute(reader, L"elec", elec);
  ReadXmlByteAttribute(reader, L"direction", direction);
  ReadXmlByteAttribute(reader, L"part", part);
  ReadXmlStringAttribute(reader, L"number", number);
  ReadXmlByteAttribute(reader, L"show", show);
  ReadXmlShortAttribute(reader, L"length", length);
  ReadXmlIntAttribute(reader, L"number_posx", number_posx);
  ReadXmlIntAttribute(reader, L"number_posy", number_posy);
  // Elements without this attribute get the default of the binary records, which needs the shape,
  // so which has to be read earlier.
  if (!ReadXmlIntAttribute(reader, L"centre_name", centre_name))
    centre_name = which == kShapeHiddenPower ? 1 : 0;
  ReadXmlShortAttribute(reader, L"thickness", thickness);
  ReadXmlByteAttribute(reader, L"default_level", default_level);
  ReadXmlByteAttribute(reader, L"trigger_type", trigger_type);
  ReadXmlShortAttribute(reader, L"cntlr_type", cntlr_type);
  ReadXmlShortAttribute(reader, L"cntlr_pin", cntlr_pin);
  ReadXmlElementText(reader, name);
  awaitingFirstClick = false;
  if (length >= 1 && length <= 4) length = 20;
  UpdateEndPoint();
}

double CDrawPin::DistanceTo(Point p) const {
  if (IsHiddenOnSheet()) return 100;
  Point closest;
  return CLineUtils(point1, LineEnd().value_or(point1)).Distance(p, closest);
}

// A rectangle without area is a click: it hits within a tolerance of 10 divided by the zoom, so 5
// units at zoom 2. Any other rectangle must touch the line itself; the texts do not count.
bool CDrawPin::IntersectsRect(double left, double right, double top, double bottom) const {
  if (IsHiddenOnSheet()) return false;
  if (left == right && top == bottom) {
    const double zoom = document != nullptr ? document->viewTransform.zoom : 1.0;
    return DistanceTo({left, top}) < 10 / zoom;
  }
  return CLineUtils::CrossesRect(point1, LineEnd().value_or(point1), left, right, top, bottom);
}

bool CDrawPin::HasProperties() const { return object_kinds::kPin.hasProperties; }

void CDrawPin::ShowProperties(int32_t) {
  if (IPropertyPanes* panes = GetPropertyPanes()) panes->LoadPin(*document, *this);
}

void CDrawPin::RefreshProperties() {
  Invalidate(1);
  IPropertyPanes* panes = GetPropertyPanes();
  if (panes != nullptr && panes->HasToolWindow()) panes->ShowEmptyPane(GetType());
}

std::wstring CDrawPin::GetDisplayName() const {
  return std::wstring(object_kinds::kPin.displayName);
}

int32_t CDrawPin::GetType() const { return object_kinds::kPin.typeCode; }

void CDrawPin::MarkResourcesUsed() const {
  if (document != nullptr) document->options.fonts.MarkUsed(kPinFont);
}

// Answers the whole name, not the part found, and an empty text for no match. The search is
// case-sensitive and ignores the number.
std::wstring CDrawPin::MatchText(const std::wstring& searched) const {
  return name.find(searched) != std::wstring::npos ? name : std::wstring();
}

// Covers the pin as its fields stand now, so a change needs one call before it, for the old place,
// and one after. The line with its decoration, the span to point2 and each shown text are separate
// rectangles; an unknown direction leaves only the span.
void CDrawPin::Invalidate(int32_t flag) {
  if (document == nullptr) return;
  const std::optional<PinLayout> layout = ComputeLayout(0);
  if (layout) {
    const int32_t lineMargin = length > 20 ? 11 : 9;
    document->InvalidateRect(point1.x - 2, point1.y, layout->end.x + 2, layout->end.y, flag,
                             lineMargin, false);
  }
  document->InvalidateRect(point1.x, point1.y, point2.x, point2.y, flag, 6, false);
  if (!layout) return;
  const auto invalidateText = [&](const std::wstring& text, Point anchor) {
    const WorldRect box =
        TextBox(anchor, document->GetTextExtent(kPinFont, text), layout->textDirection);
    document->InvalidateRect(box.x1, box.y1, box.x2, box.y2, flag, 10, false);
  };
  if (show & kShowName) invalidateText(name, layout->name);
  if (show & kShowNumber) invalidateText(number, layout->number);
}

void CDrawPin::Draw(CContext& context, int32_t mode, int32_t filter, int32_t) {
  const ShiftedOrigin atOffset(context, offset);
  if (document == nullptr) return;
  if (IsHiddenShape(which) && !document->IsSymbolSheet()) return;
  const std::optional<PinLayout> layout = ComputeLayout(context.transform.orientation);
  if (!layout) return;
  ColourTable& colours = document->options.colours;

  context.SetROP2(kRopCopyPen);
  context.SetTextColor(colours[ColourKey::PIN_NAME_COLOR]);
  context.SelectHollowBrush();
  context.SelectFont(document->GetFontOfIndex(kPinFont), layout->textDirection);
  const COLORREF lineColour =
      colours[IsHiddenShape(which) ? ColourKey::HIDDENG_PIN_COLOR : ColourKey::PIN_COLOR];
  context.SelectPenEx(0, thickness, lineColour, mode, colours[ColourKey::SELECTED_COLOR],
                      colours[ColourKey::ID_SELECTABLE_COLOR]);

  const Point inner = layout->inner;
  const Point end = layout->end;
  // The vector from end back to inner. For a rightward pin of length 30 it is (-10, 0): it shifts
  // cornerA so that the ellipse fills the end segment from 20 to 30, and, subtracted from the end,
  // puts the clock wedge's apex at 40.
  const Point back{inner.x - end.x, inner.y - end.y};
  if (which == kShapeInverted || which == kShapeInvertedClock) {
    context.Ellipse({layout->cornerA.x + back.x, layout->cornerA.y + back.y, layout->cornerB.x,
                     layout->cornerB.y});
  } else if (DrawsEndSegment(which, length)) {
    Line(context, inner, end);
  }
  if (which == kShapeClock || which == kShapeInvertedClock) {
    const Point apex{end.x - back.x, end.y - back.y};
    Line(context, layout->cornerA, layout->cornerB);
    Line(context, layout->cornerA, apex);
    // Continues from the apex, where the stroke before it left the current position.
    context.LineTo(layout->cornerB);
  }
  if (DrawsLine(which, length)) Line(context, point1, inner);

  // A text needs both the pin's show bit and the caller's filter bit. The name is drawn first,
  // while its own text colour is still selected.
  if ((show & kShowName) && (filter & kFilterName))
    context.DrawSpacedText(name, layout->name, layout->textDirection);
  if ((show & kShowNumber) && (filter & kFilterNumber)) {
    context.SetTextColor(colours[ColourKey::PIN_NUMBER_COLOR]);
    context.DrawSpacedText(number, layout->number, layout->textDirection);
  }

  const double x0 = point1.x;
  const double y0 = point1.y;
  if (which == kShapeCross) {
    Line(context, {x0 - 2, y0 - 2}, {x0 + 2, y0 + 2});
    Line(context, {x0 - 2, y0 + 2}, {x0 + 2, y0 - 2});
  }
  if (elec == kElecNone) {
    Line(context, {x0 - 4, y0 - 4}, {x0 + 4, y0 + 4});
    Line(context, {x0 - 4, y0 + 4}, {x0 + 5, y0 - 4});
  }
  // Marks the connection point on screen only. It comes last because its pen replaces the pin's.
  if (!context.IsPrinting() && (filter & kFilterMark)) {
    context.SelectPenEx(0, 1, colours[ColourKey::PIN_HOT_SPOT_COLOR], 0, 0, 0);
    context.RectangleInclusive({x0 - 1, y0 - 1, x0 + 1, y0 + 1});
  }
}

// point2 must be updated before the second Invalidate, which uses it for the repainted span.
void CDrawPin::PlaceMove(Point snapped, Point) {
  Invalidate(1);
  point1 = snapped;
  UpdateEndPoint();
  awaitingFirstClick = false;
  Invalidate(1);
}

// The undo step opens before the commit so that the new pin belongs to it. The copy is committed
// before the texts advance, so it keeps the number the user saw; the last Invalidate covers the
// new texts, whose boxes may be wider.
bool CDrawPin::PlaceClick(Point snapped, Point) {
  if (document != nullptr) document->StartUndoStep();
  Invalidate(1);
  point1 = snapped;
  UpdateEndPoint();
  CommitCopy();
  Invalidate(1);
  AdvanceNumberAndName();
  // The pane shows the next pin's number and name.
  IPropertyPanes* panes = GetPropertyPanes();
  if (panes != nullptr && document != nullptr) panes->LoadPin(*document, *this);
  Invalidate(1);
  return false;
}

void CDrawPin::AdvanceNumberAndName() {
  const int32_t numberStep = document != nullptr ? document->numberStep : 1;
  const int32_t nameStep = document != nullptr ? document->nameStep : 1;
  // A number that does not start with a digit (a sign, a space, a letter)
  // reads as 0 and stays as it is.
  const bool startsWithDigit = !number.empty() && number[0] >= L'0' && number[0] <= L'9';
  const long long n = startsWithDigit ? platform::ParseInteger(number) : 0;
  if (n != 0) {
    const long long next = Advanced(n, numberStep);
    // Results outside 1 to 999 start again at 1: with step 1, 7 gives 8 and 999 gives 1.
    number = next >= 1 && next <= 999 ? platform::FormatW(L"%lld", next) : L"1";
  }
  // Everything from the first digit or minus sign to the end is replaced by the advanced number,
  // so text behind the digits is not kept. With step 1, D7 becomes D8 and D-3 becomes D-2.
  const size_t digits = name.find_first_of(L"0123456789-");
  if (digits != std::wstring::npos) {
    const long long tail = platform::ParseInteger(std::wstring_view(name).substr(digits));
    name = name.substr(0, digits) + platform::FormatW(L"%lld", Advanced(tail, nameStep));
  }
}

// The sheet receives a full copy of its own, and this pin stays with the placing tool.
CDrawingObject* CDrawPin::CommitCopy() { return CommitToSheet(std::make_unique<CDrawPin>(*this)); }

void CDrawPin::Rotate(Point centre, int32_t how) {
  // Row: old direction; column: how 2, 3, 4.
  static constexpr uint8_t kTurned[4][3] = {{2, 3, 0}, {3, 2, 1}, {1, 0, 3}, {0, 1, 2}};
  // The base class handles the points; the table turns only the direction. The check below keeps
  // the index inside the table, so an unknown direction or another value of how leaves it
  // unchanged. Up turned counterclockwise gives 2, left; a mirror swaps left and right.
  CDrawingObject::Rotate(centre, how);
  if (direction < 4 && how >= kRotateCounterClockwise && how <= kRotateMirror)
    direction = kTurned[direction][how - kRotateCounterClockwise];
}

int32_t CDrawPin::GetPlaceCommand() const { return object_kinds::kPin.placeCommand; }
