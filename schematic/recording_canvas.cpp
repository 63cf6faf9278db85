/*
 * Turns drawing calls into lines of text appended to trace_, with no pixel touched. A figure call
 * formats its coordinates and hands the line to Finish, a text call hands it to FinishText; those
 * two add the drawing state as it stands at that moment, so a state change shows only in the lines
 * written after it. SetPixel and DrawPicture write their lines themselves, without pen, brush or
 * font. The measuring calls write nothing and take their answers from the given metrics.
 */
#include "schematic/recording_canvas.h"

#include <algorithm>

#include "platform/format.h"
#include "schematic/display_text.h"
#include "schematic/sheet_image.h"

namespace {

using platform::FormatC;

std::string PointText(DevicePoint p) {
  return FormatC("%d,%d", p.x, p.y);
}

std::string RectText(const DeviceRect& r) {
  return FormatC("%d,%d %d,%d", r.left, r.top, r.right, r.bottom);
}

std::string PointsText(std::span<const DevicePoint> points) {
  std::string out;
  for (const DevicePoint& p : points) {
    out += ' ';
    out += PointText(p);
  }
  return out;
}

// Joins the values with commas and no spaces: 3, 1, 4 gives "3,1,4", and no values give an empty
// text.
std::string IntsText(std::span<const int32_t> values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) out += FormatC(i ? ",%d" : "%d", values[i]);
  return out;
}

std::string ColourText(COLORREF colour) {
  return FormatC("%06X", colour);
}

// An invisible pen hides its width, colour and dashes, so two such pens give the same text. A
// cosmetic pen of width 1, colour 0 and dashes 1, 1 gives "pen 1 000000 dash 1,1 cosmetic".
std::string PenText(const CanvasPen& pen) {
  if (!pen.visible) return "pen null";
  std::string out = FormatC("pen %d %s ", pen.width, ColourText(pen.colour).c_str());
  out += pen.dashes.empty() ? std::string("solid") : "dash " + IntsText(pen.dashes);
  return pen.cosmetic ? out + " cosmetic" : out;
}

// The origin is written for a hatch alone: it shifts the pattern, while a solid or hollow brush
// looks the same from any origin.
std::string BrushText(const CanvasBrush& brush, DevicePoint origin) {
  switch (brush.kind) {
    case CanvasBrush::Kind::kHollow:
      return "brush hollow";
    case CanvasBrush::Kind::kSolid:
      return "brush solid " + ColourText(brush.colour);
    case CanvasBrush::Kind::kHatch:
      break;
  }
  return FormatC("brush hatch%d %s origin %s", brush.hatch, ColourText(brush.colour).c_str(),
                 PointText(origin).c_str());
}

// The quotes make leading and trailing spaces, and an empty text, visible in the trace.
std::string QuotedText(std::wstring_view text) {
  std::string out = DisplayUtf8(text);
  out.insert(out.begin(), '"');
  out += '"';
  return out;
}

std::string FontText(const LogFont& font) {
  std::string out = "font " + DisplayUtf8(font.FaceName()) +
                    FormatC(" h%d w%d e%d wt%d", font.lfHeight, font.lfWidth, font.lfEscapement,
                            font.lfWeight);
  if (font.lfItalic) out += " italic";
  if (font.lfUnderline) out += " underline";
  if (font.lfStrikeOut) out += " strike";
  return out;
}

}  // namespace

// Only a reference to the metrics is kept, so they must outlive the canvas.
RecordingCanvas::RecordingCanvas(const TextMetrics& metrics, DeviceRect paintRect)
    : metrics_(metrics), paintRect_(paintRect) {}

void RecordingCanvas::Comment(std::string_view text) {
  trace_ += "# ";
  trace_ += text;
  trace_ += "\n";
}

// The state's pen, and its brush when `filled`, must be set by now, as both are dereferenced. A
// line with no rop part was drawn in copy-pen mode.
void RecordingCanvas::Finish(std::string line, bool filled) {
  line += " | " + PenText(*state().pen);
  if (filled) line += " | " + BrushText(*state().brush, state().brushOrigin);
  if (state().rop2 != kRopCopyPen) line += FormatC(" | rop %d", state().rop2);
  trace_ += line + "\n";
}

