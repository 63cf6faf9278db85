/*
 * Streams XML to the sink as the calls come in, so nothing written can be taken back. OpenTag
 * leaves its start tag without the closing ">", which lets AddAttribute follow; the first text or
 * child writes it, and hasContent records that. The openTags stack keeps the names for the end
 * tags, with depth one less than its size, while startLinePending and afterChildClose decide line
 * breaks and indentation. Every character passes through WriteRaw, which converts it to UTF-8.
 */
#include "document/xml_writer.h"

#include <algorithm>

#include "document/stream.h"
#include "document/xml_exception.h"
#include "platform/format.h"

namespace {

// A multiple of three, so only the last line can need padding: 45 bytes make 15 groups, or 60
// characters after the length character "M".
constexpr size_t kUuLineBytes = 45;
// Text is escaped and converted in pieces of at most this many characters,
// so that a long text is not copied whole.
constexpr size_t kPieceChars = size_t{16} << 10;

// One UUENCODE line: the length character, then four characters per group
// of three bytes (missing bytes count as 0), each value + 32, so 0 is a
// space; ended by a bare line feed.
std::wstring UuencodeLine(const unsigned char* bytes, size_t length) {
  std::wstring line;
  line += static_cast<wchar_t>(length + 32);
  for (size_t i = 0; i < length; i += 3) {
    // The bytes 43 61 74 (hex) give the values 16, 54, 5 and 52, written as "0V%T" after the
    // length character "#".
    const unsigned b0 = bytes[i];
    const unsigned b1 = i + 1 < length ? bytes[i + 1] : 0;
    const unsigned b2 = i + 2 < length ? bytes[i + 2] : 0;
    line += static_cast<wchar_t>((b0 >> 2) + 32);
    line += static_cast<wchar_t>((((b0 & 3) << 4) | (b1 >> 4)) + 32);
    line += static_cast<wchar_t>((((b1 & 15) << 2) | (b2 >> 6)) + 32);
    line += static_cast<wchar_t>((b2 & 63) + 32);
  }
  line += L'\n';
  return line;
}

// wchar_t can be signed, so a negative value has to be ruled out as well.
bool IsAscii(std::wstring_view text) {
  return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0 && c < 0x80; });
}

// iconv encodes wide values beyond Unicode as if they were characters.
bool IsBeyondUnicode(std::wstring_view text) {
  return std::any_of(text.begin(), text.end(), [](wchar_t c) { return c < 0 || c > 0x10FFFF; });
}

}  // namespace

CXMLWriter::CXMLWriter(CStream& sink) : sink(sink), converter("WCHAR_T", "UTF-8") {}

// Only the names are dropped: elements still open get no end tag.
CXMLWriter::~CXMLWriter() { DestroyTagStack(); }

void CXMLWriter::DestroyTagStack() { openTags.clear(); }

// The exception carries the number of the WriteRaw call, counted from 1, not a line of the output.
void CXMLWriter::Raise(const wchar_t* message) const { throw CXMLException(message, writeCount); }

void CXMLWriter::WriteRaw(std::wstring_view text) {
  do {
    const std::wstring_view piece = text.substr(0, kPieceChars);
    text.remove_prefix(piece.size());
    convertBuffer.clear();
    if (IsAscii(piece)) {
      // UTF-8 is ASCII for ASCII text: most fragments need no conversion call.
      convertBuffer.assign(piece.begin(), piece.end());
    } else if (IsBeyondUnicode(piece) || !converter.Append(piece, convertBuffer)) {
      // Earlier pieces of the same text are already in the sink by now.
      Raise(L"XML output error: Cannot convert text to UTF-8");
    }
    // The size fits an int: 16384 characters of at most four bytes make 65536.
    sink.Write(convertBuffer.data(), static_cast<int>(convertBuffer.size()));
  } while (!text.empty());
  ++writeCount;
}

void CXMLWriter::WriteIndent() {
  for (int i = 0; i < depth; ++i) WriteRaw(L"\t");
}

void CXMLWriter::OpenTag(std::wstring_view name) {
  // The parent's start tag is still unfinished if this is its first content.
  if (depth >= 0 && !hasContent) WriteRaw(L">");
  openTags.emplace_back(name);
  ++depth;
  // Only a first child has to end its parent's line; after a sibling, CloseTag has already written
  // the line end.
  if (startLinePending) WriteRaw(L"\r\n");
  startLinePending = true;
  afterChildClose = false;
  WriteIndent();
  WriteRaw(L"<");
  WriteRaw(name);
  hasContent = false;
}

void CXMLWriter::AddAttribute(std::wstring_view name, std::wstring_view value) {
  if (hasContent) Raise(L"XML output error: Cannot add attributes after child data");
  if (openTags.empty()) Raise(L"XML output error: There is no open tag");
  WriteRaw(L" ");
  WriteRaw(name);
  WriteRaw(L"='");
  WriteRaw(value);
  WriteRaw(L"'");
}

// Even an empty text counts as content, so the element then closes with a full end tag instead of
// "/>".
void CXMLWriter::AddText(std::wstring_view text) {
  if (openTags.empty()) Raise(L"XML output error: There is no open tag");
  if (!hasContent) WriteRaw(L">");
  hasContent = true;
  WriteRaw(text);
}

void CXMLWriter::AddEscapedText(std::wstring_view text) {
  do {
    const std::wstring_view piece = text.substr(0, kPieceChars);
    text.remove_prefix(piece.size());
    // Each character is escaped on its own, so cutting the text first cannot split an entity.
    AddText(Escape(piece));
  } while (!text.empty());
}

void CXMLWriter::CloseTag() {
  if (openTags.empty()) Raise(L"XML output error: There is no open tag");
  if (afterChildClose) WriteIndent();
  if (hasContent) {
    WriteRaw(L"</");
    WriteRaw(openTags.back());
    WriteRaw(L">\r\n");
  } else {
    WriteRaw(L"/>\r\n");
  }
  openTags.pop_back();
  --depth;
  afterChildClose = true;
  startLinePending = false;
  // The parent, if there is one, has just had a child, so it needs a full end tag and takes no
  // more attributes.
  hasContent = !openTags.empty();
}

void CXMLWriter::WriteBinary(const void* data, size_t size) {
  if (openTags.empty()) Raise(L"XML output error: There is no open tag");
  // Finished here and marked, so that OpenTag does not write a second ">".
  if (!hasContent) WriteRaw(L">");
  hasContent = true;
  OpenTag(L"UUENCODE");
  AddAttribute(L"size", platform::FormatW(L"%llu", static_cast<unsigned long long>(size)));
  WriteRaw(L">");
  hasContent = true;
  WriteRaw(L"\r\n");
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  // The encoded characters run from 32 to 95 and include all five markup characters, hence Escape.
  // 100 bytes make lines of 45, 45 and 10; size 0 makes none.
  for (size_t done = 0; done < size; done += kUuLineBytes)
    WriteRaw(Escape(UuencodeLine(bytes + done, std::min(kUuLineBytes, size - done))));
  // afterChildClose is clear, so the end tag starts the line unindented.
  CloseTag();
}

// Text must pass through once only, as a second pass turns "&lt;" into "&amp;lt;".
std::wstring CXMLWriter::Escape(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    switch (c) {
      case L'"': out += L"&quot;"; break;
      case L'&': out += L"&amp;"; break;
      case L'\'': out += L"&#039;"; break;
      case L'<': out += L"&lt;"; break;
      case L'>': out += L"&gt;"; break;
      default: out += c;
    }
  }
  return out;
}
