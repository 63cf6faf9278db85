// Text services of every component: the conversions between the models'
// 8-bit texts (GBK) and the host's wide texts, the comparison models use,
// and the program folder. Converted strings are heap copies that belong to
// the host; the component keeps track of them and frees them after the run
// (ReleaseHostTexts).
#include <algorithm>
#include <string>

#include "platform/program_folders.h"
#include "platform/text_compare.h"
#include "platform/text_convert.h"
#include "schematic/drawing_object.h"

LPWSTR CDrawingObject::AnsiToWide(LPCSTR text) {
  const std::wstring wide = platform::GbkToWideLenient(text != nullptr ? text : "");
  // The allocation holds twice the characters the text needs.
  return Host().handedTexts.HandOut(wide, 2 * (wide.size() + 1));
}

// Characters GBK lacks become '?'.
LPSTR CDrawingObject::WideToAnsi(LPCWSTR text) {
  return Host().handedTexts.HandOut(platform::WideToGbkLenient(TextView(text)));
}

BOOL CDrawingObject::IsSameText(LPCWSTR a, LPCWSTR b) {
  return EqualIgnoringCase(TrimWhiteSpace(TextView(a)), TrimWhiteSpace(TextView(b)));
}

// Each thread has its own buffer, so models calling from the step and the
// display thread at once never see each other's path. The separator is '/';
// `forwardSlashes` also turns the backslashes of `subfolder` into slashes.
LPCWSTR CDrawingObject::GetFolderPath(LPCWSTR subfolder, BOOL forwardSlashes) {
  static const std::wstring programFolder = GetProgramFolder();
  thread_local std::wstring buffer;
  if (programFolder.empty()) return nullptr;
  buffer = programFolder;
  if (subfolder != nullptr) {
    buffer += subfolder;
    buffer += L'/';
  }
  if (forwardSlashes != 0) std::replace(buffer.begin(), buffer.end(), L'\\', L'/');
  return buffer.c_str();
}

// A string the component handed out and takes back at once (a property
// value it plays or loads): the constant empty text is not in the arena.
std::wstring CDrawingObject::ReferenceText() { return TakeHostText(GetReference()); }

std::wstring CDrawingObject::TakeHostText(LPWSTR text) {
  if (text == nullptr) return {};
  std::wstring taken(text);
  Host().handedTexts.Reclaim(text);
  return taken;
}
