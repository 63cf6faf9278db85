// The error that the XML writer and reader raise. Its text names the
// problem and the line where it was found: the reader's line count (for a
// syntax error inside a tag, the tag's line), or the writer's count of
// writes.
#pragma once

#include <cstddef>
#include <exception>
#include <string>

class CXMLException : public std::exception {
 public:
  // Builds "<message>.\nError first detected on line #<line>.\n".
  CXMLException(const std::wstring& message, int line);
  // Builds "<message>.\n", for an error whose line is not known.
  explicit CXMLException(const std::wstring& message);

  // Copies at most capacity - 1 characters of the text into `buffer`,
  // terminates it and returns true.
  bool GetErrorMessage(wchar_t* buffer, size_t capacity) const;
  // The text in UTF-8.
  const char* what() const noexcept override;

 private:
  std::wstring text;
  std::string utf8Text;
};
