#include "document/xml_reader.h"

#include <algorithm>

#include "document/stream.h"
#include "document/xml_exception.h"
#include "platform/format.h"
#include "platform/text_convert.h"

namespace {

// Longest entity name accepted between "&" and ";".
constexpr size_t kMaxEntityName = 32;
// Longest encoding name (in the ANSI code page) handed to iconv.
constexpr size_t kMaxEncodingName = 255;
// Character data is handed over in runs of at most this many characters.
constexpr size_t kCharacterRun = 255;
// A source that tells its length has no line longer than itself, and so
// every line the writer wrote reads whole. One that does not (a /proc file
// of binary data without line ends reads on for good) is refused at a line
// longer than this, before it fills the memory.
constexpr size_t kMaxLineBytes = size_t{16} << 20;
// A line is decoded in pieces of at most this many bytes, so that a long
// one is never held whole, in bytes or in characters.
constexpr size_t kPieceBytes = size_t{64} << 10;

bool IsWhite(wchar_t c) { return c == L'\t' || c == L'\n' || c == L'\r' || c == L' '; }

bool IsEntityChar(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
         c == L'#';
}

bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char b) { return static_cast<unsigned char>(b) < 0x80; });
}

// The bytes at the end of `bytes` that begin a UTF-8 character without
// completing it: they are decoded with the bytes that follow.
size_t IncompleteUtf8Tail(std::string_view bytes) {
  for (size_t back = 1; back <= std::min<size_t>(4, bytes.size()); ++back) {
    const auto lead = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((lead & 0xC0) == 0x80) continue;
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return length > back ? back : 0;
  }
  return 0;
}

bool IsUtf8Name(std::string_view name) {
  std::string upper(name);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  return upper == "UTF-8" || upper == "UTF8";
}

bool IsDecimalDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool IsHexDigit(wchar_t c) {
  return IsDecimalDigit(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

// The character a numeric reference ("x" and hexadecimal digits, or decimal
// digits) stands for: nothing for 0, "?" for any other form or for a value
// that is no character.
std::wstring NumericReference(std::wstring_view digits) {
  const bool hex = !digits.empty() && digits[0] == L'x';
  if (hex) digits.remove_prefix(1);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), hex ? IsHexDigit : IsDecimalDigit))
    return L"?";
  const long long value = platform::ParseInteger(digits, hex ? 16 : 10);
  if (value == 0) return {};
  if (value < 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return L"?";
  return std::wstring(1, static_cast<wchar_t>(value));
}

// Runs `action` when the scope ends, whether normally or by an exception.
template <typename Action>
class ScopeExit {
 public:
  explicit ScopeExit(Action action) : action_(action) {}
  ~ScopeExit() { action_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  Action action_;
};

}  // namespace

CXMLReader::CXMLReader(CStream& source)
    : lineLimit(static_cast<size_t>(std::max<uint64_t>(kMaxLineBytes, source.GetLength()))),
      source(source) {
  converter.emplace("UTF-8", "WCHAR_T");
  frames.push_back(std::make_unique<xml_parse_tag>());
}

CXMLReader::~CXMLReader() = default;

