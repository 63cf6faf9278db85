/*
 * Writes a font's face name into its zeroed fixed array, cut to fit, and reads it back as a view
 * into the record.
 */
#include "schematic/drawing_records.h"

#include <algorithm>

void LogFont::SetFaceName(std::wstring_view face) {
  const size_t n = std::min<size_t>(face.size(), kFaceSize - 1);
  std::fill(std::begin(lfFaceName), std::end(lfFaceName), L'\0');
  std::copy_n(face.begin(), n, lfFaceName);
}

std::wstring_view LogFont::FaceName() const {
  const wchar_t* end = std::find(std::begin(lfFaceName), std::end(lfFaceName), L'\0');
  return {lfFaceName, static_cast<size_t>(end - lfFaceName)};
}
