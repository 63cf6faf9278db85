// The pen, fill and font records that objects hand to the drawing context;
// they are also the payloads of the sheet's line-style, fill and font tables.
// The pen and fill are the plug-in contract's own records (PENDATA, FILLDATA),
// which a running model hands to its component's drawing services too.
#pragma once

#include <string_view>

#include "sdk/records.h"

// The contract's font record, zeroed when made, with its face name as text;
// heights and widths are in whatever unit its user says (world units in the
// font table).
struct LogFont : LOGFONTW {
  static constexpr int kFaceSize = LF_FACESIZE;  // characters, the terminating NUL included

  LogFont() : LOGFONTW{} {}

  // Sets the face name, cut to 31 characters so that it stays terminated.
  void SetFaceName(std::wstring_view face);
  // The face name up to its terminating NUL (or all 32 characters when a
  // record holds none).
  std::wstring_view FaceName() const;
};