bool CXMLReader::ReadChunk() {
  pieceUnits.clear();
  piecePosition = 0;
  // A piece that converts to nothing (a rejected first byte) is skipped, not
  // taken for the end of the source.
  for (;;) {
    // A line is decoded whole in one encoding: a new one takes over with
    // the next line.
    if (pendingEncoding && (!converter || lineLength == 0)) ApplyEncoding();
    if (!converter) {
      // One character per byte, and no lines counted.
      unsigned char byte;
      if (source.Read(&byte, 1) < 1) return false;
      pieceUnits.push_back(byte);
      return true;
    }
    pieceBytes.erase(0, pieceBytes.size() - carried);
    const size_t held = carried;
    carried = 0;
    const bool more = source.ReadLineBytes(pieceBytes, kPieceBytes);
    if (!more && held == 0) return false;
    const char last = pieceBytes.back();
    const bool lineEnd = more && (last == '\n' || last == '\r');
    // A CR ends its line, as an LF does; the LF of a CR LF, which comes as a
    // piece of its own, ends no further line.
    const bool lfAfterCr = lineEnd && last == '\n' && pieceBytes.size() - held == 1 && afterCr;
    pieceEndsLine = lineEnd;
    afterCr = lineEnd && last == '\r';
    if (more) {
      const size_t length = lineLength + pieceBytes.size() - held - (lineEnd ? 1 : 0);
      if (length > lineLimit)
        throw CXMLException(L"XML parse error: A line is longer than 16 MB", lineNumber + 1);
      lineLength = lineEnd ? 0 : length;
      if (lineEnd && !lfAfterCr) ++lineNumber;
    }
    std::string_view bytes = pieceBytes;
    if (droppingLine) {
      droppingLine = !lineEnd;
      continue;
    }
    if (sourceIsUtf8 && more && !lineEnd) carried = IncompleteUtf8Tail(bytes);
    bytes.remove_suffix(carried);
    if (sourceIsUtf8 && IsAscii(bytes)) {
      pieceUnits.assign(bytes.begin(), bytes.end());
    } else if (sourceIsUtf8) {
      // A bad byte in UTF-8 text becomes U+FFFD; the rest of the line stays.
      if (!converter->Append(bytes, pieceUnits)) pieceUnits = platform::Utf8ToWideLenient(bytes);
    } else if (!converter->Append(bytes, pieceUnits, more && !lineEnd ? &carried : nullptr)) {
      // Text in another encoding ends its line at a bad byte.
      droppingLine = more && !lineEnd;
    }
    if (!pieceUnits.empty()) return true;
  }
}

int CXMLReader::CurrentLine() const {
  if (!converter) return 0;
  return pieceEndsLine ? lineNumber : lineNumber + 1;
}

void CXMLReader::Raise(const wchar_t* message) const {
  if (const int line = CurrentLine(); line > 0) throw CXMLException(message, line);
  throw CXMLException(message);
}

std::wstring CXMLReader::DecodeXmlEntity() {
  std::wstring name;
  wchar_t c;
  while (!ReadChar(c) && c != L';') {
    if (!IsEntityChar(c) || name.size() == kMaxEntityName) return L"?";
    name += c;
  }
  if (!name.empty() && name[0] == L'#') return NumericReference(std::wstring_view(name).substr(1));
  if (name == L"lt") return L"<";
  if (name == L"gt") return L">";
  if (name == L"amp") return L"&";
  if (name == L"quot") return L"\"";
  if (name == L"apos") return L"'";
  return L"?";
}

void CXMLReader::AppendCharacterData(const wchar_t* data, size_t count) {
  size_t i = 0;
  if (binaryOut) {
    for (; i < count && binaryRemaining > 0; ++i) DecodeUuChar(data[i]);
  }
  text.Append(data + i, count - i);
}

void CXMLReader::DecodeUuChar(wchar_t c) {
  const unsigned value = static_cast<unsigned>(c) - 32;
  switch (uuState) {
    case 0:
      if (IsWhite(c)) return;
      uuLineCount = value & 63;
      uuState = 1;
      return;
    case 1:
    case 2:
    case 3:
      uuChars[uuState - 1] = c;
      ++uuState;
      return;
    default: {
      const unsigned c0 = static_cast<unsigned>(uuChars[0]) - 32;
      const unsigned c1 = static_cast<unsigned>(uuChars[1]) - 32;
      const unsigned c2 = static_cast<unsigned>(uuChars[2]) - 32;
      const unsigned group[3] = {(c0 << 2) | ((c1 >> 4) & 3), (c1 << 4) | ((c2 >> 2) & 15),
                                 (c2 << 6) | (value & 63)};
      for (unsigned byte : group) {
        if (uuLineCount == 0 || binaryRemaining == 0) break;
        binaryOut->push_back(static_cast<uint8_t>(byte));
        --uuLineCount;
        --binaryRemaining;
      }
      uuState = uuLineCount > 0 ? 1 : 0;
    }
  }
}

