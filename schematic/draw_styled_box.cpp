/*
 * Connects a box with the sheet's shared lists of line and fill styles. The object holds an index
 * into each list, through which drawing, writing and measuring look up the style, and also its own
 * pen and fill records as read from a file. After reading, those records are merged into the lists
 * and the indices are pointed at the results. Defaults for each type of object are kept in the
 * sheet's options and copied to and from the indices.
 */
#include "schematic/draw_styled_box.h"

#include <algorithm>

#include "document/kestrolin_doc.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"
#include "platform/format.h"
#include "schematic/context.h"
#include "schematic/line_utils.h"
#include "schematic/list_of_fill_styles.h"
#include "schematic/list_of_styles.h"
#include "schematic/property_panes.h"

using platform::FormatW;

void CDrawStyledBox::SetLineStyleIndex(uint16_t index) {
  lineStyleIndex = static_cast<int16_t>(index);
}

void CDrawStyledBox::SetFillStyleIndex(uint16_t index) {
  fillStyleIndex = static_cast<int16_t>(index);
}

uint16_t CDrawStyledBox::GetLineStyleIndex() const { return static_cast<uint16_t>(lineStyleIndex); }

uint16_t CDrawStyledBox::GetFillStyleIndex() const { return static_cast<uint16_t>(fillStyleIndex); }

// Hands out the object's own record, not the list entry the index selects; changing the index here
// does not update it.
bool CDrawStyledBox::GetPenRecord(PENDATA& out) const {
  out = ownAttributes.pen;
  return true;
}

bool CDrawStyledBox::GetBrushRecord(FILLDATA& out) const {
  out = ownAttributes.fill;
  return true;
}

void CDrawStyledBox::RefreshProperties() {
  Invalidate(1);
  IPropertyPanes* panes = GetPropertyPanes();
  // The pane is emptied only if this object was shown in it and the tool window exists.
  if (paneShown != 0 && panes != nullptr && panes->HasToolWindow()) panes->ShowEmptyPane(GetType());
}

const ListOfStyles& CDrawStyledBox::LineStyle() const {
  return ResolveEntry(document->options.styles, lineStyleIndex);
}

const ListOfFillStyles& CDrawStyledBox::FillStyle() const {
  return ResolveEntry(document->options.fills, fillStyleIndex);
}

// Writes the values of the list entries in use, not the object's own records, so the file
// describes the style even where the lists differ.
void CDrawStyledBox::WriteStyleAttributes(CXMLWriter& writer) const {
  const ListOfStyles& line = LineStyle();
  const ListOfFillStyles& fill = FillStyle();
  writer.AddAttribute(L"lstyle", FormatW(L"%d", line.style));
  writer.AddAttribute(L"lthickness", FormatW(L"%d", line.thickness));
  WriteXmlColorAttribute(writer, L"lcolor", line.color);
  writer.AddAttribute(L"fstyle", FormatW(L"%d", fill.fillStyle));
  WriteXmlColorAttribute(writer, L"fcolor", fill.color);
}

void CDrawStyledBox::ReadStyleAttributes(const CXMLReader& reader) {
  ReadXmlIntAttribute(reader, L"lstyle", ownAttributes.pen.style);
  ReadXmlIntAttribute(reader, L"lthickness", ownAttributes.pen.width);
  ReadXmlColorAttribute(reader, L"lcolor", ownAttributes.pen.color);
  ReadXmlIntAttribute(reader, L"fstyle", ownAttributes.fill.style);
  ReadXmlColorAttribute(reader, L"fcolor", ownAttributes.fill.color);
}

