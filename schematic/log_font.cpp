/*
 * Builds the default LOGFONTW, gets and sets its face name, and copies it into the drawing
 * context's LogFont.
 */
#include "schematic/log_font.h"

#include <algorithm>

#include "schematic/word_lists.h"

LOGFONTW DefaultFont() {
  LOGFONTW font{};
  font.lfHeight = -13;
  font.lfWeight = 400;
  font.lfClipPrecision = 0x10;
  font.lfPitchAndFamily = 0x20;
  SetFaceName(font, DefaultFontFace);
  return font;
}

void SetFaceName(LOGFONTW& font, std::wstring_view face) {
  // LF_FACESIZE is 32, so a name of 40 characters keeps its first 31.
  const size_t length = std::min<size_t>(face.size(), LF_FACESIZE - 1);
  // Clearing the whole array supplies the terminator and removes the tail of a longer earlier
  // name.
  std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), L'\0');
  std::copy_n(face.begin(), length, font.lfFaceName);
}

std::wstring_view FaceName(const LOGFONTW& font) {
  const wchar_t* end = std::find(std::begin(font.lfFaceName), std::end(font.lfFaceName), L'\0');
  // The view points into `font`, so it must not outlive the record or a change of its face name.
  return std::wstring_view(font.lfFaceName, static_cast<size_t>(end - font.lfFaceName));
}

LogFont ToLogFont(const LOGFONTW& font) {
  LogFont out;
  out.lfHeight = font.lfHeight;
  out.lfWidth = font.lfWidth;
  out.lfEscapement = font.lfEscapement;
  out.lfOrientation = font.lfOrientation;
  out.lfWeight = font.lfWeight;
  out.lfItalic = font.lfItalic;
  out.lfUnderline = font.lfUnderline;
  out.lfStrikeOut = font.lfStrikeOut;
  out.lfCharSet = font.lfCharSet;
  out.lfOutPrecision = font.lfOutPrecision;
  out.lfClipPrecision = font.lfClipPrecision;
  out.lfQuality = font.lfQuality;
  out.lfPitchAndFamily = font.lfPitchAndFamily;
  out.SetFaceName(FaceName(font));
  return out;
}
