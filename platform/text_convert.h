// Character-set conversions through iconv.
//
// The program's text is wchar_t; files, the clipboard and SQLite are UTF-8;
// the model libraries keep 8-bit GBK texts; the older binary formats hold
// UTF-16LE. Every conversion either converts all of its input or reports the
// bad input: nothing is truncated silently.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// Raised by the strict conversions on input that is not valid in its
// character set (or has no form in the target one).
class ConversionError : public std::runtime_error {
 public:
  ConversionError(const std::string& what, size_t offset)
      : std::runtime_error(what), offset_(offset) {}
  // Byte (or, from wide text, character) offset of the first bad input.
  size_t offset() const { return offset_; }

 private:
  size_t offset_;
};

// A Unicode character's value: at most U+10FFFF and no UTF-16 surrogate.
// glibc's UTF-8 decoder also takes the 4- to 6-byte forms of values up to
// 0x7FFFFFFF, which no UTF-8 writer accepts back: the UTF-8 readers below
// take them for bad input.
inline bool IsUnicodeScalar(wchar_t c) {
  const uint32_t value = static_cast<uint32_t>(c);
  return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

// Strict conversions: throw ConversionError on bad input.
std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view text);
std::wstring GbkToWide(std::string_view gbk);
std::string WideToGbk(std::wstring_view text);
std::wstring Utf16LeToWide(std::string_view bytes);
std::string WideToUtf16Le(std::wstring_view text);

// Lenient conversions for text shown to the user or handed to a model: each
// bad input unit becomes a replacement ('?' in 8-bit targets, U+FFFD in wide
// text). `replaced`, when given, tells whether anything was replaced.
std::wstring Utf8ToWideLenient(std::string_view utf8, bool* replaced = nullptr);
std::wstring GbkToWideLenient(std::string_view gbk, bool* replaced = nullptr);
std::wstring Utf16LeToWideLenient(std::string_view bytes, bool* replaced = nullptr);
std::string WideToGbkLenient(std::wstring_view text, bool* replaced = nullptr);

// Whether `bytes` are valid UTF-8 (of Unicode characters only, see
// IsUnicodeScalar), without converting them.
bool IsValidUtf8(std::string_view bytes);

// File names, which Linux keeps as bytes in no particular character set,
// as wide text and back without loss: UTF-8 is decoded, and each byte that
// is not part of valid UTF-8 becomes the lone surrogate U+DC80 to U+DCFF
// (no decoder ever gives those), which WideToFileName turns back into the
// byte. Other characters that UTF-8 cannot hold become U+FFFD.
std::wstring FileNameToWide(std::string_view bytes);
std::string WideToFileName(std::wstring_view text);

// A general iconv conversion between two named character sets ("UTF-8",
// "GBK", "WCHAR_T", ...), strict. Throws ConversionError when either name is
// unknown or the input is bad.
std::string ConvertBytes(std::string_view input, const char* from, const char* to);

}  // namespace platform
