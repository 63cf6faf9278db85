/*
 * Holds a note's box, text and appearance and takes it from placing or reading to drawing. Font,
 * line style and fill are indices into lists in the document's options, so indices from a file
 * have to be mapped to the sheet's lists before they are used. The constructors also write to
 * those options, which means that even a copy changes the sheet's defaults. Placing is left to the
 * box helpers of the base class; CommitCopy then puts a copy on the sheet while this object goes
 * on as the tool.
 */
#include "schematic/draw_note_text.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include "document/kestrolin_doc.h"
#include "document/stream.h"
#include "document/stream_values.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"
#include "platform/format.h"
#include "schematic/context.h"
#include "schematic/list_of_fill_styles.h"
#include "schematic/list_of_fonts.h"
#include "schematic/list_of_styles.h"
#include "schematic/object_kinds.h"
#include "schematic/property_panes.h"

using platform::FormatW;

namespace {

constexpr double kTextInset = 3;
constexpr Point kCornerSize{10, 10};

}  // namespace

CDrawNoteText::CDrawNoteText(CKestrolinDoc* sheet, int32_t noteKind)
    : CDrawStyledBox(sheet), kind(noteKind) {
  // Without a document there are no options to take styles from or to reset, so the note keeps the
  // initial values of its fields.
  if (document == nullptr) return;
  fontIndex = static_cast<int16_t>(document->options.typeFonts[kind]);
  textColour = document->options.colours[ColourKey::NOTETEXT_TEXT_COLOR];
  // Has to come before the line style and fill are taken below, because it replaces the two
  // defaults they are read from.
  SetNoteColourDefaults();
  lineStyleIndex = static_cast<int16_t>(document->options.typeStyles[kind]);
  fillStyleIndex = static_cast<int16_t>(document->options.typeFills[kind]);
}

// Written by hand so that a copy resets the sheet's defaults too. A field added to the class needs
// its own line here, or copies will lose it. The copy's own style indices stay those of the
// source.
CDrawNoteText::CDrawNoteText(const CDrawNoteText& other)
    : CDrawStyledBox(other),
      fontIndex(other.fontIndex),
      textColour(other.textColour),
      kind(other.kind),
      tabLength(other.tabLength),
      text(other.text),
      direction(other.direction),
      borderStyle(other.borderStyle) {
  if (document != nullptr) SetNoteColourDefaults();
}

// Const for the note itself, yet it changes the document's options. An equal fill already in the
// list is used again, so making many notes does not lengthen the list each time.
void CDrawNoteText::SetNoteColourDefaults() const {
  DesignOptions& options = document->options;
  auto fill = std::make_unique<ListOfFillStyles>();
  fill->fillStyle = 0;
  fill->color = options.colours[ColourKey::NOTETEXT_FILL_COLOR];
  options.typeFills[kind] = static_cast<uint16_t>(options.fills.FindOrAdd(std::move(fill), -1));
  options.typeStyles[kind] = static_cast<uint16_t>(
      AddLineStyle(options.styles, {0, 1, options.colours[ColourKey::NOTETEXT_LINE_COLOR]}));
}

std::unique_ptr<CDrawingObject> CDrawNoteText::Clone() const {
  return std::make_unique<CDrawNoteText>(*this);
}

