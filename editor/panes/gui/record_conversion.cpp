/*
 * Converts font and colour records to wxWidgets values and back, keeping no state. Heights are
 * rounded to whole pixels on the way into a record, so a font size may come back slightly changed.
 */
#include "editor/panes/gui/record_conversion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kPointsPerPixel = 72.0 / 96.0;

}  // namespace

wxFont FontFromLogFont(const LogFont& font) {
  // A height beyond what is drawn (a design file may hold any) shows as
  // the height drawn.
  const long long pixels = std::min<long long>(std::llabs(font.lfHeight), kLargestCharacterPixels);
  // Height 0 gives 9 points; otherwise the sign is dropped, so -16 and 16 both give 16 * 0.75 = 12
  // points.
  const double points = pixels == 0 ? 9.0 : static_cast<double>(pixels) * kPointsPerPixel;
  wxFontInfo info(points);
  info.FaceName(wxString(std::wstring(font.FaceName())))
      .Italic(font.lfItalic != 0)
      .Underlined(font.lfUnderline != 0)
      .Strikethrough(font.lfStrikeOut != 0);
  wxFont made(info);
  if (font.lfWeight > 0) made.SetNumericWeight(font.lfWeight);
  return made;
}

LogFont LogFontFromFont(const wxFont& font) {
  LogFont made;
  const double points = std::clamp<double>(font.GetFractionalPointSize(), kSmallestPointSize, kLargestPointSize);
  // 10 points / 0.75 = 13.33 is stored as -13, which reads back as 9.75 points.
  made.lfHeight = -static_cast<INT>(std::lround(points / kPointsPerPixel));
  made.lfWeight = font.GetNumericWeight();
  made.lfItalic = font.GetStyle() != wxFONTSTYLE_NORMAL ? 1 : 0;
  made.lfUnderline = font.GetUnderlined() ? 1 : 0;
  made.lfStrikeOut = font.GetStrikethrough() ? 1 : 0;
  made.SetFaceName(font.GetFaceName().ToStdWstring());
  return made;
}

wxColour ColourFromRef(COLORREF colour) {
  // Red is the low byte: 0x000080FF gives red 255, green 128, blue 0.
  return wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

COLORREF RefFromColour(const wxColour& colour) {
  return static_cast<COLORREF>(colour.Red() | (colour.Green() << 8) | (colour.Blue() << 16));
}
