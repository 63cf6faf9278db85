// The pull reader for the XML that CXMLWriter produces. It decodes the
// source in pieces of at most a line (UTF-8, or the encoding the "?xml"
// declaration names) and lets its callers walk the element tree one tag at
// a time.
// Not a validating parser: it decodes the five predefined entities and
// numeric character references, drops comments, and raises CXMLException
// on what it cannot parse.
//
// A typical walk: ReadTag (root), EnterElement, then repeatedly
// { SkipElement, clear text, ReadTag (child) -> stop on false; handle the
// child }, then LeaveElement.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/xml_parse_tag.h"
#include "document/xml_text.h"
#include "platform/text_converter.h"

class CStream;

class CXMLReader {
 public:
  // The deepest element nesting accepted; deeper input raises an error.
  static constexpr size_t kMaxNesting = 256;

  explicit CXMLReader(CStream& source);
  virtual ~CXMLReader();
  CXMLReader(const CXMLReader&) = delete;
  CXMLReader& operator=(const CXMLReader&) = delete;

  // Reads up to and including the next tag. True for a start tag (also a
  // self-closing one) with its name; false for an end tag with its name, or
  // at the end of the source with an empty name. Character data on the way
  // is appended to `text`.
  bool ReadTag(std::wstring& name);
  // An attribute of the tag just read.
  bool GetAttribute(std::wstring_view name, std::wstring& value) const;
  // The same without a copy; null when the tag has no such attribute.
  const std::wstring* FindAttribute(std::wstring_view name) const;
  // Descends into the element whose start tag was just read.
  void EnterElement();
  // Comes back up to the element's level, skipping what was left unread.
  void LeaveElement();
  // Consumes the rest of the current element through its end tag; raises
  // when the end tag's name differs from the start tag's.
  bool SkipElement();
  xml_parse_tag& GetCurrentTag();
  // Decodes the source from the named encoding from the next line on; an
  // encoding iconv does not know leaves one character per byte.
  void SetEncoding(std::wstring_view name);
  // Decodes the UUENCODE payload of the current tag. Its size is the tag's
  // "size" attribute, or `size` without one; the result holds the bytes the
  // payload really has, at most that size.
  std::vector<uint8_t> ReadBinary(unsigned size);

  // The character data read; callers clear it before reading an element's
  // text and take it afterwards.
  XmlText text;

 private:
  friend class xml_parse_tag;

  // The next character; true at the end of the source.
  bool ReadChar(wchar_t& c) {
    if (piecePosition == pieceUnits.size() && !ReadChunk()) return true;
    c = pieceUnits[piecePosition++];
    return false;
  }
  bool ReadChunk();
  // The line (from 1) of the last character read, which is where an error
  // is reported: a line ends with CR LF, LF or a CR alone, and its end
  // belongs to it; 0 while lines are not counted (an encoding iconv does
  // not know).
  int CurrentLine() const;
  // Raises `message` naming CurrentLine(), or no line while none is
  // counted.
  [[noreturn]] void Raise(const wchar_t* message) const;
  void ApplyEncoding();
  std::wstring DecodeXmlEntity();
  void AppendCharacterData(const wchar_t* data, size_t count);
  void DecodeUuChar(wchar_t c);

  std::vector<uint8_t>* binaryOut = nullptr;
  size_t binaryRemaining = 0;
  int uuState = 0;
  unsigned uuLineCount = 0;
  wchar_t uuChars[4] = {};
  std::optional<platform::TextConverter> converter;
  // The encoding SetEncoding named, until the line under way has ended.
  std::optional<std::string> pendingEncoding;
  // The source is UTF-8, so ASCII lines need no conversion call.
  bool sourceIsUtf8 = true;
  // The longest line accepted; a longer one is an error.
  size_t lineLimit;
  // The bytes of the current line read so far, without its line end.
  size_t lineLength = 0;
  // The bytes ending the last piece that begin a character the next piece
  // completes.
  size_t carried = 0;
  // A line whose bytes were not all of the encoding: the rest of it is
  // dropped.
  bool droppingLine = false;
  std::string pieceBytes;
  std::wstring pieceUnits;
  size_t piecePosition = 0;
  int lineNumber = 0;
  // The piece being read ends with its line's end, which lineNumber has
  // counted already.
  bool pieceEndsLine = false;
  // The last piece ended with a CR: an LF right after it ends the same line.
  bool afterCr = false;
  std::vector<std::unique_ptr<xml_parse_tag>> frames;
  // SkipElement calls under way: with the frames, the nesting depth.
  size_t skipDepth = 0;
  bool noChildren = false;
  CStream& source;
};
