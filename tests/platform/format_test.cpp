/*
 * Checks number and text formatting and parsing, first with the process set to a decimal-comma
 * locale and then in the "C" locale. The locale object changes the whole process, not just its own
 * scope, and its destructor puts "C" back so the later tests do not inherit the switch. Expected
 * results are literal text, so a comma in place of a point or a dropped character shows up
 * directly.
 */
#include "platform/format.h"

#include <clocale>
#include <gtest/gtest.h>

namespace {

// Switches the process to a decimal-comma locale when one is installed.
class DecimalCommaLocale {
 public:
  DecimalCommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
      // A null return means the locale is not installed and leaves the current one unchanged, so
      // the next name can be tried.
      if (std::setlocale(LC_ALL, name)) {
        active_ = true;
        break;
      }
    }
  }
  ~DecimalCommaLocale() { std::setlocale(LC_ALL, "C"); }
  bool active() const { return active_; }

 private:
  bool active_ = false;
};

TEST(Format, NumbersUseTheCLocaleWhateverTheProcessLocale) {
  DecimalCommaLocale locale;
  // Under a decimal-point locale the checks below would pass without proving anything.
  ASSERT_TRUE(locale.active()) << "scripts/install-deps provides de_DE.UTF-8";
  EXPECT_EQ(platform::FormatC("%.5f,%.5f", 0.5, -12.25), "0.50000,-12.25000");
  EXPECT_EQ(platform::FormatC("%lg", 1.5e-7), "1.5e-07");
  EXPECT_EQ(platform::FormatW(L"%.2f", 3.25), L"3.25");
  EXPECT_DOUBLE_EQ(platform::ParseDouble(std::string_view("2.5")), 2.5);
  // Leading blanks are skipped and parsing stops at the x.
  EXPECT_DOUBLE_EQ(platform::ParseDouble(std::wstring_view(L"  -0.125x")), -0.125);
}

TEST(Format, WideFormatTakesWideStringsForPercentS) {
  EXPECT_EQ(platform::FormatW(L"【%s】仿真模型成功加载(%s)", L"U1", L"Hd44780Panel.dll"),
            L"【U1】仿真模型成功加载(Hd44780Panel.dll)");
  EXPECT_EQ(platform::FormatW(L"%c|%hs|%-4s|%%", L'中', "narrow", L"ab"), L"中|narrow|ab  |%");
  EXPECT_EQ(platform::FormatW(L"%5.1f%%", 12.34), L" 12.3%");
}

TEST(Format, LongOutputIsNeverTruncated) {
  std::wstring big(5000, L'x');
  // 5000 characters plus the two brackets.
  EXPECT_EQ(platform::FormatW(L"<%s>", big.c_str()).size(), 5002u);
  std::string narrow(5000, 'y');
  EXPECT_EQ(platform::FormatC("<%s>", narrow.c_str()).size(), 5002u);
}

TEST(Format, ParsingFollowsTheCLibraryRules) {
  struct Case {
    const char* text;
    long long value;
    size_t consumed;
  };
  const Case cases[] = {{"42", 42, 2}, {"  -7abc", -7, 4}, {"abc", 0, 0}, {"+3", 3, 2}};
  for (const Case& c : cases) {
    // No case expects 99, so a count left unwritten would fail the check.
    size_t used = 99;
    EXPECT_EQ(platform::ParseInteger(std::string_view(c.text), 10, &used), c.value) << c.text;
    EXPECT_EQ(used, c.consumed) << c.text;
  }
  EXPECT_EQ(platform::ParseInteger(std::string_view("ff"), 16), 255);
  EXPECT_FALSE(platform::ParseDoubleStrict("1.5x"));
  EXPECT_EQ(platform::ParseDoubleStrict("1.5"), 1.5);
  EXPECT_FALSE(platform::ParseIntegerStrict(""));
}

}  // namespace
