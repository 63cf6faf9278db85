// printf-style formatting and number parsing that never depend on the
// process locale: everything written to or read from a file or the clipboard
// uses the C locale, whatever locale the GUI toolkit has set.
#pragma once

#include <cstdarg>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Narrow printf formatting in the C locale.
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatCV(const char* format, va_list args);

// Wide formatting in the C locale, in the form the program's message texts
// are written: "%s" and "%c" take wide arguments (const wchar_t*, wchar_t),
// as "%ls"/"%lc" do; "%hs" takes a narrow string. Output is never truncated.
std::wstring FormatW(const wchar_t* format, ...);
std::wstring FormatWV(const wchar_t* format, va_list args);

// C-library text-to-number conversions in the C locale. Leading white space
// and a sign are accepted; `consumed`, when given, receives the number of
// characters used (0 when there is no number, in which case 0 is returned),
// exactly as strtod/strtol do.
double ParseDouble(std::string_view text, size_t* consumed = nullptr);
double ParseDouble(std::wstring_view text, size_t* consumed = nullptr);
long long ParseInteger(std::string_view text, int base = 10, size_t* consumed = nullptr);
long long ParseInteger(std::wstring_view text, int base = 10, size_t* consumed = nullptr);

// A text of a file as a message quotes it: its first 40 characters, then
// "…" when it goes on, so that a message stays readable whatever the file.
std::wstring Excerpt(std::wstring_view text);

// Strict forms: the whole text (after leading white space) must be a number.
std::optional<double> ParseDoubleStrict(std::string_view text);
std::optional<long long> ParseIntegerStrict(std::string_view text, int base = 10);

}  // namespace platform
