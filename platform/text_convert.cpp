/*
 * Converts between wide strings and UTF-8, GBK or UTF-16LE, and turns file names into wide text
 * and back. The encoding functions go through Convert, which runs one iconv descriptor over a
 * growing buffer; wide text enters and leaves it as raw bytes by way of AsBytes and AsWide. Strict
 * versions throw ConversionError with the offset of the bad input, while the Lenient ones put a
 * replacement there and go on. File names bypass iconv for a hand-written decoder, so that
 * undecodable bytes survive.
 */
#include "platform/text_convert.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>

namespace platform {
namespace {

// One open iconv descriptor, closed on scope exit.
class IconvHandle {
 public:
  // iconv_open takes the target first, the reverse of the order here. After a throw the object was
  // never constructed, so the destructor does not run on the invalid descriptor.
  IconvHandle(const char* from, const char* to) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw ConversionError(std::string("unsupported conversion ") + from + " -> " + to, 0);
  }
  ~IconvHandle() { iconv_close(cd_); }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// Converts `input`; on an invalid or incomplete sequence either throws
// (replacement empty) or appends `replacement` and skips `skip` input bytes.
std::string Convert(std::string_view input, const char* from, const char* to,
                    std::string_view replacement, size_t skip, bool* replaced) {
  IconvHandle cd(from, to);
  std::string out;
  out.resize(input.size() * 4 + 16);
  char* in_ptr = const_cast<char*>(input.data());
  size_t in_left = input.size();
  size_t out_used = 0;
  if (replaced) *replaced = false;
  while (in_left > 0) {
    // Worked out afresh on each pass, because a resize may have moved the buffer.
    char* out_ptr = out.data() + out_used;
    size_t out_left = out.size() - out_used;
    size_t rc = iconv(cd.get(), &in_ptr, &in_left, &out_ptr, &out_left);
    out_used = out.size() - out_left;
    if (rc != static_cast<size_t>(-1)) break;
    // The output is full. iconv has already moved in_ptr and in_left past what it converted, so
    // the next pass resumes there with nothing lost or repeated.
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    size_t offset = input.size() - in_left;
    if (replacement.empty())
      throw ConversionError(std::string("invalid ") + from + " input for " + to, offset);
    if (replaced) *replaced = true;
    // The replacement overwrites bytes in place, so room for it must exist first: the buffer may
    // be full up to out_used.
    out.resize(std::max(out.size(), out_used + replacement.size() + 16));
    out.replace(out_used, replacement.size(), replacement);
    out_used += replacement.size();
    // Input may end inside a unit: with skip 2 and one byte left the step is 1, where 2 would wrap
    // in_left round to a huge size.
    size_t step = std::min(skip, in_left);
    in_ptr += step;
    in_left -= step;
    // Returns the descriptor to its initial state, so that the skipped bytes cannot affect what
    // follows.
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
  }
  // Flush any shift state.
  for (;;) {
    char* out_ptr = out.data() + out_used;
    size_t out_left = out.size() - out_used;
    if (iconv(cd.get(), nullptr, nullptr, &out_ptr, &out_left) != static_cast<size_t>(-1)) {
      out_used = out.size() - out_left;
      break;
    }
    if (errno != E2BIG) throw ConversionError(std::string("cannot finish ") + to, input.size());
    out.resize(out.size() * 2);
  }
  out.resize(out_used);
  return out;
}

std::string_view AsBytes(std::wstring_view text) {
  return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)};
}

std::wstring AsWide(const std::string& bytes) {
  // Bytes at the end that do not fill a whole wchar_t are dropped.
  std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
  std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
  return text;
}

// Convert inserts a replacement as raw output bytes, so U+FFFD is given in wchar_t's own layout.
std::string WideReplacement() {
  const wchar_t c = 0xFFFD;
  return std::string(reinterpret_cast<const char*>(&c), sizeof c);
}

// Wide-text input errors are reported as a character offset.
template <typename F>
auto FromWide(F convert) {
  try {
    return convert();
  } catch (const ConversionError& e) {
    // Convert counted bytes: with a 4-byte wchar_t, offset 8 becomes character 2.
    throw ConversionError(e.what(), e.offset() / sizeof(wchar_t));
  }
}

// glibc's iconv turns wide values above U+10FFFF into bytes that are not
// UTF-8 instead of refusing them.
void RejectNonCharacters(std::wstring_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (static_cast<uint32_t>(text[i]) > 0x10FFFF)
      throw ConversionError("invalid WCHAR_T input for UTF-8", i);
  }
}

// The length of `text` in UTF-8.
size_t Utf8Length(std::wstring_view text) {
  size_t bytes = 0;
  for (const wchar_t c : text) {
    const auto value = static_cast<uint32_t>(c);
    bytes += value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
  }
  return bytes;
}

// Marks a file name byte that is not part of valid UTF-8: 0xFF is kept as 0xDCFF. ASCII bytes
// always decode, so the marks fall in 0xDC80 to 0xDCFF, the range WideToFileName turns back.
constexpr wchar_t kByteEscape = 0xDC00;

