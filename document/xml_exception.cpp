/*
 * Builds the error text once in wide characters and derives the UTF-8 copy from it, so what() only
 * returns a pointer, valid as long as the exception object lives.
 */
#include "document/xml_exception.h"

#include <algorithm>

#include "platform/format.h"
#include "platform/text_convert.h"

CXMLException::CXMLException(const std::wstring& message, int line)
    : text(platform::FormatW(L"%s.\nError first detected on line #%d.\n", message.c_str(), line)),
      utf8Text(platform::WideToUtf8(text)) {}

CXMLException::CXMLException(const std::wstring& message)
    : text(message + L".\n"), utf8Text(platform::WideToUtf8(text)) {}

bool CXMLException::GetErrorMessage(wchar_t* buffer, size_t capacity) const {
  // Without room for the terminator nothing is written, and capacity - 1 below would wrap around.
  if (capacity == 0) return true;
  const size_t n = std::min(text.size(), capacity - 1);
  text.copy(buffer, n);
  buffer[n] = L'\0';
  return true;
}

const char* CXMLException::what() const noexcept { return utf8Text.c_str(); }