int CDrawNoteText::LoadBinary(CStream& stream) {
  uint16_t ignored = 0;
  // Read only to move the stream on to the base part.
  ReadStreamUInt16(stream, ignored);
  CDrawingObject::LoadBinary(stream);
  stream.Read(&direction, 1);
  uint16_t line = 0;
  uint16_t fill = 0;
  uint16_t font = 0;
  uint32_t colour = 0;
  int32_t border = 0;
  ReadStreamUInt16(stream, line);
  ReadStreamUInt16(stream, fill);
  ReadStreamUInt16(stream, font);
  ReadStreamUInt32(stream, colour);
  const int got = ReadStreamInt32(stream, border);
  textColour = colour;
  borderStyle = border;
  DesignOptions& options = document->options;
  // The font has to be mapped before the extent is measured below, which uses the sheet's index.
  // The casts make a stored 0xFFFF count as -1.
  fontIndex = options.fonts.MapFileIndex(static_cast<int16_t>(font));
  lineStyleIndex = options.styles.MapFileIndex(static_cast<int16_t>(line));
  fillStyleIndex = options.fills.MapFileIndex(static_cast<int16_t>(fill));
  const WorldSize extent = document->GetTextExtent(fontIndex, text);
  // Directions 0 and 1 swap the text's width and height. With point 1 at (100, 100) and text 80
  // wide and 20 high, direction 3 puts point 2 at (180, 80) and direction 0 puts it at (80, 20).
  if (direction < 2)
    point2 = {point1.x - extent.cy, point1.y - extent.cx};
  else
    point2 = {point1.x + extent.cx, point1.y - extent.cy};
  awaitingFirstClick = false;
  return got;
}

void CDrawNoteText::WriteXml(CXMLWriter& writer) const {
  writer.OpenTag(object_kinds::kNoteText.element);
  writer.AddAttribute(L"a", XmlPointText(point1.x, point1.y));
  writer.AddAttribute(L"b", XmlPointText(point2.x, point2.y));
  writer.AddAttribute(L"direction", FormatW(L"%d", direction));
  WriteXmlShortAttribute(writer, L"style", lineStyleIndex);
  WriteXmlShortAttribute(writer, L"fill", fillStyleIndex);
  writer.AddAttribute(L"font", FormatW(L"%d", fontIndex));
  WriteXmlColorAttribute(writer, L"color", textColour);
  writer.AddAttribute(L"border_style", FormatW(L"%d", borderStyle));
  WriteStyleAttributes(writer);
  writer.AddEscapedText(text);
  writer.CloseTag();
}

void CDrawNoteText::ReadXml(CXMLReader& reader) {
  ReadPointAttribute(reader, L"a", point1.x, point1.y);
  ReadPointAttribute(reader, L"b", point2.x, point2.y);
  ReadXmlByteAttribute(reader, L"direction", direction);
  ReadXmlShortAttribute(reader, L"style", lineStyleIndex);
  ReadXmlShortAttribute(reader, L"fill", fillStyleIndex);
  ReadXmlShortAttribute(reader, L"font", fontIndex);
  ReadXmlColorAttribute(reader, L"color", textColour);
  ReadXmlIntAttribute(reader, L"border_style", borderStyle);
  ReadStyleAttributes(reader);
  ReadXmlElementText(reader, text);
  // Comes after both the indices and the style attributes have been read, as it works on what they
  // left in the note.
  ResolveReadStyles(kNote);
  // The file holds nothing but an index for the font, so it is mapped directly.
  fontIndex = document->options.fonts.MapFileIndex(fontIndex);
  awaitingFirstClick = false;
}

double CDrawNoteText::DistanceTo(Point p) const {
  // A query rectangle shrunk to the point itself tells whether the point lies in the box.
  return IntersectsRect(p.x, p.x, p.y, p.y) ? 0 : SideDistance(p);
}

bool CDrawNoteText::IntersectsRect(double left, double right, double top, double bottom) const {
  return !LiesBesideBox(left, right, top, bottom);
}

bool CDrawNoteText::HasProperties() const { return object_kinds::kNoteText.hasProperties; }

std::wstring CDrawNoteText::GetDisplayName() const {
  return std::wstring(object_kinds::kNoteText.displayName);
}

// Gives the kind passed to the constructor, not the fixed kNote.
int32_t CDrawNoteText::GetType() const { return kind; }

void CDrawNoteText::MarkResourcesUsed() const {
  document->options.fonts.MarkUsed(fontIndex);
  MarkStylesUsed();
}

std::wstring CDrawNoteText::MatchText(const std::wstring& searched) const {
  // A match returns the whole text, not just the part that was found.
  return text.find(searched) != std::wstring::npos ? text : std::wstring();
}