// The length of the valid UTF-8 sequence at the start of `bytes` and its
// character, or 0 when it is not one.
size_t DecodeUtf8(std::string_view bytes, wchar_t& character) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  // Reads the first byte unchecked, so callers must not pass an empty view.
  const unsigned char lead = byte(0);
  size_t length = 0;
  uint32_t value = 0;
  uint32_t least = 0;
  if (lead < 0x80) {
    character = lead;
    return 1;
  }
  // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 only values past U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    // Each following byte adds six bits: E2 82 AC goes through 0x2 and 0x82 to 0x20AC.
    value = value << 6 | (byte(i) & 0x3F);
  }
  character = static_cast<wchar_t>(value);
  // The least value refuses overlong forms: E0 80 80 decodes to 0, below 0x800.
  return value >= least && IsUnicodeScalar(character) ? length : 0;
}

void AppendUtf8(std::string& out, uint32_t value) {
  if (value < 0x80) {
    out += static_cast<char>(value);
  } else if (value < 0x800) {
    out += static_cast<char>(0xC0 | value >> 6);
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else if (value < 0x10000) {
    out += static_cast<char>(0xE0 | value >> 12);
    out += static_cast<char>(0x80 | (value >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | value >> 18);
    out += static_cast<char>(0x80 | (value >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (value >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  }
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    wchar_t character = 0;
    const size_t length = DecodeUtf8(bytes, character);
    if (length == 0) return false;
    bytes.remove_prefix(length);
  }
  return true;
}

std::wstring FileNameToWide(std::string_view bytes) {
  std::wstring text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    wchar_t character = 0;
    size_t length = DecodeUtf8(bytes, character);
    if (length == 0) {
      character = static_cast<wchar_t>(kByteEscape | static_cast<unsigned char>(bytes[0]));
      length = 1;
    }
    text += character;
    bytes.remove_prefix(length);
  }
  return text;
}

std::string WideToFileName(std::wstring_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (const wchar_t character : text) {
    const uint32_t value = static_cast<uint32_t>(character);
    // Byte marks become their single byte again, 0xDC80 giving 0x80. Other values that are no
    // Unicode scalar are written as U+FFFD and cannot be recovered.
    if (value >= 0xDC80 && value <= 0xDCFF)
      bytes += static_cast<char>(value & 0xFF);
    else
      AppendUtf8(bytes, IsUnicodeScalar(character) ? value : 0xFFFD);
  }
  return bytes;
}

std::string ConvertBytes(std::string_view input, const char* from, const char* to) {
  return Convert(input, from, to, {}, 0, nullptr);
}

std::wstring Utf8ToWide(std::string_view utf8) {
  std::wstring text = AsWide(Convert(utf8, "UTF-8", "WCHAR_T", {}, 0, nullptr));
  // A second check on iconv's result. The error offset must count input bytes, so the characters
  // before the bad one are measured back in UTF-8: an ASCII letter and a two-byte character give
  // 3.
  const auto bad = std::find_if_not(text.begin(), text.end(), IsUnicodeScalar);
  if (bad != text.end()) {
    throw ConversionError("invalid UTF-8 input for WCHAR_T",
                          Utf8Length(std::wstring_view(text.data(), size_t(bad - text.begin()))));
  }
  return text;
}

std::string WideToUtf8(std::wstring_view text) {
  // Stays outside FromWide, which would divide an offset that already counts characters.
  RejectNonCharacters(text);
  return FromWide([&] { return Convert(AsBytes(text), "WCHAR_T", "UTF-8", {}, 0, nullptr); });
}

std::wstring GbkToWide(std::string_view gbk) {
  return AsWide(Convert(gbk, "GBK", "WCHAR_T", {}, 0, nullptr));
}

std::string WideToGbk(std::wstring_view text) {
  return FromWide([&] { return Convert(AsBytes(text), "WCHAR_T", "GBK", {}, 0, nullptr); });
}

std::wstring Utf16LeToWide(std::string_view bytes) {
  return AsWide(Convert(bytes, "UTF-16LE", "WCHAR_T", {}, 0, nullptr));
}

std::string WideToUtf16Le(std::wstring_view text) {
  return FromWide([&] { return Convert(AsBytes(text), "WCHAR_T", "UTF-16LE", {}, 0, nullptr); });
}

std::wstring Utf8ToWideLenient(std::string_view utf8, bool* replaced) {
  // Skipping a single byte lets decoding resume at the next lead byte, though one broken sequence
  // may then yield several U+FFFD.
  std::wstring text = AsWide(Convert(utf8, "UTF-8", "WCHAR_T", WideReplacement(), 1, replaced));
  for (wchar_t& c : text) {
    if (IsUnicodeScalar(c)) continue;
    c = 0xFFFD;
    if (replaced) *replaced = true;
  }
  return text;
}

std::wstring GbkToWideLenient(std::string_view gbk, bool* replaced) {
  return AsWide(Convert(gbk, "GBK", "WCHAR_T", WideReplacement(), 1, replaced));
}

std::wstring Utf16LeToWideLenient(std::string_view bytes, bool* replaced) {
  // Skips a whole two-byte unit, since a single byte would leave the later units misaligned.
  return AsWide(Convert(bytes, "UTF-16LE", "WCHAR_T", WideReplacement(), 2, replaced));
}

std::string WideToGbkLenient(std::wstring_view text, bool* replaced) {
  // The skip covers one whole wchar_t, so each character GBK cannot hold becomes one question
  // mark.
  return Convert(AsBytes(text), "WCHAR_T", "GBK", "?", sizeof(wchar_t), replaced);
}

}  // namespace platform
