// The streaming XML writer behind every file element: callers open a tag,
// add attributes, add text or child elements and close the tag; the writer
// lays the text out with tab indentation and CRLF line ends, converts it to
// UTF-8 and appends it to a stream. Attribute values and text are written as
// given: callers pass them through Escape when they can hold markup.
//
// Layout: a start tag begins its own line, indented one tab per depth; an
// element without content closes with "/>"; an element with children closes
// on its own, indented line. Binary payloads become UUENCODE child elements.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_converter.h"

class CStream;

class CXMLWriter {
 public:
  explicit CXMLWriter(CStream& sink);
  virtual ~CXMLWriter();
  CXMLWriter(const CXMLWriter&) = delete;
  CXMLWriter& operator=(const CXMLWriter&) = delete;

  void OpenTag(std::wstring_view name);
  // Raises "Cannot add attributes after child data" once the element has
  // content, "There is no open tag" when nothing is open.
  void AddAttribute(std::wstring_view name, std::wstring_view value);
  void AddText(std::wstring_view text);
  // AddText of Escape(text), without a copy of a long text.
  void AddEscapedText(std::wstring_view text);
  void CloseTag();
  // Writes `size` bytes as a UUENCODE child of the open element.
  void WriteBinary(const void* data, size_t size);

  // Converts to UTF-8 and appends; used directly for the XML declaration and
  // comments. Raises a CXMLException when the text has no UTF-8 form.
  void WriteRaw(std::wstring_view text);

  // The five markup characters as entities; everything else unchanged.
  static std::wstring Escape(std::wstring_view text);

 private:
  [[noreturn]] void Raise(const wchar_t* message) const;
  void WriteIndent();
  void DestroyTagStack();

  bool hasContent = false;
  std::vector<std::wstring> openTags;
  CStream& sink;
  std::string convertBuffer;
  platform::TextConverter converter;
  int depth = -1;
  bool startLinePending = false;
  bool afterChildClose = false;
  int writeCount = 1;
};
