#include "platform/text_convert.h"

#include <gtest/gtest.h>

namespace {

TEST(TextConvert, Utf8RoundTripsChineseAndAstralText) {
  const std::wstring text = L"仿真模型 \U0001F600 ok";
  EXPECT_EQ(platform::Utf8ToWide(platform::WideToUtf8(text)), text);
  EXPECT_EQ(platform::WideToUtf8(L"共阳"), "\xE5\x85\xB1\xE9\x98\xB3");
}

TEST(TextConvert, GbkBytesOfAKnownWord) {
  // 共阳 in GB2312/GBK is B9 B2 D1 F4.
  EXPECT_EQ(platform::WideToGbk(L"共阳"), "\xB9\xB2\xD1\xF4");
  EXPECT_EQ(platform::GbkToWide("\xB9\xB2\xD1\xF4"), L"共阳");
}

TEST(TextConvert, InvalidInputIsReportedWithItsOffset) {
  struct Case {
    const char* name;
    std::string bytes;
    size_t offset;
  };
  const Case cases[] = {
      {"stray continuation byte", "ab\x80z", 2},
      {"truncated sequence", "abc\xE5\x85", 3},
      {"overlong form", "\xC0\xAF", 0},
      // Forms of values above U+10FFFF, which glibc's iconv decodes.
      {"four bytes above U+10FFFF", "a\xC3\xA9\xF4\x90\x80\x80", 3},
      {"five bytes", "\xE5\x85\xB1\xF8\x88\x80\x80\x80", 3},
      {"six bytes", "\xFC\x84\x80\x80\x80\x80", 0},
  };
  for (const Case& c : cases) {
    try {
      platform::Utf8ToWide(c.bytes);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const platform::ConversionError& e) {
      EXPECT_EQ(e.offset(), c.offset) << c.name;
    }
  }
  EXPECT_THROW(platform::GbkToWide("\xB9"), platform::ConversionError);
  EXPECT_THROW(platform::GbkToWide("a\xFF\xFF"), platform::ConversionError);
  EXPECT_THROW(platform::WideToGbk(L"\U0001F600"), platform::ConversionError);
  const wchar_t beyond_unicode[] = {L'a', static_cast<wchar_t>(0x110000), 0};
  EXPECT_THROW(platform::WideToUtf8(beyond_unicode), platform::ConversionError);
}

TEST(TextConvert, LenientFormsReplaceAndSayso) {
  bool replaced = false;
  EXPECT_EQ(platform::Utf8ToWideLenient("a\x80" "b", &replaced), L"a\xFFFD" L"b");
  EXPECT_TRUE(replaced);
  EXPECT_EQ(platform::WideToGbkLenient(L"x\U0001F600y", &replaced), "x?y");
  EXPECT_TRUE(replaced);
  EXPECT_EQ(platform::GbkToWideLenient("ok", &replaced), L"ok");
  EXPECT_FALSE(replaced);
  // One replacement for each character above U+10FFFF, so that what was
  // read can be written as UTF-8 again.
  const std::wstring beyond = platform::Utf8ToWideLenient("x\xF4\x90\x80\x80y\xF8\x88\x80\x80\x80", &replaced);
  EXPECT_EQ(beyond, L"x\xFFFDy\xFFFD");
  EXPECT_TRUE(replaced);
  EXPECT_EQ(platform::WideToUtf8(beyond), "x\xEF\xBF\xBDy\xEF\xBF\xBD");
}

TEST(TextConvert, Utf16LeIsDecodedExplicitly) {
  const std::string bytes("A\0\x71\x51\x3D\xD8\x00\xDE", 8);  // "A", U+5171, U+1F600
  EXPECT_EQ(platform::Utf16LeToWide(bytes), L"A\u5171\U0001F600");
  EXPECT_EQ(platform::WideToUtf16Le(L"A\u5171\U0001F600"), bytes);
  EXPECT_THROW(platform::Utf16LeToWide(std::string("\x3D\xD8", 2)), platform::ConversionError);
  bool replaced = false;
  // A lone surrogate in the middle and an odd trailing byte.
  EXPECT_EQ(platform::Utf16LeToWideLenient(std::string("A\0\x3D\xD8" "B\0C", 7), &replaced),
            L"A\xFFFD" L"B\xFFFD");
  EXPECT_TRUE(replaced);
}

}  // namespace

// A file name is bytes: valid UTF-8 is decoded, any other byte is kept as
// U+DC80 + its low bits, and the wide form gives the same bytes back.
TEST(TextConvert, FileNamesKeepTheirBytes) {
  const struct {
    std::string bytes;
    std::wstring wide;
  } cases[] = {
      {"out.dsn", L"out.dsn"},
      {"\xE4\xB8\xAD.dsn", L"中.dsn"},
      {"\xF0\x9F\x98\x80", L"\U0001F600"},
      {"out\xE9.dsn", L"out\xDCE9.dsn"},                  // Latin-1
      {"\xD6\xD0", L"\xDCD6\xDCD0"},                        // GBK
      {"\xC0\xAF", L"\xDCC0\xDCAF"},                        // an overlong "/"
      {"\xED\xB2\x80", L"\xDCED\xDCB2\xDC80"},              // an encoded surrogate
      {"\xE4\xB8", L"\xDCE4\xDCB8"},                        // a cut sequence
      {"\xF4\x90\x80\x80", L"\xDCF4\xDC90\xDC80\xDC80"},    // beyond U+10FFFF
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::FileNameToWide(c.bytes), c.wide) << c.bytes;
    EXPECT_EQ(platform::WideToFileName(c.wide), c.bytes) << c.bytes;
  }
  EXPECT_EQ(platform::WideToFileName(L"a\xD800" L"b"), "a\xEF\xBF\xBD" "b");
}
