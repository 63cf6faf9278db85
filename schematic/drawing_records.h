// The pen, fill and font records that objects hand to the drawing context;
// they are also the payloads of the sheet's line-style, fill and font tables.
#pragma once

#include <cstdint>
#include <string_view>

// A colour as 0x00BBGGRR: red in bits 0-7, green 8-15, blue 16-23.
using COLORREF = uint32_t;

struct PENDATA {
  int32_t style = 0;
  int32_t width = 0;
  COLORREF colour = 0;
};

struct FILLDATA {
  int32_t fillStyle = -1;  // -1: no fill
  COLORREF colour = 0;
};

// A font description in the layout of a Windows LOGFONTW; heights and widths
// are in whatever unit its user says (world units in the font table).
struct LogFont {
  static constexpr int kFaceSize = 32;  // characters, the terminating NUL included

  int32_t lfHeight = 0;
  int32_t lfWidth = 0;
  int32_t lfEscapement = 0;  // tenths of a degree, counter-clockwise
  int32_t lfOrientation = 0;
  int32_t lfWeight = 0;
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  uint8_t lfCharSet = 0;
  uint8_t lfOutPrecision = 0;
  uint8_t lfClipPrecision = 0;
  uint8_t lfQuality = 0;
  uint8_t lfPitchAndFamily = 0;
  wchar_t lfFaceName[kFaceSize] = {};

  // Sets the face name, cut to 31 characters so that it stays terminated.
  void SetFaceName(std::wstring_view face);
  // The face name up to its terminating NUL (or all 32 characters when a
  // record holds none).
  std::wstring_view FaceName() const;
};
