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
    char* out_ptr = out.data() + out_used;
    size_t out_left = out.size() - out_used;
    size_t rc = iconv(cd.get(), &in_ptr, &in_left, &out_ptr, &out_left);
    out_used = out.size() - out_left;
    if (rc != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    size_t offset = input.size() - in_left;
    if (replacement.empty())
      throw ConversionError(std::string("invalid ") + from + " input for " + to, offset);
    if (replaced) *replaced = true;
    out.resize(std::max(out.size(), out_used + replacement.size() + 16));
    out.replace(out_used, replacement.size(), replacement);
    out_used += replacement.size();
    size_t step = std::min(skip, in_left);
    in_ptr += step;
    in_left -= step;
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
  std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
  std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
  return text;
}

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

}  // namespace

std::string ConvertBytes(std::string_view input, const char* from, const char* to) {
  return Convert(input, from, to, {}, 0, nullptr);
}

std::wstring Utf8ToWide(std::string_view utf8) {
  std::wstring text = AsWide(Convert(utf8, "UTF-8", "WCHAR_T", {}, 0, nullptr));
  const auto bad = std::find_if_not(text.begin(), text.end(), IsUnicodeScalar);
  if (bad != text.end()) {
    throw ConversionError("invalid UTF-8 input for WCHAR_T",
                          Utf8Length(std::wstring_view(text.data(), size_t(bad - text.begin()))));
  }
  return text;
}

std::string WideToUtf8(std::wstring_view text) {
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
  return AsWide(Convert(bytes, "UTF-16LE", "WCHAR_T", WideReplacement(), 2, replaced));
}

std::string WideToGbkLenient(std::wstring_view text, bool* replaced) {
  return Convert(AsBytes(text), "WCHAR_T", "GBK", "?", sizeof(wchar_t), replaced);
}

}  // namespace platform