bool CXMLReader::ReadTag(std::wstring& name) {
  name.clear();
  if (noChildren) return false;
  wchar_t held[kCharacterRun];
  size_t count = 0;
  wchar_t c;
  for (;;) {
    // At the end of the source the characters still held are dropped, and
    // the level forgets its last tag: an element whose end tag never came
    // is then reported by LeaveElement, even after a complete child.
    if (ReadChar(c)) {
      *frames.back() = xml_parse_tag();
      return false;
    }
    if (c == L'<') {
      xml_parse_tag& tag = *frames.back();
      tag.ParseTag(*this);
      if (tag.isComment) continue;
      if (tag.terminator == L'?') {
        const std::wstring* encoding = tag.attributes.Find(L"encoding");
        if (tag.tagName == L"?xml" && encoding != nullptr) SetEncoding(*encoding);
        continue;
      }
      AppendCharacterData(held, count);
      name = tag.tagName;
      return !tag.isEndTag;
    }
    if (c == L'&') {
      AppendCharacterData(held, count);
      count = 0;
      const std::wstring entity = DecodeXmlEntity();
      AppendCharacterData(entity.data(), entity.size());
      continue;
    }
    if (count == kCharacterRun) {
      AppendCharacterData(held, count);
      count = 0;
    }
    held[count++] = c;
  }
}

bool CXMLReader::GetAttribute(std::wstring_view name, std::wstring& value) const {
  const std::wstring* found = FindAttribute(name);
  if (found == nullptr) return false;
  value = *found;
  return true;
}

const std::wstring* CXMLReader::FindAttribute(std::wstring_view name) const {
  return frames.back()->attributes.Find(name);
}

void CXMLReader::EnterElement() {
  if (frames.back()->isEmptyElement) {
    noChildren = true;
    return;
  }
  // Skipping recurses once per level, so the depth is bounded here, where
  // both the callers' descents and the skipping ones pass.
  if (frames.size() + skipDepth >= kMaxNesting)
    Raise(L"XML parse error: Elements are nested too deeply");
  frames.push_back(std::make_unique<xml_parse_tag>());
}

void CXMLReader::LeaveElement() {
  if (noChildren) {
    noChildren = false;
    return;
  }
  if (frames.back()->isEndTag && frames.size() > 1) {
    // The element was read to its end tag: that frame takes the place of
    // the element's start tag.
    frames.erase(frames.end() - 2);
    return;
  }
  if (frames.size() > 1) frames.pop_back();
  SkipElement();
}

bool CXMLReader::SkipElement() {
  const xml_parse_tag& tag = *frames.back();
  if (noChildren || tag.isEmptyElement || tag.isEndTag) return true;
  ++skipDepth;
  ScopeExit leave([this] { --skipDepth; });
  const std::wstring startName = tag.tagName;
  std::wstring name;
  while (ReadTag(name)) {
    EnterElement();
    LeaveElement();
  }
  // Only the end of the source gives no name.
  if (name.empty())
    Raise((L"XML parse error: The file ends before the closing tag </" + platform::Excerpt(startName) +
           L">").c_str());
  if (name != startName) Raise(L"XML parse error: The closing XML tag does not match the opening tag");
  return true;
}

xml_parse_tag& CXMLReader::GetCurrentTag() { return *frames.back(); }

void CXMLReader::SetEncoding(std::wstring_view name) {
  std::string ansiName = platform::WideToGbkLenient(name);
  if (ansiName.size() > kMaxEncodingName) return;  // keeps the current decoding
  pendingEncoding = std::move(ansiName);
}

void CXMLReader::ApplyEncoding() {
  converter.reset();
  converter.emplace(pendingEncoding->c_str(), "WCHAR_T");
  if (!converter->IsOpen()) converter.reset();
  sourceIsUtf8 = IsUtf8Name(*pendingEncoding);
  pendingEncoding.reset();
}

std::vector<uint8_t> CXMLReader::ReadBinary(unsigned size) {
  std::wstring sizeText;
  if (GetAttribute(L"size", sizeText)) {
    size_t used = 0;
    const long long declared = platform::ParseInteger(sizeText, 10, &used);
    if (used > 0) size = static_cast<unsigned>(declared);
  }
  // The declared size only caps the result: the buffer grows with the bytes
  // the payload really holds, so a size no data backs allocates nothing.
  std::vector<uint8_t> data;
  binaryOut = &data;
  binaryRemaining = size;
  ScopeExit done([this] {
    binaryOut = nullptr;
    binaryRemaining = 0;
    uuState = 0;
    uuLineCount = 0;
  });
  SkipElement();
  return data;
}