void RecordingCanvas::FinishText(std::string line) {
  trace_ += line + " | " + FontText(SelectedFont()) +
            FormatC(" | colour %s align %u bk %d\n", ColourText(state().textColour).c_str(),
                    state().textAlign, state().bkMode);
}

void RecordingCanvas::DrawLine(DevicePoint from, DevicePoint to) {
  Finish("line " + PointText(from) + " " + PointText(to), false);
}

void RecordingCanvas::Ellipse(const DeviceRect& box) {
  Finish("ellipse " + RectText(box), true);
}

void RecordingCanvas::Rectangle(const DeviceRect& box) {
  Finish("rect " + RectText(box), true);
}

void RecordingCanvas::RoundRect(const DeviceRect& box, int32_t cornerWidth, int32_t cornerHeight) {
  Finish("roundrect " + RectText(box) + FormatC(" corner %d,%d", cornerWidth, cornerHeight), true);
}

void RecordingCanvas::Polygon(std::span<const DevicePoint> points) {
  Finish("polygon" + PointsText(points), true);
}

void RecordingCanvas::Polyline(std::span<const DevicePoint> points) {
  Finish("polyline" + PointsText(points), false);
}

void RecordingCanvas::Arc(const DeviceRect& box, DevicePoint start, DevicePoint end) {
  Finish("arc " + RectText(box) + " from " + PointText(start) + " to " + PointText(end), false);
}

void RecordingCanvas::PolyBezier(std::span<const DevicePoint> points) {
  Finish("bezier" + PointsText(points), false);
}

void RecordingCanvas::SetPixel(DevicePoint p, COLORREF colour) {
  trace_ += "pixel " + PointText(p) + " " + ColourText(colour) + "\n";
}

void RecordingCanvas::DrawPicture(CSheetImage* picture, DevicePoint corner1, DevicePoint corner2,
                                  uint32_t orientation, bool printing) {
  // A null picture still leaves its line, marked "invalid", so the call can be seen in the trace.
  const std::string kind = picture != nullptr ? DisplayUtf8(picture->GetTypeName()) : "invalid";
  trace_ += "picture " + kind + " " + PointText(corner1) + " " + PointText(corner2) +
            FormatC(" orientation %u%s\n", orientation, printing ? " printing" : "");
}

std::unique_ptr<CanvasFont> RecordingCanvas::CreateFont(const LogFont& font) {
  return std::make_unique<CanvasFont>(font);
}

// Used for measuring and for FinishText alike, so the font named in a text line is the one that
// measuring under the same state uses; with none selected it is the stock font.
const LogFont& RecordingCanvas::SelectedFont() const {
  return state().font ? state().font->font() : StockFont();
}

DeviceSize RecordingCanvas::TextExtent(std::wstring_view text) {
  return metrics_.Extent(SelectedFont(), text);
}

int32_t RecordingCanvas::CharWidth(wchar_t c) {
  return metrics_.CharWidth(SelectedFont(), c);
}

double RecordingCanvas::AverageCharWidth() {
  return metrics_.AverageCharWidth(SelectedFont());
}

void RecordingCanvas::TextOut(DevicePoint p, std::wstring_view text) {
  FinishText("text " + PointText(p) + " " + QuotedText(text));
}

void RecordingCanvas::ExtTextOut(DevicePoint p, std::wstring_view text,
                                 std::span<const int32_t> advances) {
  FinishText("exttext " + PointText(p) + " " + QuotedText(text) + " dx " + IntsText(advances));
}

void RecordingCanvas::DrawText(const DeviceRect& rect, std::wstring_view text, uint32_t flags,
                               int32_t tabLength) {
  FinishText("drawtext " + RectText(rect) + " " + QuotedText(text) +
             FormatC(" flags %X tab %d", flags, tabLength));
}