void CDrawNoteText::ShowProperties(int32_t show) {
  awaitingFirstClick = true;
  // The defaults are stored even when show is 0 or no panes exist; only loading the pane depends
  // on these.
  StoreTypeDefaults(kNote);
  document->options.typeFonts[kNote] = static_cast<uint16_t>(fontIndex);
  paneShown = show;
  IPropertyPanes* panes = GetPropertyPanes();
  if (show != 0 && panes != nullptr) panes->LoadNote(*document, *this);
}

void CDrawNoteText::Draw(CContext& context, int32_t mode, int32_t, int32_t) {
  // The two points may be any pair of opposite corners: LoadBinary, for one, puts point 2 above
  // point 1. Sorting them gives a proper rectangle.
  const double left = std::min(point1.x, point2.x) + offset.x;
  const double right = std::max(point1.x, point2.x) + offset.x;
  const double top = std::min(point1.y, point2.y) + offset.y;
  const double bottom = std::max(point1.y, point2.y) + offset.y;
  const WorldRect box{left, top, right, bottom};
  SelectPenAndBrush(context, mode);
  WorldRect textBox{left + kTextInset, top + kTextInset, right - kTextInset, bottom - kTextInset};
  // In a box less than 6 units wide or high the insets cross: from 0 to 4 they give 3 and 1. The
  // text then gets the full box.
  if (textBox.x1 > textBox.x2 || textBox.y1 > textBox.y2) textBox = box;
  if (borderStyle == kSquareBorder)
    context.Rectangle(box);
  else if (borderStyle == kRoundedBorder)
    context.RoundRect(box, kCornerSize);
  context.SetROP2(kRopCopyPen);
  context.SelectFont(ResolveEntry(document->options.fonts, fontIndex).font, direction);
  context.SetTextColor(textColour);
  context.SetBkMode(kBkTransparent);
  DRAWTEXTPARAMS params;
  params.iTabLength = tabLength;
  context.DrawMultiLineTextTabs(text.c_str(), textBox, &params);
}

bool CDrawNoteText::PlaceClick(Point snapped, Point raw) { return PlaceBoxClick(snapped, raw); }

bool CDrawNoteText::PlaceFinish(Point, Point) { return PlaceBoxFinish(); }

void CDrawNoteText::PlaceDragRelease(Point snapped, Point raw) {
  PlaceBoxDragRelease(snapped, raw);
}

void CDrawNoteText::ApplyDefaults() {
  // Invalidated before and after the change, so that the old look and the new one are both
  // repainted.
  Invalidate(1);
  TakeTypeDefaults(kNote);
  fontIndex = static_cast<int16_t>(document->options.typeFonts[kNote]);
  Invalidate(1);
}

CDrawingObject* CDrawNoteText::CommitCopy() {
  // The copy is made before the flag is set, so it keeps the state of the finished note while the
  // tool goes back to waiting for a first click.
  auto copy = std::make_unique<CDrawNoteText>(*this);
  awaitingFirstClick = true;
  return CommitToSheet(std::move(copy));
}

bool CDrawNoteText::IsEmpty() const { return text.empty(); }

int32_t CDrawNoteText::GetPlaceCommand() const { return object_kinds::kNoteText.placeCommand; }

void CDrawNoteText::SetTextAndColor(const TEXTDATA& textAndColour) {
  textColour = textAndColour.color;
  // A null pointer is taken as empty text, since assigning null to a wstring is undefined.
  text = textAndColour.text != nullptr ? textAndColour.text : L"";
}

bool CDrawNoteText::GetTextAndColor(TEXTDATA& out) const {
  out.color = textColour;
  // One character more than the text, for the closing null. If the allocation fails, out.text is
  // null, but the colour is set and the result is still true.
  auto* copy = static_cast<wchar_t*>(std::malloc((text.size() + 1) * sizeof(wchar_t)));
  if (copy != nullptr) std::wmemcpy(copy, text.c_str(), text.size() + 1);
  out.text = copy;
  return true;
}