// Call after the indices and ReadStyleAttributes have been read. The indices are mapped from the
// file's numbering first; the object's own records then take precedence over the mapped entries.
void CDrawStyledBox::ResolveReadStyles(int32_t typeCode) {
  DesignOptions& options = document->options;
  lineStyleIndex = options.styles.MapFileIndex(lineStyleIndex);
  const ListOfStyles& mapped = LineStyle();
  // The fields are copied into a temporary record before the call, so the list is not handed a
  // reference to one of its own entries.
  lineStyleIndex = AddLineStyle(options.styles, {mapped.style, mapped.thickness, mapped.color});
  // Reading an object thus also changes the sheet's default line style for its type. It is set
  // before the object's own pen is added, so it holds the mapped style's index.
  options.typeStyles[typeCode] = static_cast<uint16_t>(lineStyleIndex);
  fillStyleIndex = options.fills.MapFileIndex(fillStyleIndex);
  SetLineStyleIndex(static_cast<uint16_t>(AddLineStyle(options.styles, ownAttributes.pen)));
  // A negative fill style adds nothing and leaves the mapped fill index in place.
  if (ownAttributes.fill.style >= 0) {
    SetFillStyleIndex(static_cast<uint16_t>(AddFillStyle(options.fills, ownAttributes.fill)));
  }
}

void CDrawStyledBox::TakeTypeDefaults(int32_t typeCode) {
  DesignOptions& options = document->options;
  // The options hold unsigned values, but the casts keep negative indices intact: -1 is stored as
  // 65535 and comes back as -1.
  lineStyleIndex = static_cast<int16_t>(options.typeStyles[typeCode]);
  fillStyleIndex = static_cast<int16_t>(options.typeFills[typeCode]);
}

// Const because only the sheet's options change, not the object.
void CDrawStyledBox::StoreTypeDefaults(int32_t typeCode) const {
  DesignOptions& options = document->options;
  options.typeStyles[typeCode] = static_cast<uint16_t>(lineStyleIndex);
  options.typeFills[typeCode] = static_cast<uint16_t>(fillStyleIndex);
}

void CDrawStyledBox::MarkStylesUsed() const {
  document->options.styles.MarkUsed(lineStyleIndex);
  document->options.fills.MarkUsed(fillStyleIndex);
}

void CDrawStyledBox::SelectPenAndBrush(CContext& context, int32_t mode) const {
  // A highlighted object is drawn hollow even when it has a fill.
  if (IsFilled() && mode != kDrawHighlighted) {
    const ListOfFillStyles& fill = FillStyle();
    context.SelectBrush({fill.fillStyle, fill.color});
  } else {
    context.SelectHollowBrush();
  }
  const ListOfStyles& line = LineStyle();
  // The sheet's colours of selected and highlighted objects only when they
  // show: a dot matrix draws thousands of boxes a frame.
  ColourTable& colours = document->options.colours;
  context.SelectPen({line.style, line.thickness, line.color}, mode,
                    mode == kDrawSelected ? colours[ColourKey::SELECTED_COLOR] : 0,
                    mode == kDrawHighlighted ? colours[ColourKey::ID_SELECTABLE_COLOR] : 0);
}

// Each test compares with both points, so their order need not be known. The strict half keeps
// flat boxes reachable: for a box of no width at x 10, an area starting at 10 is not beside it, as
// 10 > 10 fails.
bool CDrawStyledBox::LiesBesideBox(double left, double right, double top, double bottom) const {
  return (left > point1.x && left >= point2.x) || (right < point1.x && right <= point2.x) ||
         (top > point1.y && top >= point2.y) || (bottom < point1.y && bottom <= point2.y);
}

double CDrawStyledBox::SideDistance(Point p) const {
  const Point corners[4] = {point1, {point2.x, point1.y}, point2, {point1.x, point2.y}};
  // The starting value caps the search: a point farther than 100 from each side counts as 100 away
  // before the line width is considered.
  double d = 100.0;
  for (int i = 0; i < 4; ++i) {
    Point closest;
    // The remainder closes the outline, joining corner 3 back to corner 0.
    d = std::min(d, CLineUtils(corners[i], corners[(i + 1) % 4]).Distance(p, closest));
  }
  const int32_t width = LineWidth();
  return width <= 0 ? d - width : d;
}

int32_t CDrawStyledBox::LineWidth() const { return LineStyle().thickness; }
