/*
 * Feeds text to a converter through repeated Append calls on one output string, which adds to what
 * the string holds, and checks that bad input ends a call with false while the next call still
 * converts.
 */
#include "platform/text_converter.h"

#include <gtest/gtest.h>

namespace {

TEST(TextConverter, StopsAtBadInputKeepingWhatCameBefore) {
  platform::TextConverter converter("UTF-8", "WCHAR_T");
  ASSERT_TRUE(converter.IsOpen());
  std::wstring out = L">";
  EXPECT_TRUE(converter.Append(std::string_view("\xE5\x85\xB1 a"), out));
  // The b and c before 0xFF are kept and everything from it on is dropped, de included, so the f
  // of the next call follows directly: abcf.
  EXPECT_FALSE(converter.Append(std::string_view("bc\xFF" "de"), out));
  // The descriptor is usable again after the bad input.
  EXPECT_TRUE(converter.Append(std::string_view("f"), out));
  EXPECT_EQ(out, L">共 abcf");
}

TEST(TextConverter, StopsAtAValueAboveUnicode) {
  platform::TextConverter converter("UTF-8", "WCHAR_T");
  std::wstring out;
  EXPECT_FALSE(converter.Append(std::string_view("ab\xF4\x90\x80\x80" "cd"), out));
  EXPECT_EQ(out, L"ab");
  EXPECT_TRUE(converter.Append(std::string_view("\xF4\x8F\xBF\xBF"), out));  // U+10FFFF
  EXPECT_EQ(out, L"ab\U0010FFFF");
}

TEST(TextConverter, ConvertsWideTextAndGrowsItsOutput) {
  platform::TextConverter converter("WCHAR_T", "UTF-8");
  std::string out;
  // Each character takes three bytes in UTF-8, so 10000 of them must give 30000.
  const std::wstring text(10000, L'中');
  EXPECT_TRUE(converter.Append(std::wstring_view(text), out));
  EXPECT_EQ(out.size(), 30000u);
  EXPECT_EQ(out.substr(0, 3), "\xE4\xB8\xAD");
}

TEST(TextConverter, UnknownCharsetIsNotOpenAndConvertsNothing) {
  platform::TextConverter converter("no-such-charset", "WCHAR_T");
  EXPECT_FALSE(converter.IsOpen());
  std::wstring out;
  EXPECT_FALSE(converter.Append(std::string_view("abc"), out));
  EXPECT_EQ(out, L"");
}

}  // namespace
