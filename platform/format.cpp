/*
 * Formats and parses under one shared C locale. The printf-style functions hold a ScopedCLocale
 * while they run, because vsnprintf and vswprintf use the calling thread's locale, while the
 * parsers pass the locale straight to the _l functions. Wide formats are first rewritten by
 * TranslateWideFormat. The strict parsers call the plain ones and judge the result by the count of
 * characters consumed.
 */
#include "platform/format.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <locale.h>
#include <vector>

namespace platform {
namespace {

locale_t CLocale() {
  // Created on first use and never freed, so later calls share one handle.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

// Switches the calling thread to the C locale for its lifetime.
class ScopedCLocale {
 public:
  ScopedCLocale() : previous_(uselocale(CLocale())) {}
  // uselocale acts on the calling thread alone, so the object must end on the thread that made it.
  ~ScopedCLocale() { uselocale(previous_); }
  ScopedCLocale(const ScopedCLocale&) = delete;
  ScopedCLocale& operator=(const ScopedCLocale&) = delete;

 private:
  locale_t previous_;
};

// Rewrites the program's wide format convention for glibc: a plain %s / %c
// conversion becomes %ls / %lc, and %hs / %hc become the narrow %s / %c.
std::wstring TranslateWideFormat(const wchar_t* format) {
  std::wstring out;
  for (const wchar_t* p = format; *p; ++p) {
    out += *p;
    if (*p != L'%') continue;
    ++p;
    if (*p == L'%') {
      out += *p;
      continue;
    }
    // Flags, width, precision.
    while (*p && std::wcschr(L"-+ #0123456789.*'", *p)) out += *p++;
    bool narrow = false;
    bool has_length = false;
    while (*p && std::wcschr(L"hlLqjzt", *p)) {
      // This h is dropped, not copied: %hs comes out as %s, while %-5s becomes %-5ls. With another
      // length, as in %ld or %ls, has_length keeps the conversion as written.
      if (*p == L'h' && (p[1] == L's' || p[1] == L'c')) {
        narrow = true;
        ++p;
        continue;
      }
      has_length = true;
      out += *p++;
    }
    if (!*p) break;
    if ((*p == L's' || *p == L'c' || *p == L'S' || *p == L'C') && !has_length) {
      bool upper = (*p == L'S' || *p == L'C');
      // %S and %C are lowered without an added l, so they take narrow arguments as %hs does.
      wchar_t conv = upper ? static_cast<wchar_t>(*p - L'A' + L'a') : *p;
      if (!narrow && !upper) out += L'l';
      out += conv;
    } else {
      out += *p;
    }
  }
  return out;
}

}  // namespace

std::string FormatCV(const char* format, va_list args) {
  ScopedCLocale c_locale;
  va_list copy;
  // The first pass uses up its list, so it works on a copy and leaves args for the second.
  va_copy(copy, args);
  char small[256];
  int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return {};
  // A length of 255 still fits beside the terminator; 256 takes the second pass with 257 bytes.
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), format, args);
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string FormatC(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = FormatCV(format, args);
  va_end(args);
  return out;
}

std::wstring FormatWV(const wchar_t* format, va_list args) {
  std::wstring translated = TranslateWideFormat(format);
  ScopedCLocale c_locale;
  // vswprintf gives no length on overflow: grow until it fits.
  std::vector<wchar_t> buffer(256);
  for (;;) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vswprintf(buffer.data(), buffer.size(), translated.c_str(), copy);
    va_end(copy);
    if (n >= 0) return std::wstring(buffer.data(), static_cast<size_t>(n));
    // Failures other than overflow also give a negative count, so growth must stop: sizes run 256,
    // 1024 and on by fours to 2^28, and failing there returns an empty string.
    if (buffer.size() > (1u << 26)) return {};
    buffer.resize(buffer.size() * 4);
  }
}

std::wstring FormatW(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::wstring out = FormatWV(format, args);
  va_end(args);
  return out;
}

double ParseDouble(std::string_view text, size_t* consumed) {
  // The copy supplies the terminator that strtod_l needs and a view may lack.
  std::string s(text);
  char* end = nullptr;
  double v = strtod_l(s.c_str(), &end, CLocale());
  if (consumed) *consumed = static_cast<size_t>(end - s.c_str());
  return v;
}

double ParseDouble(std::wstring_view text, size_t* consumed) {
  std::wstring s(text);
  wchar_t* end = nullptr;
  double v = wcstod_l(s.c_str(), &end, CLocale());
  if (consumed) *consumed = static_cast<size_t>(end - s.c_str());
  return v;
}

long long ParseInteger(std::string_view text, int base, size_t* consumed) {
  std::string s(text);
  char* end = nullptr;
  long long v = strtoll_l(s.c_str(), &end, base, CLocale());
  if (consumed) *consumed = static_cast<size_t>(end - s.c_str());
  return v;
}

long long ParseInteger(std::wstring_view text, int base, size_t* consumed) {
  std::wstring s(text);
  wchar_t* end = nullptr;
  long long v = wcstoll_l(s.c_str(), &end, base, CLocale());
  if (consumed) *consumed = static_cast<size_t>(end - s.c_str());
  return v;
}

std::wstring Excerpt(std::wstring_view text) {
  constexpr size_t kShownCharacters = 40;
  if (text.size() <= kShownCharacters) return std::wstring(text);
  return std::wstring(text.substr(0, kShownCharacters)) + L"…";
}

std::optional<double> ParseDoubleStrict(std::string_view text) {
  size_t used = 0;
  double v = ParseDouble(text, &used);
  // The zero test refuses empty text, where used equals the size; the other refuses leftovers, as
  // "12 " uses 2 of 3.
  if (used == 0 || used != text.size()) return std::nullopt;
  return v;
}

std::optional<long long> ParseIntegerStrict(std::string_view text, int base) {
  size_t used = 0;
  long long v = ParseInteger(text, base, &used);
  if (used == 0 || used != text.size()) return std::nullopt;
  return v;
}

}  // namespace platform
